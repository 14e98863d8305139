#pragma once

#include "client_ui/IForm.h"

#include "client_data/ICOMPAIGN.h"

#include <QString>
#include <QStringList>

#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QTimeEdit;
class QToolButton;

namespace quorvel {

class ICLComboBox;
class IDateEdit;
class IRadioGroup;
class TCaptionPanel;
class TMessageMemo;

// The composer: one message to typed numbers and to the contacts of checked groups, sent as a
// new campaign with one outbox row per recipient, due at the chosen day and time.
class TFSMSCompose : public IForm
{
    Q_OBJECT

public:
    // One outbox row to be: the contact's id ("0" for a typed number) and the number to call.
    struct Recipient
    {
        QString contactId;
        QString number;
    };

    explicit TFSMSCompose(QWidget *parent = nullptr);

    void FormCreate() override;
    void FormActivate() override;
    void FormClose(CloseAction &action) override;

    // The numbers of the "Numéro(s)" text: pieces between ",", ";" and line breaks, a quoted
    // piece running to its closing quote; blanks removed; empty pieces dropped.
    static QStringList splitNumbers(const QString &text);
    // The live contacts of the groups (ids joined by ","), each once, with the dialling prefix
    // of its country (the default country's when it has none) in one statement: ctc_id,
    // ctc_tel, prefix.
    static QString groupContactsSql(const QString &groupIds);
    // The prefix used when a contact's country gives none.
    static QString fallbackPrefix() { return QStringLiteral("+216"); }
    // The message text: the memo's lines joined by CR LF, without a line break at the end.
    QString messageText() const;
    // The recipients of the current inputs, typed numbers first.
    std::vector<Recipient> recipients() const;

    ICLComboBox *srcGroupes() const { return m_srcGroupes; }

public slots:
    void RempliCombo();
    void src_groupesClickCheckBox();
    void Corps_messageChange();
    // "Valider": asks, then creates the campaign and its outbox rows in one transaction.
    void btnNouveauClick();
    // "Annuler": empties the inputs and sets the schedule back to now.
    void btnModifierClick();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();
    void resetInputs();
    void setRunning(bool running);
    QString scheduleText() const;

    int m_encoding = 0;
    ICOMPAIGN m_campaign;

    TCaptionPanel *m_caption;
    QToolButton *m_btn7;
    QToolButton *m_btnBtnannuler;
    QLabel *m_srcNumLabel;
    QLineEdit *m_srcNum;
    QLabel *m_srcGroupesLabel;
    ICLComboBox *m_srcGroupes;
    QLabel *m_srcContactsLabel;
    ICLComboBox *m_srcContacts;
    QLabel *m_campagneNameLabel;
    QLineEdit *m_campagneName;
    QLabel *m_ordonnonceurLabel;
    IDateEdit *m_ordonnonceur;
    QTimeEdit *m_cxTimeEdit1;
    QLabel *m_caracteres;
    QLabel *m_sms;
    IRadioGroup *m_unicode;
    QLabel *m_corpsLabel;
    TMessageMemo *m_corpsMessage;
    QProgressBar *m_progression;
    bool m_running = false;
};

} // namespace quorvel
