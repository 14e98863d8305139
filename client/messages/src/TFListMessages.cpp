/*
 * Provides the list window shared by the outbox and history views. It has filters on number, name,
 * campaign, state and dates, a grid whose state column holds translated labels and whose cells are
 * colored by row, and a read-only detail panel. The history flag picks the hidden columns and adds
 * the effective date and encoding controls. Subclasses supply the state choices, the statement,
 * the object to load, the delete statement, the cell colors and any extra detail. mEncoursClick,
 * DetailLigne and SupprimerMessages call these hooks, passing the row so that a subclass can tell
 * where it came from.
 */
#include "client_messages/TFListMessages.h"

#include "client_ui/DateUtils.h"
#include "client_ui/IAdvGrid.h"
#include "client_ui/IComboBox.h"
#include "client_ui/IDateEdit.h"
#include "client_ui/IRadioGroup.h"
#include "client_ui/SqlUtils.h"
#include "client_ui/TagBinding.h"
#include "dialogs/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace quorvel {

namespace {

// Builds one read-only line edit, owned by parent and named and tagged as given, for the detail
// fields below.
QLineEdit *makeReadOnlyEdit(QWidget *parent, const QString &name, int tag)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    TagBinding::setTag(edit, tag);
    return edit;
}

} // namespace

TFListMessages::TFListMessages(QWidget *parent, bool history)
    : IListForm(parent, true)
    , m_history(history)
{
    setClearDetailOnRefresh(true);

    m_btnSupprimer1 = addCommand(QStringLiteral("btnSupprimer1"), QStringLiteral("edit-delete"),
        [this] { SupprimerMessages(); });
    m_btnreprendre = addCommand(
        QStringLiteral("btnreprendre"), QStringLiteral("x-office-spreadsheet"),
        [this] { btnExportClick(); }, true);

    // The order of the filter bar: number, name, campaign, state, dates.
    m_srcTel = addFilterEdit(QStringLiteral("src_Tel"));
    labelOf(m_srcTel)->setObjectName(QStringLiteral("src_tel_label"));
    m_srcNom = addFilterEdit(QStringLiteral("src_nom"));
    m_srcCampagne = addFilterEdit(QStringLiteral("src_campagne"));
    m_etatMsg = new IComboBox(filterPanel());
    m_etatMsg->setObjectName(QStringLiteral("Etat_msg"));
    m_etatMsgLabel = new QLabel(filterPanel());
    m_etatMsgLabel->setObjectName(QStringLiteral("Etat_msg_label"));
    addFilterWidget(m_etatMsg, m_etatMsgLabel, 110);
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
    // The columns run name, phone, campaign, text, state, planned date, effective date, ctc_id,
    // msg_id, then source in history. The outbox hides 6 to 8 (the effective date and both ids);
    // the history hides 7 to 9 (both ids and source).
    grid()->setColsHide(history ? QStringLiteral("7;8;9") : QStringLiteral("6;7;8"));
    // Each cell asks the subclass's gmessagesGetCellColor, which in both subclasses looks only at
    // the row's state text.
    grid()->setCellColorHook(
        [this](int column, int row) { return gmessagesGetCellColor(column, row); });

    // Nothing is edited here: the detail only shows, so it has no Valider/Annuler.
    tlb2()->hide();
    m_numcon = new QLineEdit(detailPanel());
    m_numcon->setObjectName(QStringLiteral("numcon"));
    // Hidden holder for value 0 of the loaded message, set in DetailLigne.
    m_numcon->hide();
    m_message = new QPlainTextEdit(detailPanel());
    m_message->setObjectName(QStringLiteral("Message"));
    m_message->setReadOnly(true);
    m_message->setTabChangesFocus(true);
    m_message->setMaximumHeight(120);
    TagBinding::setTag(m_message, 1);
    m_messageLabel = addDetailField(QStringLiteral("Message_label"), m_message);
    m_dateprevue = makeReadOnlyEdit(detailPanel(), QStringLiteral("dateprevue"), 2);
    m_dateprevueLabel = addDetailField(QStringLiteral("dateprevue_label"), m_dateprevue);
    // The effective date and the encoding group exist only in the history window; retranslateUi
    // and clearDetail skip them elsewhere.
    if (history) {
        m_dateeffective = makeReadOnlyEdit(detailPanel(), QStringLiteral("dateeffective"), 7);
        m_dateeffectiveLabel
            = addDetailField(QStringLiteral("dateeffective_label"), m_dateeffective);
    }
    m_etat = makeReadOnlyEdit(detailPanel(), QStringLiteral("etat"), 3);
    m_etatLabel = addDetailField(QStringLiteral("etat_label"), m_etat);
    // Name and first name share tag 4, and campaign has tag 5; DetailLigne overwrites both names
    // and the campaign from the contact and campaign it loads.
    m_nom = makeReadOnlyEdit(detailPanel(), QStringLiteral("Nom"), 4);
    m_nomLabel = addDetailField(QStringLiteral("Nom_label"), m_nom);
    m_prenom = makeReadOnlyEdit(detailPanel(), QStringLiteral("Prenom"), 4);
    m_prenomLabel = addDetailField(QStringLiteral("Prenom_label"), m_prenom);
    m_campgane = makeReadOnlyEdit(detailPanel(), QStringLiteral("campgane"), 5);
    m_campganeLabel = addDetailField(QStringLiteral("campgane_label"), m_campgane);
    m_numTel = makeReadOnlyEdit(detailPanel(), QStringLiteral("Num_tel"), 6);
    m_numTelLabel = addDetailField(QStringLiteral("Num_tel_label"), m_numTel);
    if (history) {
        m_unicode = new IRadioGroup(detailPanel());
        m_unicode->setObjectName(QStringLiteral("unicode"));
        m_unicode->setItems(
            { QStringLiteral("7 bits"), QStringLiteral("8 bits"), QStringLiteral("Unicode") });
        m_unicode->setColumns(3);
        // Shown, not chosen.
        m_unicode->setEnabled(false);
        TagBinding::setTag(m_unicode, 8);
        m_unicodeLabel = addDetailField(QStringLiteral("unicode_label"), m_unicode);
    }
}

