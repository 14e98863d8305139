#pragma once

#include "client_ui/IListForm.h"

#include "client_data/IINBOX.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace quorvel {

class IDateEdit;

// The inbox: the messages the gateway received, filtered by number and date; one message in
// detail, the delete of one message, the export. Its texts come from the language table.
class TFListInbox : public IListForm
{
    Q_OBJECT

public:
    enum Column { ColPhone, ColText, ColReceived, ColMessageId };

    explicit TFListInbox(QWidget *parent = nullptr);

    void FormCreate() override;
    void FormActivate() override;

    IAdvGrid *gmessages() const { return grid(); }
    IINBOX &message() { return m_message; }
    QString messageIdOfRow(int row) const;
    QString buildSql() const;

public slots:
    void mEncoursClick() override;
    void RafraichirMessages();
    void gmessagesClick();
    void gridClick() override;
    void gridDblClick() override;
    void DetailLigne(const QString &id) override;
    void SupprimerMessages();
    void btnExportClick();

protected:
    void clearDetail() override;
    void retranslateUi() override;

private:
    IINBOX m_message;
    QLineEdit *m_srcTel;
    QLabel *m_dateDebutLabel;
    IDateEdit *m_dateDebut;
    QLabel *m_dateFinLabel;
    IDateEdit *m_dateFin;
    QToolButton *m_btnSupprimer1;
    QToolButton *m_btnreprendre;
    QLabel *m_label8;
    QPlainTextEdit *m_messageEdit;
    QLabel *m_label4;
    QLineEdit *m_dateprevue;
    QLabel *m_label7;
    QLineEdit *m_numTel;
    QLineEdit *m_nom;
};

} // namespace quorvel
