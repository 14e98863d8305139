#pragma once

#include "client_ui/IListForm.h"

#include "client_data/ICOMPAIGN.h"
#include "client_data/ICONTACT.h"
#include "client_data/IObject.h"

#include <QColor>
#include <QList>
#include <QPair>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace quorvel {

class IComboBox;
class IDateEdit;
class IRadioGroup;

// What the outbox and the history share: the filters on name, campaign, number, state and
// planned date, the grid of messages with their contact and campaign, the read-only detail of
// one message, the single-row delete and the export. Nothing here edits a message.
class TFListMessages : public IListForm
{
    Q_OBJECT

public:
    // Columns of the grid (the history adds the table a row comes from).
    enum Column {
        ColName,
        ColPhone,
        ColCampaign,
        ColText,
        ColState,
        ColPlanned,
        ColSent,
        ColContactId,
        ColMessageId,
        ColSource,
    };

    void FormCreate() override;
    void FormActivate() override;

    IAdvGrid *gmessages() const { return grid(); }
    // The grid's ID cell of a row ("Msg_id"); empty for none.
    QString messageIdOfRow(int row) const;

    // The label of a message state in the current language: 1 "En attente", 2 "Envoyé",
    // 3 "Abandonné", 4 "Suspendu", 15 "Echec", any other "En cours".
    static QString stateLabel(int state);
    // The CASE expression that turns O.msg_etat into its label (states listed, the rest
    // "En cours").
    static QString stateCase(const QList<int> &states);

    // The statement of the current filters.
    virtual QString buildSql() const = 0;

public slots:
    void RempliCombo() override;
    void mEncoursClick() override;
    void RafraichirMessages();
    void gmessagesClick();
    void gridClick() override;
    void gridDblClick() override;
    void DetailLigne(const QString &id) override;
    void SupprimerMessages();
    void btnExportClick();

protected:
    // 'history': with the effective date and the encoding in the detail.
    TFListMessages(QWidget *parent, bool history);

    // The state filter's items after the empty one "0", as (label, id).
    virtual QList<QPair<QString, QString>> stateItems() const = 0;
    // The message of a grid row, loaded (empty fields when its row is gone).
    virtual const IObject &loadMessage(const QString &id, int row) = 0;
    // The statement that deletes the message of a grid row.
    virtual QString deleteStatement(const QString &id, int row) const = 0;
    // Font colour of a row by its "Etat" cell; invalid for the default colour.
    virtual QColor gmessagesGetCellColor(int column, int row) const = 0;
    // Extra lines of the detail (the history's delivery report).
    virtual void showExtraDetail(const QString &id, int row);

    // The clauses of the filter edits, then of the date range, for a statement over the
    // message "O", its contact "C" and its campaign "P".
    QString textClauses() const;
    QString dateClauses() const;
    QString stateFilterId() const;

    void clearDetail() override;
    void retranslateUi() override;

    bool isHistory() const { return m_history; }

    ICOMPAIGN m_campaign;
    ICONTACT m_contact;

private:
    bool m_history;
    QLineEdit *m_srcTel;
    QLineEdit *m_srcNom;
    QLineEdit *m_srcCampagne;
    QLabel *m_etatMsgLabel;
    IComboBox *m_etatMsg;
    QLabel *m_dateDebutLabel;
    IDateEdit *m_dateDebut;
    QLabel *m_dateFinLabel;
    IDateEdit *m_dateFin;
    QToolButton *m_btnSupprimer1;
    QToolButton *m_btnreprendre;
    QPlainTextEdit *m_message;
    QLabel *m_messageLabel;
    QLineEdit *m_dateprevue;
    QLabel *m_dateprevueLabel;
    QLineEdit *m_etat;
    QLabel *m_etatLabel;
    QLineEdit *m_nom;
    QLabel *m_nomLabel;
    QLineEdit *m_prenom;
    QLabel *m_prenomLabel;
    QLineEdit *m_campgane;
    QLabel *m_campganeLabel;
    QLineEdit *m_numTel;
    QLabel *m_numTelLabel;
    QLineEdit *m_dateeffective = nullptr;
    QLabel *m_dateeffectiveLabel = nullptr;
    IRadioGroup *m_unicode = nullptr;
    QLabel *m_unicodeLabel = nullptr;
    QLineEdit *m_numcon;
};

} // namespace quorvel