void TFListMessages::retranslateUi()
{
    IListForm::retranslateUi();
    setCommandText(m_btnSupprimer1, QString(), tr("Supprimer message"));
    setCommandText(m_btnreprendre, QString(), tr("Export Excel"));
    setFieldText(m_srcTel, tr("Téléphone"));
    setFieldText(m_srcNom, tr("Nom"));
    setFieldText(m_srcCampagne, tr("Campagne"));
    setFieldText(m_etatMsgLabel, m_etatMsg, tr("Etat"));
    setFieldText(m_dateDebutLabel, m_dateDebut, tr("Entre"));
    setFieldText(m_dateFinLabel, m_dateFin, tr("Et"));
    // ctc_id, Msg_id and source keep fixed, untranslated names.
    QStringList headers { tr("Nom & Prénom"), tr("Téléphone"), tr("Campagne"), tr("Message"),
        tr("Etat"), tr("Date d'envoi prévue"), tr("Date effective de l'envoi"),
        QStringLiteral("ctc_id"), QStringLiteral("Msg_id") };
    if (m_history)
        headers << QStringLiteral("source");
    // Headers only: the rows stay as they are until the next refresh.
    for (int c = 0; c < headers.size(); ++c) {
        // Only columns the grid already has are renamed here; a grid whose column count differs
        // from the list then gets all headers through setColumnHeaders.
        if (c < grid()->ColCount())
            grid()->setColumnHeader(c, headers[c]);
    }
    if (grid()->ColCount() != headers.size())
        grid()->setColumnHeaders(headers);
    setFieldText(m_messageLabel, m_message, tr("Message :"));
    setFieldText(m_dateprevueLabel, m_dateprevue, tr("Date d'envoi prévue :"));
    setFieldText(m_etatLabel, m_etat, tr("Etat :"));
    setFieldText(m_nomLabel, m_nom, tr("Nom :"));
    setFieldText(m_prenomLabel, m_prenom, tr("Prénom :"));
    setFieldText(m_campganeLabel, m_campgane, tr("Campagne :"));
    setFieldText(m_numTelLabel, m_numTel, tr("Téléphone :"));
    if (m_history) {
        setFieldText(m_dateeffectiveLabel, m_dateeffective, tr("Date effective de l'envoi :"));
        setFieldText(m_unicodeLabel, m_unicode, tr("Encodage :"));
    }
}

