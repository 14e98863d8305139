/*
 * Shows the received messages of the Inbox table in a filtered grid with a read-only detail panel,
 * and lets the user delete the current message or export the grid. The constructor builds the
 * commands, the phone and date filters and the detail fields. A refresh (mEncoursClick) runs
 * buildSql through fillGrid and then loads the detail of the grid's current row. A click on a row
 * goes through gridClick to DetailLigne, which loads m_message by its id and copies it to the
 * panel. The first activation, with no statement run yet, calls pgCommandesChange instead of
 * focusing the filter.
 */
#include "client_messages/TFListInbox.h"

#include "client_ui/DateUtils.h"
#include "client_ui/IAdvGrid.h"
#include "client_ui/IDateEdit.h"
#include "client_ui/SqlUtils.h"
#include "client_ui/TagBinding.h"
#include "dialogs/Dialogs.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace quorvel {

TFListInbox::TFListInbox(QWidget *parent)
    : IListForm(parent, true)
{
    setObjectName(QStringLiteral("FListInbox"));
    setClearDetailOnRefresh(true);

    m_btnSupprimer1 = addCommand(QStringLiteral("btnSupprimer1"), QStringLiteral("edit-delete"),
        [this] { SupprimerMessages(); });
    m_btnreprendre = addCommand(
        QStringLiteral("btnreprendre"), QStringLiteral("x-office-spreadsheet"),
        [this] { btnExportClick(); }, true);

    m_srcTel = addFilterEdit(QStringLiteral("src_Tel"));
    labelOf(m_srcTel)->setObjectName(QStringLiteral("src_Tel_lebel"));
    m_dateDebut = new IDateEdit(filterPanel());
    m_dateDebut->setObjectName(QStringLiteral("date_debut"));
    m_dateDebutLabel = new QLabel(filterPanel());
    m_dateDebutLabel->setObjectName(QStringLiteral("date_debut_label"));
    addFilterWidget(m_dateDebut, m_dateDebutLabel);
    m_dateFin = new IDateEdit(filterPanel());
    m_dateFin->setObjectName(QStringLiteral("date_fin"));
    m_dateFinLabel = new QLabel(filterPanel());
    m_dateFinLabel->setObjectName(QStringLiteral("date_fin_label"));
    addFilterWidget(m_dateFin, m_dateFinLabel);

    grid()->setObjectName(QStringLiteral("gmessages"));
    // Column 3 holds msg_id, the fourth column that buildSql selects; it is hidden from view but
    // messageIdOfRow reads it.
    grid()->setColsHide(QStringLiteral("3"));

    tlb2()->hide();
    m_nom = new QLineEdit(detailPanel());
    m_nom->setObjectName(QStringLiteral("Nom"));
    m_nom->hide();
    m_messageEdit = new QPlainTextEdit(detailPanel());
    m_messageEdit->setObjectName(QStringLiteral("Message"));
    m_messageEdit->setReadOnly(true);
    m_messageEdit->setTabChangesFocus(true);
    m_messageEdit->setMaximumHeight(120);
    TagBinding::setTag(m_messageEdit, 1);
    m_label8 = addDetailField(QStringLiteral("Label8"), m_messageEdit);
    m_dateprevue = new QLineEdit(detailPanel());
    m_dateprevue->setObjectName(QStringLiteral("dateprevue"));
    m_dateprevue->setReadOnly(true);
    TagBinding::setTag(m_dateprevue, 2);
    m_label4 = addDetailField(QStringLiteral("Label4"), m_dateprevue);
    m_numTel = new QLineEdit(detailPanel());
    m_numTel->setObjectName(QStringLiteral("Num_tel"));
    m_numTel->setReadOnly(true);
    TagBinding::setTag(m_numTel, 4);
    m_label7 = addDetailField(QStringLiteral("Label7"), m_numTel);

    retranslateUi();
}

void TFListInbox::retranslateUi()
{
    IListForm::retranslateUi();
    // Every text of this window but its title follows the language table, like the main
    // window sets them after a change of language.
    using T = LanguageTable;
    // An unknown current language falls back to French for every text below.
    const int lang = T::isKnownLanguage(T::currentLanguage()) ? T::currentLanguage() : T::French;
    // Only the first caption goes through Qt's translation; the second comes from the language
    // table.
    setCaptions(QCoreApplication::translate("quorvel::TFListInbox", "Gestion des messages reçus"),
        T::inboxText(T::InboxCaption, lang));
    // The delete and export commands get an empty text and only a hint, while the refresh command
    // keeps its own text and only its hint changes.
    setCommandText(m_btnSupprimer1, QString(), T::inboxText(T::InboxDeleteHint, lang));
    setCommandText(refreshBtn(), refreshBtn()->text(), T::inboxText(T::InboxRefreshHint, lang));
    setCommandText(m_btnreprendre, QString(), T::inboxText(T::InboxExportHint, lang));
    setFieldText(m_srcTel, T::inboxText(T::InboxPhoneFilterLabel, lang));
    setFieldText(m_dateDebutLabel, m_dateDebut, T::inboxText(T::InboxFromLabel, lang));
    setFieldText(m_dateFinLabel, m_dateFin, T::inboxText(T::InboxToLabel, lang));
    setFieldText(m_label4, m_dateprevue, T::inboxText(T::InboxReceivedLabel, lang));
    setFieldText(m_label7, m_numTel, T::inboxText(T::InboxPhoneLabel, lang));
    setFieldText(m_label8, m_messageEdit, T::inboxText(T::InboxMessageLabel, lang));
    const QStringList headers { T::inboxText(T::InboxHeader1, lang),
        T::inboxText(T::InboxHeader2, lang), T::inboxText(T::InboxHeader3, lang),
        T::inboxText(T::InboxHeader4, lang) };
    // With exactly four columns already present, each header is renamed in place; any other count
    // hands the whole list to setColumnHeaders.
    if (grid()->ColCount() == headers.size()) {
        for (int c = 0; c < headers.size(); ++c)
            grid()->setColumnHeader(c, headers[c]);
    } else {
        grid()->setColumnHeaders(headers);
    }
}

