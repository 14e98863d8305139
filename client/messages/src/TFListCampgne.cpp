/*
 * Lists campaigns in a grid, filtered by name, state and dates, and drives their state changes.
 * Each refresh first recounts sent messages and marks finished campaigns in its own committed
 * transaction. It then refills the grid from one select whose columns follow the Column enum,
 * draws each row's progress bar and restores the current row. Selecting a row re-reads that
 * campaign's state from the database to enable the commands. Suspend, resume and abandon go
 * through changeState, which locks the campaign row, changes it and its outbox messages together,
 * then refreshes.
 */
#include "client_messages/TFListCampgne.h"

#include "client_common/ClientGlobals.h"
#include "client_common/LanguageTable.h"
#include "client_ui/DateUtils.h"
#include "client_ui/IAdvGrid.h"
#include "client_ui/IComboBox.h"
#include "client_ui/IDateEdit.h"
#include "client_ui/SqlUtils.h"

#include "client_data/IRecordSet.h"
#include "client_data/ITransaction.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include <cmath>

namespace quorvel {

namespace {

// The campaign state read inside the transaction, its row locked until the end of it, so
// another client cannot change it between the check and the change.
long long lockedCampaignState(const QString &id)
{
    IRecordSet rs;
    rs.setSql("select cmp_etat from COMPAIGN where cmp_id = " + id.toStdString() + " for update");
    rs.open();
    // Returns -1 when the campaign no longer exists. Callers require 1 or 4, so nothing changes in
    // that case.
    return rs.eof() ? -1 : rs.fieldAsInteger(0);
}

void run(const QString &statement)
{
    IRecordSet rs;
    rs.setSql(statement.toStdString());
    rs.execSql();
}

QColor orDefault(const QColor &colour, Qt::GlobalColor fallback)
{
    // A colour left unset in ClientGlobals, meaning an invalid QColor, falls back to the given Qt
    // colour.
    return colour.isValid() ? colour : QColor(fallback);
}

} // namespace

TFListCampgne::TFListCampgne(QWidget *parent)
    : IListForm(parent, false)
{
    setObjectName(QStringLiteral("FListCampgne"));

    m_btnsupendre = addCommand(QStringLiteral("btnsupendre"),
        QStringLiteral("media-playback-pause"), [this] { btnsupendreClick(); });
    m_btnreprendre = addCommand(QStringLiteral("btnreprendre"),
        QStringLiteral("media-playback-start"), [this] { btnreprendreClick(); });
    m_btnabondonner = addCommand(QStringLiteral("btnabondonner"), QStringLiteral("process-stop"),
        [this] { btnabondonnerClick(); });
    m_btnexport = addCommand(
        QStringLiteral("btnexport"), QStringLiteral("x-office-spreadsheet"),
        [this] { ExporterContact(); }, true);

    m_srcNom = addFilterEdit(QStringLiteral("src_nom"));
    m_etatCampagne = new IComboBox(filterPanel());
    m_etatCampagne->setObjectName(QStringLiteral("Etat_campagne"));
    m_etatLabel = new QLabel(filterPanel());
    m_etatLabel->setObjectName(QStringLiteral("Etat_campagne_label"));
    m_etatLabel->setBuddy(m_etatCampagne);
    addFilterWidget(m_etatCampagne, m_etatLabel, 110);
    m_dateDebut = new IDateEdit(filterPanel());
    m_dateDebut->setObjectName(QStringLiteral("date_debut"));
    m_dateDebutLabel = new QLabel(filterPanel());
    m_dateDebutLabel->setObjectName(QStringLiteral("date_debut_label"));
    m_dateDebutLabel->setBuddy(m_dateDebut);
    addFilterWidget(m_dateDebut, m_dateDebutLabel);
    m_dateFin = new IDateEdit(filterPanel());
    m_dateFin->setObjectName(QStringLiteral("date_fin"));
    m_dateFinLabel = new QLabel(filterPanel());
    m_dateFinLabel->setObjectName(QStringLiteral("date_fin_label"));
    m_dateFinLabel->setBuddy(m_dateFin);
    addFilterWidget(m_dateFin, m_dateFinLabel);

    grid()->setObjectName(QStringLiteral("gcampgne"));
    // The id column is hidden but still filled, since campaignIdOfRow reads it.
    grid()->setColsHide(QString::number(ColId));

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    m_renvoyer = m_popup->addAction(QString());
    m_renvoyer->setObjectName(QStringLiteral("RenvoyerSMSchous1"));
    connect(m_renvoyer, &QAction::triggered, this,
        [this] { guard([this] { RenvoyerSMSchous1Click(); }); });
    setPopupMenu(m_popup);

    retranslateUi();
}

void TFListCampgne::retranslateUi()
{
    IListForm::retranslateUi();
    setCaptions(
        QCoreApplication::translate("quorvel::TFListCampgne", "Gestion des campagnes d'envoi"),
        QCoreApplication::translate("quorvel::TFListCampgne", " Gestion des campagnes d'envoi"));
    setCommandText(m_btnsupendre, tr("Suspendre"), tr("Suspendre campagne"));
    setCommandText(m_btnreprendre, tr("Reprendre"), tr("Reprendre campagne"));
    setCommandText(m_btnabondonner, tr("Abandonner"), tr("Abandonner campagne"));
    setCommandText(m_btnexport, tr("Exporter"), tr("Export Excel"));
    setFieldText(m_srcNom, tr("Campagne"));
    setFieldText(m_etatLabel, m_etatCampagne, tr("Etat"));
    setFieldText(m_dateDebutLabel, m_dateDebut, tr("Entre"));
    setFieldText(m_dateFinLabel, m_dateFin, tr("Et"));
    m_renvoyer->setText(tr("Renvoyer SMS échoués"));
    // Nine headers, one per Column value in order; the last one is the hidden id.
    grid()->setColumnHeaders(
        { tr("Campagne"), tr("Message"), tr("Etat"), tr("Total sms"), tr("Sms envoyés"),
            tr("Envoi"), tr("Début d'envoi"), tr("Fin de l'envoi"), QStringLiteral("cmp_id") });
    // The state labels follow the language; the choice made stays.
    if (m_etatCampagne->count() > 0)
        RempliCombo();
}

void TFListCampgne::FormCreate()
{
    IListForm::FormCreate();
    // Row 1 is the first data row. RempliCombo then fills the state filter with the empty item
    // selected.
    setCurrentRow(1);
    RempliCombo();
}

void TFListCampgne::FormActivate()
{
    IListForm::FormActivate();
}

void TFListCampgne::FormClose(CloseAction &action)
{
    IListForm::FormClose(action);
}

void TFListCampgne::RempliCombo()
{
    // The selection is kept across refills by its id. A first fill selects "0", the empty item
    // that means no state filter.
    const QString selected = m_etatCampagne->SelectedId();
    m_etatCampagne->ClearItems();
    m_etatCampagne->AddItem(QString(), QStringLiteral("0"));
    m_etatCampagne->AddItem(
        LanguageTable::current(LanguageTable::CampaignOngoing), QStringLiteral("1"));
    m_etatCampagne->AddItem(
        LanguageTable::current(LanguageTable::CampaignCompleted), QStringLiteral("2"));
    m_etatCampagne->AddItem(
        LanguageTable::current(LanguageTable::CampaignAbandoned), QStringLiteral("3"));
    m_etatCampagne->AddItem(
        LanguageTable::current(LanguageTable::CampaignSuspended), QStringLiteral("4"));
    m_etatCampagne->SelectId(selected.isEmpty() ? QStringLiteral("0") : selected);
}

QString TFListCampgne::campaignIdOfRow(int row) const
{
    // Data rows start at 1, so row 0 and rows past the end give no id.
    if (row < 1 || row >= grid()->RowCount())
        return {};
    return grid()->Cells(ColId, row);
}

int TFListCampgne::sentPercent(const QString &total, const QString &sent)
{
    // A total of zero or less gives 0 without dividing. With a total of 8, 1 sent is 12.5 and
    // gives 12, and 3 sent is 37.5 and gives 38.
    const int t = StrToIntZero(total);
    if (t <= 0)
        return 0;
    // nearbyint follows the default rounding: half-way to even.
    return static_cast<int>(std::nearbyint(StrToIntZero(sent) * 100.0 / t));
}

QString TFListCampgne::stateLabelsSql() const
{
    // The labels are quoted into the statement in the current language. States other than 1 to 4
    // match no branch and come back as NULL.
    return QStringLiteral("case cmp_etat when 1 then ")
        + SqlQuote(LanguageTable::current(LanguageTable::CampaignOngoing))
        + QStringLiteral(" when 2 then ")
        + SqlQuote(LanguageTable::current(LanguageTable::CampaignCompleted))
        + QStringLiteral(" when 3 then ")
        + SqlQuote(LanguageTable::current(LanguageTable::CampaignAbandoned))
        + QStringLiteral(" when 4 then ")
        + SqlQuote(LanguageTable::current(LanguageTable::CampaignSuspended))
        + QStringLiteral(" end");
}

void TFListCampgne::mEncoursClick()
{
    {
        // The counts are committed before the select so the grid shows them. Sent means messages
        // in state 2. Any campaign whose non-zero total equals that count is set to state 2,
        // whatever its state was.
        ITransaction t;
        run(QStringLiteral("update compaign C set C.cmp_sent_sms = (select count(*) from "
                           "messages M where M.msg_etat = 2 and M.msg_cmp_id = C.cmp_id)"));
        run(QStringLiteral("update compaign set cmp_etat = 2 where cmp_total_sms = cmp_sent_sms "
                           "and cmp_total_sms > 0"));
        t.commit();
    }

    // The column order must match the Column enum. The null fills ColProgress, which is drawn as a
    // bar afterwards.
    QString sql = QStringLiteral("select  cmp_nom, cmp_msg_default, ") + stateLabelsSql()
        + QStringLiteral(", cmp_total_sms, cmp_sent_sms, null, cmp_date_deb, cmp_date_fin, "
                         "cmp_id  FROM COMPAIGN WHERE CMP_ID > 0");
    sql += filterClause(QStringLiteral(" AND CMP_NOM like "), m_srcNom->text());
    const QString state = m_etatCampagne->SelectedId();
    // The filter value goes through toInt, so only a number reaches the SQL; a non-numeric id
    // becomes 0.
    if (!state.isEmpty() && state != QLatin1String("0"))
        sql += QStringLiteral(" AND CMP_ETAT = ") + SqlQuote(QString::number(state.toInt()));
    if (!m_dateDebut->isEmpty())
        sql += QStringLiteral(" AND CMP_DATE_DEB >= ")
            + SqlQuote(DateToSql(m_dateDebut->dateText()));
    if (!m_dateFin->isEmpty())
        sql += QStringLiteral(" AND CMP_DATE_FIN <= ") + SqlQuote(DateToSql(m_dateFin->dateText()));
    sql += QStringLiteral(" Order by Cmp_id desc");
    fillGrid(sql);

    const ClientGlobals &g = ClientGlobals::instance();
    const QColor front = orDefault(g.campaignFrontColor, Qt::darkGreen);
    const QColor back = orDefault(g.campaignBackgroundColor, Qt::white);
    const QColor abandoned = orDefault(g.campaignAbandonedColor, Qt::red);
    const QString abandonedLabel = LanguageTable::current(LanguageTable::CampaignAbandoned);
    IAdvGrid *gr = grid();
    // Rows without an id are skipped. A row counts as abandoned when its state cell equals the
    // current language's abandoned label, as written by stateLabelsSql. Both colours of that row's
    // bar then become the abandoned colour.
    for (int row = 1; row < gr->RowCount(); ++row) {
        if (campaignIdOfRow(row).isEmpty())
            continue;
        const bool isAbandoned = gr->Cells(ColState, row) == abandonedLabel;
        gr->SetProgress(ColProgress, row,
            sentPercent(gr->Cells(ColTotal, row), gr->Cells(ColSent, row)),
            isAbandoned ? abandoned : front, isAbandoned ? abandoned : back);
    }
    // After the refill, the remembered row is restored, and gcampgneClick sets the buttons for it.
    gr->clearSelection();
    restoreCurrentRow();
    gcampgneClick();
    showCount(LanguageTable::CampaignSingular, LanguageTable::CampaignPlural);
    FormActivate();
}

void TFListCampgne::RafraichirContact()
{
    pgCommandesChange();
}

void TFListCampgne::gridClick()
{
    gcampgneClick();
}

// A double-click does nothing on this list.
void TFListCampgne::gridDblClick()
{ }

void TFListCampgne::gcampgneClick()
{
    const int row = grid()->Row();
    const QString id = campaignIdOfRow(row);
    if (id.isEmpty()) {
        GestionBouttons(QString());
        return;
    }
    // Only a row with an id becomes the remembered current row.
    setCurrentRow(row);
    GestionBouttons(id);
}

void TFListCampgne::GestionBouttons(const QString &campaignId)
{
    // All three buttons start disabled, so an empty id or an unmatched state leaves them off.
    m_btnsupendre->setEnabled(false);
    m_btnreprendre->setEnabled(false);
    m_btnabondonner->setEnabled(false);
    if (campaignId.isEmpty())
        return;
    // The state is read from the database rather than the grid, so changes made since the last
    // refresh are seen. An id that is not a number is sent as 0. Ongoing (1) allows suspend and
    // abandon; suspended (4) allows only resume.
    const int state = SqlInteger(QStringLiteral("Select cmp_etat from COMPAIGN where cmp_id = ")
        + QString::number(campaignId.toLongLong()));
    if (state == 1) {
        m_btnsupendre->setEnabled(true);
        m_btnabondonner->setEnabled(true);
    } else if (state == 4) {
        m_btnreprendre->setEnabled(true);
    }
}

void TFListCampgne::ExporterContact()
{
    exportGrid(LanguageTable::current(LanguageTable::PrefixCampaigns));
}

void TFListCampgne::changeState(
    int required, int newState, const QString &outboxStatement, bool moveAbandoned)
{
    const int row = grid()->Row();
    if (row <= 0)
        return;
    const QString raw = campaignIdOfRow(row);
    if (raw.isEmpty())
        return;
    // The id is reduced to a plain number before it is put into SQL.
    const QString id = QString::number(raw.toLongLong());
    {
        // The campaign row and its messages change together or not at all.
        ITransaction t;
        // When the locked state differs from 'required', nothing is written. The commit still ends
        // the transaction, and the refresh then shows the real state.
        if (lockedCampaignState(id) == required) {
            run(QStringLiteral("Update COMPAIGN set cmp_etat = ") + QString::number(newState)
                + QStringLiteral(" where cmp_id = ") + id);
            // Each outbox statement ends with "msg_cmp_id = ", so appending the id completes it.
            run(outboxStatement + id);
            // Abandoned messages are copied before they are deleted, both inside the transaction,
            // so each one ends up in only one of the two tables.
            if (moveAbandoned) {
                // The history keeps the outbox ids (as for the rows the gateway sends) and the
                // encoding.
                run(QStringLiteral(
                        "insert into MESSAGES (msg_id, msg_text, msg_datetime, msg_etat, "
                        "msg_ctc_id, msg_cmp_id, msg_num_tel, msg_date_envoi, msg_unicode) "
                        "select msg_id, msg_text, msg_datetime, msg_etat, msg_ctc_id, msg_cmp_id, "
                        "msg_num_tel, msg_date_envoi, msg_unicode from OUTBOX where msg_cmp_id = ")
                    + id + QStringLiteral(" and msg_etat = 3 "));
                run(QStringLiteral("delete from OUTBOX where msg_cmp_id = ") + id
                    + QStringLiteral(" and msg_etat = 3 "));
            }
        }
        t.commit();
    }
    // The refresh runs after the commit, so its recount sees the new states.
    mEncoursClick();
}

void TFListCampgne::btnsupendreClick()
{
    // Suspend works only from ongoing. Messages not sent (2), abandoned (3) or failed (15) go to
    // 4.
    changeState(1, 4,
        QStringLiteral("Update OUTBOX set msg_etat = 4 where msg_etat not in (2, 3, 15) and "
                       "msg_cmp_id = "),
        false);
}

void TFListCampgne::btnreprendreClick()
{
    // Resume works only from suspended. The same messages go back to 1.
    changeState(4, 1,
        QStringLiteral("Update outbox set msg_etat = 1 where msg_etat not in (2, 3, 15) and "
                       "msg_cmp_id = "),
        false);
}

void TFListCampgne::btnabondonnerClick()
{
    // Abandon works only from ongoing. Every message not sent or failed becomes 3, suspended ones
    // included, and is then moved to MESSAGES.
    changeState(1, 3,
        QStringLiteral("Update OUTBOX set msg_etat = 3 where msg_etat not in (2, 15) and "
                       "msg_cmp_id = "),
        true);
}

void TFListCampgne::RenvoyerSMSchous1Click()
{
    const int row = grid()->Row();
    const QString id = campaignIdOfRow(row);
    if (row <= 0 || id.isEmpty())
        return;
    // The campaign's failed messages (15) go back to waiting (1) in one statement, whatever the
    // campaign's state. The grid is not refreshed here.
    run(QStringLiteral("Update OUTBOX set msg_etat = 1 where msg_etat = 15 and msg_cmp_id = ")
        + QString::number(id.toLongLong()));
}

} // namespace quorvel