void TFListMessages::FormCreate()
{
    IListForm::FormCreate();
    setCurrentRow(1);
    m_campaign.Clear();
    m_contact.Clear();
    // Filled after the base setup; with the combo still empty, the empty choice (id 0) is
    // selected.
    RempliCombo();
}

void TFListMessages::FormActivate()
{
    IListForm::FormActivate();
    // The first time the window shows, its list is filled without waiting for F5 (the refresh
    // ends by activating the window again).
    if (lastSql().isEmpty()) {
        pgCommandesChange();
        return;
    }
    m_srcTel->setFocus();
}

QString TFListMessages::stateLabel(int state)
{
    // Maps a stored msg_etat to the current language's label: 1 pending, 2 sent, 3 abandoned, 4
    // suspended, 15 failed. Every other value, such as 0 or 10 to 14, gets the ongoing label.
    switch (state) {
    case 1:
        return LanguageTable::current(LanguageTable::MessagePending);
    case 2:
        return LanguageTable::current(LanguageTable::MessageSent);
    case 3:
        return LanguageTable::current(LanguageTable::MessageAbandoned);
    case 4:
        return LanguageTable::current(LanguageTable::MessageSuspended);
    case 15:
        return LanguageTable::current(LanguageTable::MessageFailed);
    default:
        return LanguageTable::current(LanguageTable::MessageOngoing);
    }
}

QString TFListMessages::stateCase(const QList<int> &states)
{
    // Builds the SQL CASE that turns O.msg_etat into quoted labels and ends with a comma, so it
    // sits between two select columns. For example, stateCase({1, 2}) gives WHEN 1 THEN the
    // pending label, WHEN 2 THEN the sent label, ELSE the ongoing label, then END and a comma. The
    // grid therefore holds label text, not numbers, and that text is what the color hooks compare.
    QString sql = QStringLiteral(" CASE O.msg_etat");
    for (int state : states)
        sql += QStringLiteral(" WHEN %1 THEN ").arg(state) + SqlQuote(stateLabel(state));
    return sql + QStringLiteral(" ELSE ") + SqlQuote(stateLabel(0)) + QStringLiteral(" END, ");
}

void TFListMessages::RempliCombo()
{
    // Refilled after a change of language; the chosen state stays chosen.
    const QString chosen = m_etatMsg->count() > 0 ? m_etatMsg->SelectedId() : QString();
    m_etatMsg->ClearItems();
    // The first item is an empty label with id 0, the no-filter choice; each subclass reads 0 as
    // no state filter.
    m_etatMsg->AddItem(QString(), QStringLiteral("0"));
    for (const auto &[label, id] : stateItems())
        m_etatMsg->AddItem(label, id);
    m_etatMsg->SelectId(chosen.isEmpty() ? QStringLiteral("0") : chosen);
}

QString TFListMessages::stateFilterId() const
{
    return m_etatMsg->SelectedId();
}

QString TFListMessages::textClauses() const
{
    // Each text filter refers to an alias (C for contact, P for campaign, O for the message) that
    // every subclass query must define.
    QString sql = filterClause(QStringLiteral(" AND C.CTC_NOM like "), m_srcNom->text());
    sql += filterClause(QStringLiteral(" AND P.cmp_nom like "), m_srcCampagne->text());
    sql += filterClause(QStringLiteral(" AND O.MSG_NUM_TEL like "), m_srcTel->text());
    return sql;
}

QString TFListMessages::dateClauses() const
{
    QString sql;
    // Both ends are compared with the start of their day, on the planned time.
    if (IsValidDate(m_dateDebut))
        sql += QStringLiteral(" AND O.MSG_DATETIME >= ")
            + SqlQuote(DateToSql(m_dateDebut->dateText()));
    // Either bound may be set alone, and a date that IsValidDate rejects adds nothing.
    if (IsValidDate(m_dateFin))
        sql += QStringLiteral(" AND O.MSG_DATETIME <= ")
            + SqlQuote(DateToSql(m_dateFin->dateText()));
    return sql;
}