void TFListInbox::FormCreate()
{
    IListForm::FormCreate();
    // Row 0 holds the headers, so 1 is the first message row; messageIdOfRow rejects anything
    // below it.
    setCurrentRow(1);
    m_message.Clear();
}

void TFListInbox::FormActivate()
{
    IListForm::FormActivate();
    // Once lastSql holds a statement, each activation only moves the focus to the phone filter,
    // including the one mEncoursClick makes at its end.
    if (lastSql().isEmpty()) {
        pgCommandesChange();
        return;
    }
    m_srcTel->setFocus();
}

QString TFListInbox::messageIdOfRow(int row) const
{
    // Row 0 is the header row and RowCount is one past the last row; an empty id tells callers
    // there is no message there.
    if (row < 1 || row >= grid()->RowCount())
        return {};
    return grid()->Cells(ColMessageId, row);
}

QString TFListInbox::buildSql() const
{
    // The always-true 1 = 1 lets each filter below start with AND, whether or not any other filter
    // was added.
    QString sql = QStringLiteral(" Select  msg_num_tel, msg_text  ,  msg_datetime,  msg_id  "
                                 "FROM Inbox Where 1 = 1 ");
    sql += filterClause(QStringLiteral(" AND MSG_NUM_TEL like "), m_srcTel->text());
    // Each date bound is added only when its editor holds a valid date; with only the end date
    // set, just the <= clause is appended.
    if (IsValidDate(m_dateDebut))
        sql += QStringLiteral(" AND MSG_DATETIME >= ")
            + SqlQuote(DateToSql(m_dateDebut->dateText()));
    if (IsValidDate(m_dateFin))
        sql += QStringLiteral(" AND MSG_DATETIME <= ") + SqlQuote(DateToSql(m_dateFin->dateText()));
    return sql;
}

void TFListInbox::mEncoursClick()
{
    // The detail is loaded for the grid's row before restoreCurrentRow runs, and FormActivate then
    // returns the focus to the phone filter.
    fillGrid(buildSql());
    gmessagesClick();
    restoreCurrentRow();
    showCount(LanguageTable::MessageSingular, LanguageTable::MessagePlural);
    FormActivate();
}

void TFListInbox::RafraichirMessages()
{
    try {
        mEncoursClick();
    } catch (...) {
        // The button, F5 and Enter keep what the grid shows.
    }
}

void TFListInbox::gmessagesClick()
{
    gridClick();
}

void TFListInbox::gridClick()
{
    const int row = grid()->Row();
    const QString id = messageIdOfRow(row);
    // A click on the header row or on an empty grid leaves the current row and the detail
    // unchanged.
    if (id.isEmpty())
        return;
    setCurrentRow(row);
    DetailLigne(id);
}

void TFListInbox::gridDblClick()
{
    // No edit mode in this window.
}

void TFListInbox::DetailLigne(const QString &id)
{
    // An id that isn't a number gives 0 to LoadById.
    m_message.LoadById(id.toLongLong());
    ObjectToPanel(detailPanel(), m_message);
}

void TFListInbox::clearDetail()
{
    IListForm::clearDetail();
    m_messageEdit->clear();
}

void TFListInbox::SupprimerMessages()
{
    const Dialogs::Button answer = Dialogs::message(this, QMessageBox::Warning,
        LanguageTable::current(LanguageTable::ConfirmDeletionCaption),
        LanguageTable::current(LanguageTable::ConfirmDeletion), QMessageBox::Yes | QMessageBox::No,
        QMessageBox::No);
    // Any answer other than Yes deletes nothing, yet the list is still refreshed below.
    if (answer == QMessageBox::Yes) {
        // The current row only, whatever else is selected.
        const QString id = messageIdOfRow(grid()->Row());
        if (!id.isEmpty()) {
            try {
                // The id goes through toLongLong and back, so only a number reaches the statement:
                // id 42 gives "delete from Inbox where msg_id = 42".
                ExecSql(QStringLiteral("delete from Inbox where msg_id = ")
                    + QString::number(id.toLongLong()));
            } catch (...) {
                // A failed delete leaves the row; the refresh below shows it still there.
            }
        }
    }
    pgCommandesChange();
}

void TFListInbox::btnExportClick()
{
    // The grid is exported with the messages prefix taken from the language table.
    exportGrid(LanguageTable::current(LanguageTable::PrefixMessages));
}

} // namespace quorvel