QString TFListMessages::messageIdOfRow(int row) const
{
    // Row 0 holds the headers; an out-of-range row gives an empty id, which gridClick and
    // SupprimerMessages treat as no message.
    if (row < 1 || row >= grid()->RowCount())
        return {};
    return grid()->Cells(ColMessageId, row);
}

void TFListMessages::mEncoursClick()
{
    QString sql = buildSql();
    fillGrid(sql);
    // The selection is cleared before the detail is loaded for the grid's current row; the count
    // and the focus come after.
    grid()->clearSelection();
    gmessagesClick();
    restoreCurrentRow();
    showCount(LanguageTable::MessageSingular, LanguageTable::MessagePlural);
    FormActivate();
}

void TFListMessages::RafraichirMessages()
{
    try {
        mEncoursClick();
    } catch (...) {
        // The button, F5 and Enter keep what the grid shows.
    }
}

void TFListMessages::gmessagesClick()
{
    gridClick();
}

void TFListMessages::gridClick()
{
    // A header or empty row returns before the current row changes, so DetailLigne only gets a
    // real id and the row it was read from.
    const int row = grid()->Row();
    const QString id = messageIdOfRow(row);
    if (id.isEmpty())
        return;
    setCurrentRow(row);
    DetailLigne(id);
}

void TFListMessages::gridDblClick()
{
    // No edit mode in these windows.
}

void TFListMessages::DetailLigne(const QString &id)
{
    // gridClick has just set currentRow; loadMessage and showExtraDetail get it so they can tell
    // which table the row came from.
    const int row = currentRow();
    const IObject &message = loadMessage(id, row);
    // Typed numbers have no contact and a deleted campaign has no row: empty fields then.
    m_campaign.LoadById(QString::fromStdString(message.GetValue(5)).toLongLong());
    m_contact.LoadById(QString::fromStdString(message.GetValue(4)).toLongLong());
    // The panel is filled from the message first; the lines below then overwrite the name, first
    // name, campaign, numcon and state controls.
    ObjectToPanel(detailPanel(), message);
    m_nom->setText(QString::fromStdString(m_contact.CTC_NOM()));
    m_prenom->setText(QString::fromStdString(m_contact.CTC_PRENOM()));
    m_campgane->setText(QString::fromStdString(m_campaign.CMP_NOM()));
    m_numcon->setText(QString::fromStdString(message.GetValue(0)));
    const QString state = QString::fromStdString(message.GetValue(3));
    // A stored state of 2 shows the sent label; an empty value leaves the field empty rather than
    // showing the ongoing label that stateLabel would give.
    m_etat->setText(state.isEmpty() ? QString() : stateLabel(state.toInt()));
    showExtraDetail(id, row);
}

// Does nothing here; the history window fills its report and gateway fields in its override.
void TFListMessages::showExtraDetail(const QString &, int)
{ }

void TFListMessages::clearDetail()
{
    IListForm::clearDetail();
    m_message->clear();
    m_numcon->clear();
    // An index of -1 leaves no encoding chosen.
    if (m_unicode)
        m_unicode->SetItemIndex(-1);
}

void TFListMessages::SupprimerMessages()
{
    const Dialogs::Button answer = Dialogs::message(this, QMessageBox::Warning,
        LanguageTable::current(LanguageTable::ConfirmDeletionCaption),
        LanguageTable::current(LanguageTable::ConfirmDeletion), QMessageBox::Yes | QMessageBox::No,
        QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        // The current row only, whatever else is selected.
        const int row = grid()->Row();
        const QString id = messageIdOfRow(row);
        if (!id.isEmpty()) {
            try {
                // The row goes with the id so that the subclass can choose the table and the
                // conditions of the delete.
                ExecSql(deleteStatement(id, row));
            } catch (...) {
                // A failed delete leaves the row; the refresh below shows it still there.
            }
        }
    }
    // Runs after any answer, so a No or a failed delete still refreshes the list.
    pgCommandesChange();
}

void TFListMessages::btnExportClick()
{
    exportGrid(LanguageTable::current(LanguageTable::PrefixMessages));
}

} // namespace quorvel
