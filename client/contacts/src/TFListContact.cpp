/*
 * Contact management window built on IListForm: a filter row, a grid of contacts and a detail
 * panel. mEncoursClick builds the list query from the filters and fills the grid. DetailLigne
 * loads a contact into m_contact and then into the tagged controls, and btnvaliderClick writes the
 * panel back, saves and reloads. A contact's groups are a comma-separated id text in
 * ctc_groups_id, read by the group filter, the row hint and the popup that adds selected contacts
 * to groups chosen in TFChoiGroup. Deleting only marks contacts obsolete; import only emits
 * importRequested.
 */
#include "client_contacts/TFListContact.h"

#include "client_contacts/TFChoiGroup.h"
#include "client_ui/IAdvGrid.h"
#include "client_ui/ICLComboBox.h"
#include "client_ui/IComboBox.h"
#include "client_ui/IDateEdit.h"
#include "client_ui/IRadioGroup.h"
#include "client_ui/SqlUtils.h"
#include "client_ui/StatusText.h"
#include "client_ui/TagBinding.h"
#include "dialogs/Dialogs.h"

#include "client_data/IRecordSet.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QToolBar>
#include <QToolButton>

namespace quorvel {

namespace {

// QLineEdit's default maximum length, so setting it lifts any limit a country imposed.
constexpr int NoLengthLimit = 32767;

// Only groups not marked obsolete, ordered by name, as TFChoiGroup lists them.
const char *GroupsStatement
    = "select grp_id, grp_nom from groups where grp_obsolete = 0 order by grp_nom ";

// The ids of a stored group list that are numbers; anything else in the text is dropped, so
// the list can go into an "in (...)" clause as it is.
QStringList numericIds(const QString &list)
{
    // Example: " 3, x,12,,07" gives "3", "12" and "7"; "-1" parses and stays.
    QStringList ids;
    for (const QString &part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const long long id = part.trimmed().toLongLong(&ok);
        if (ok)
            ids << QString::number(id);
    }
    return ids;
}

void fillGroupList(ICLComboBox *list)
{
    list->FillFromSql(QString::fromLatin1(GroupsStatement));
    // The "no group" entry comes after the groups with id -1, which groupFilterClause turns into a
    // test for contacts in no group.
    list->AddItem(LanguageTable::current(LanguageTable::NoGroup), QStringLiteral("-1"));
}

} // namespace

TFListContact::TFListContact(QWidget *parent)
    : IListForm(parent, true)
{
    setObjectName(QStringLiteral("FListContact"));

    m_btn1 = addCommand(
        QStringLiteral("btn1"), QStringLiteral("list-add"), [this] { NouveauContact(); });
    m_btn2 = addCommand(
        QStringLiteral("btn2"), QStringLiteral("document-edit"), [this] { ModifierContact(); });
    m_btn3 = addCommand(
        QStringLiteral("btn3"), QStringLiteral("edit-delete"), [this] { SupprimerContact(); });
    m_btn5 = addCommand(
        QStringLiteral("btn5"), QStringLiteral("x-office-spreadsheet"),
        [this] { ExporterContact(); }, true);
    m_btn6 = addCommand(
        QStringLiteral("btn6"), QStringLiteral("document-import"), [this] { btnimportClick(); },
        true);

    m_srcNum = addFilterEdit(QStringLiteral("src_num"), 60);
    m_srcNom = addFilterEdit(QStringLiteral("src_nom"));
    m_srcPrenom = addFilterEdit(QStringLiteral("src_prenom"));
    m_srcTel = addFilterEdit(QStringLiteral("src_Tel"));
    labelOf(m_srcTel)->setObjectName(QStringLiteral("src_tel_label"));
    m_srcGroupes = new ICLComboBox(filterPanel());
    m_srcGroupes->setObjectName(QStringLiteral("src_groupes"));
    m_srcGroupesLabel = new QLabel(filterPanel());
    m_srcGroupesLabel->setObjectName(QStringLiteral("src_groupes_label"));
    m_srcGroupesLabel->setBuddy(m_srcGroupes);
    addFilterWidget(m_srcGroupes, m_srcGroupesLabel, 160);
    m_cbtous = new QCheckBox(filterPanel());
    m_cbtous->setObjectName(QStringLiteral("cbtous"));
    addFilterWidget(m_cbtous);
    connect(
        m_srcGroupes, &ICLComboBox::clickCheckBox, this, [this] { src_groupesClickCheckBox(); });

    grid()->setObjectName(QStringLiteral("gcontacts"));
    // Column 8 is the obsolete flag: it is hidden, yet gcontactsGetCellColor still reads it to
    // colour the row.
    grid()->setColsHide(QStringLiteral("8"));
    grid()->setCellColorHook(
        [this](int column, int row) { return gcontactsGetCellColor(column, row); });
    // The hint starts empty and is returned whatever happens inside guard.
    grid()->setRowHintHook([this](int row) {
        QString hint;
        guard([&] { hint = gcontactsGridHint(row); });
        return hint;
    });

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    m_selectAll = m_popup->addAction(QString());
    m_selectAll->setObjectName(QStringLiteral("Selectionnertout1"));
    m_addToGroups = m_popup->addAction(QString());
    m_addToGroups->setObjectName(QStringLiteral("Ajouterungroupeexistant1"));
    connect(m_selectAll, &QAction::triggered, this,
        [this] { guard([this] { Selectionnertout1Click(); }); });
    connect(m_addToGroups, &QAction::triggered, this,
        [this] { guard([this] { Ajouterungroupeexistant1Click(); }); });
    setPopupMenu(m_popup);

    m_btn7 = addDetailCommand(
        QStringLiteral("btn7"), QStringLiteral("dialog-ok"), [this] { btnvaliderClick(); });
    m_btnannuler = addDetailCommand(QStringLiteral("btnBtnannuler"),
        QStringLiteral("dialog-cancel"), [this] { BtnannulerClick(); });

    QWidget *panel = detailPanel();
    // Names the control, tags it when the tag is nonzero and adds its row. The label is named and
    // kept in a member only when a label pointer is given.
    auto field = [&](QWidget *control, const char *name, int tag, QLabel **label) {
        control->setObjectName(QLatin1String(name));
        if (tag)
            TagBinding::setTag(control, tag);
        QLabel *l = addDetailField(
            label ? QLatin1String(name) + QStringLiteral("_label") : QString(), control);
        if (label)
            *label = l;
    };
    // Hidden; it holds the id of the contact shown.
    m_numcon = new QLineEdit(panel);
    m_numcon->setObjectName(QStringLiteral("numcon"));
    m_numcon->hide();
    m_civilite = new IRadioGroup(panel);
    m_civilite->setColumns(4);
    field(m_civilite, "civilite1", 1, &m_civiliteLabel);
    m_nom = new QLineEdit(panel);
    field(m_nom, "Nom", 2, &m_nomLabel);
    m_prenom = new QLineEdit(panel);
    field(m_prenom, "Prenom", 3, &m_prenomLabel);
    m_edtdatenaissance = new IDateEdit(panel);
    field(m_edtdatenaissance, "edtdatenaissance", 4, &m_dateLabel);
    m_adresse1 = new QLineEdit(panel);
    m_adresse1->setMaxLength(50);
    field(m_adresse1, "adresse1", 5, &m_adresseLabel);
    m_adresse2 = new QLineEdit(panel);
    m_adresse2->setMaxLength(50);
    field(m_adresse2, "adresse2", 6, nullptr);
    m_cp = new QLineEdit(panel);
    field(m_cp, "cp", 7, &m_cpLabel);
    m_ville = new QLineEdit(panel);
    field(m_ville, "ville", 8, &m_villeLabel);

    // The country code in front of the national number.
    m_indicatif = new IComboBox(panel);
    m_indicatif->setObjectName(QStringLiteral("indicatif"));
    TagBinding::setTag(m_indicatif, 15);
    m_numTel = new QLineEdit(panel);
    m_numTel->setObjectName(QStringLiteral("Num_tel"));
    TagBinding::setTag(m_numTel, 9);
    m_numTel->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_numTel));
    // The starting "0" counts as no number: btnvaliderClick refuses it.
    m_numTel->setText(QStringLiteral("0"));
    // Country code and number share one form row, so they are laid out here instead of through
    // field().
    auto *phone = new QHBoxLayout;
    phone->addWidget(m_indicatif);
    phone->addWidget(m_numTel, 1);
    m_numTelLabel = new QLabel(panel);
    m_numTelLabel->setObjectName(QStringLiteral("Num_tel_label"));
    m_numTelLabel->setBuddy(m_numTel);
    detailForm()->addRow(m_numTelLabel, phone);
    // Picking a country, leaving its list or entering the number all run indicatifChange, so the
    // digit limit follows the country shown.
    connect(
        m_indicatif, &QComboBox::activated, this, [this] { guard([this] { indicatifChange(); }); });
    m_indicatif->installEventFilter(this);
    m_numTel->installEventFilter(this);

    m_email = new QLineEdit(panel);
    m_email->setMaxLength(50);
    field(m_email, "email", 10, &m_emailLabel);
    m_fonction = new QLineEdit(panel);
    field(m_fonction, "fonction", 11, &m_fonctionLabel);
    m_obsolete = new QCheckBox(panel);
    field(m_obsolete, "obsolete", 12, nullptr);
    m_grpList = new ICLComboBox(panel);
    // Tag 0 gives the group list no tag; DetailLigne and btnvaliderClick move its ids explicitly.
    field(m_grpList, "grp_list", 0, &m_grpListLabel);
    connect(m_grpList, &ICLComboBox::clickCheckBox, this, [this] { grp_listClickCheckBox(); });
    detailLayout()->addStretch(1);

    retranslateUi();
}

void TFListContact::retranslateUi()
{
    IListForm::retranslateUi();
    setCaptions(QCoreApplication::translate("quorvel::TFListContact", "Gestion des contacts"),
        QCoreApplication::translate("quorvel::TFListContact", " Gestion des contacts"));
    setCommandText(m_btn1, tr("Ajouter"), tr("Nouveau contact"));
    setCommandText(m_btn2, tr("modifier"), tr("Modifier contact"));
    setCommandText(m_btn3, tr("Supprimer"), tr("Supprimer contact"));
    setCommandText(m_btn5, tr("Exporter"), tr("Export Excel"));
    setCommandText(m_btn6, QString(), tr("Importation contact"));
    setCommandText(m_btn7, QString(), tr("Valider"));
    setCommandText(m_btnannuler, QString(), tr("Annuler"));
    setFieldText(m_srcNum, tr("Id"));
    setFieldText(m_srcNom, tr("Nom"));
    setFieldText(m_srcPrenom, tr("Prénom"));
    setFieldText(m_srcTel, tr("Téléphone"));
    setFieldText(m_srcGroupesLabel, m_srcGroupes, tr("Groupes"));
    m_cbtous->setText(tr("Afficher obsolètes"));
    // Nine headers for the nine columns of the list query: the id in column 0, the hidden obsolete
    // flag in column 8.
    grid()->setColumnHeaders({ tr("Id"), tr("Téléphone"), tr("Civilité"), tr("Nom"), tr("Prénom"),
        tr("Adresse"), tr("CP"), tr("Ville"), tr("obsolete") });
    // Same order as the CASE in mEncoursClick, which maps codes 0, 1 and 2 to Mr, Mme and Mlle.
    m_civilite->setItems({ tr("Mr"), tr("Mme"), tr("Mlle"), tr("?") });
    setFieldText(m_civiliteLabel, m_civilite, tr("Civilité :"));
    setFieldText(m_nomLabel, m_nom, tr("Nom :"));
    setFieldText(m_prenomLabel, m_prenom, tr("Prénom :"));
    setFieldText(m_dateLabel, m_edtdatenaissance, tr("Date de naissance :"));
    setFieldText(m_adresseLabel, m_adresse1, tr("Adresse :"));
    // The second address line has no label of its own. It takes the address label's text without
    // its last two characters, the " :" of the French text.
    m_adresse2->setAccessibleName(tr("Adresse :").chopped(2));
    setFieldText(m_cpLabel, m_cp, tr("CP :"));
    setFieldText(m_villeLabel, m_ville, tr("Ville :"));
    setFieldText(m_numTelLabel, m_numTel, tr("Téléphone :"));
    m_indicatif->setAccessibleName(tr("Indicatif"));
    setFieldText(m_emailLabel, m_email, tr("Email :"));
    setFieldText(m_fonctionLabel, m_fonction, tr("Fonction :"));
    m_obsolete->setText(tr("Obsolete"));
    setFieldText(m_grpListLabel, m_grpList, tr("Groupes :"));
    m_selectAll->setText(tr("Selectionner tout"));
    m_addToGroups->setText(tr("Ajouter à un groupe existant"));
}

void TFListContact::FormCreate()
{
    IListForm::FormCreate();
    m_contact.Clear();
    RempliCombo();
    setCurrentRow(1);
}

void TFListContact::FormActivate()
{
    IListForm::FormActivate();
    // The first time the window shows, its list is filled without waiting for F5 (the
    // refresh ends by activating the window again).
    if (lastSql().isEmpty() && !editMode()) {
        pgCommandesChange();
        return;
    }
    // After the first fill, each activation refills the lists and reselects the current row.
    RempliCombo();
    gcontactsClick();
}

void TFListContact::RempliCombo()
{
    // While a contact is edited nothing here runs: the lists are not refilled, and
    // EnableModif(false) does not end the edit.
    if (editMode())
        return;
    fillGroupList(m_grpList);
    fillGroupList(m_srcGroupes);
    m_indicatif->FillComboFromSql(
        QStringLiteral("select ind_id, ind_indicatif from indicatif where ind_used = 1"));
    // The default country's id, used for a new contact and replaced when another country is
    // picked.
    m_storedCountry = SqlInteger(
        QStringLiteral("select ind_id from indicatif where ind_def = 1 order by ind_id limit 1"));
    EnableModif(false);
}

// Example: ids "3" and "-1" give " AND ( concat(',', ctc_groups_id, ',') like '%,3,%' OR
// coalesce(ctc_groups_id, '') in ('', '-1') )". Each id passes through numericIds, so only a
// number reaches the statement. With no usable id the result is empty and nothing is filtered.
QString TFListContact::groupFilterClause(const QStringList &ids)
{
    QStringList tests;
    for (const QString &id : ids) {
        if (id == QLatin1String("-1")) {
            // "Aucun": the contacts in no group at all.
            tests << QStringLiteral("coalesce(ctc_groups_id, '') in ('', '-1')");
        } else if (const QStringList n = numericIds(id); !n.isEmpty()) {
            // Exact membership: group 1 does not match a contact of group 12 only.
            tests << QStringLiteral("concat(',', ctc_groups_id, ',') like '%,") + n.first()
                    + QStringLiteral(",%'");
        }
    }
    if (tests.isEmpty())
        return {};
    return QStringLiteral(" AND ( ") + tests.join(QStringLiteral(" OR  ")) + QStringLiteral(" )");
}

void TFListContact::mEncoursClick()
{
    QString sql = QStringLiteral(
        "SELECT A.CTC_ID, A.CTC_TEL, CASE A.CTC_CIVILITE WHEN 0 THEN 'Mr' WHEN 1 THEN 'Mme' "
        "WHEN 2 THEN 'Mlle' ELSE '' END, A.CTC_NOM, A.CTC_PRENOM, A.CTC_ADR1, A.CTC_CP, "
        "A.CTC_VILLE, A.CTC_OBSOLETE  from CONTACT AS A LEFT JOIN OPERATORS AS B  ON "
        "A.CTC_OPERATEUR_ID = B.OPR_ID WHERE CTC_ID > 0");
    // Obsolete contacts are listed only while the "show obsolete" box is ticked.
    if (!m_cbtous->isChecked())
        sql += QStringLiteral(" AND CTC_OBSOLETE = 0 ");
    sql += filterClause(QStringLiteral(" AND CTC_NOM like "), m_srcNom->text());
    sql += filterClause(QStringLiteral(" AND CTC_PRENOM like "), m_srcPrenom->text());
    sql += filterClause(QStringLiteral(" AND CTC_TEL like "), m_srcTel->text());
    sql += filterClause(QStringLiteral(" AND CTC_ID like "), m_srcNum->text());
    const QString checked = m_srcGroupes->CheckedIds();
    // Groups checked in the filter combine with OR: a contact in any of them is listed.
    if (!checked.isEmpty())
        sql += groupFilterClause(checked.split(QLatin1Char(',')));
    // After the fill the window runs its activation steps, reselects the row it had and shows the
    // count.
    fillGrid(sql);
    grid()->SelectOnlyCurrentRow();
    FormActivate();
    gcontactsClick();
    restoreCurrentRow();
    showCount(LanguageTable::ContactSingular, LanguageTable::ContactPlural);
}

void TFListContact::gcontactsClick()
{
    gridClick();
}

void TFListContact::gcontactsDblClick()
{
    gridDblClick();
}

void TFListContact::DetailLigne(const QString &id)
{
    // Id "0" stands for a new contact: an empty record whose CTC_OPERATEUR_ID takes the stored
    // country id.
    if (id == QLatin1String("0")) {
        m_contact.Clear();
        m_contact.setCTC_OPERATEUR_ID(std::to_string(m_storedCountry));
    } else {
        m_contact.LoadById(id.toLongLong());
    }
    // A number longer than the country's digit count is shown whole, never cut.
    m_numTel->setMaxLength(NoLengthLimit);
    // The country is cleared first, so no country of the previous contact stays unless the record
    // sets one.
    m_indicatif->SelectId(QString());
    ObjectToPanel(detailPanel(), m_contact);
    const QString birth = QString::fromStdString(m_contact.CTC_DATE_NAISSANCE());
    // 30/12/1899 is day zero of the spreadsheet date serial (see WorkbookSheet::serialDateText),
    // so such a date shows as no date.
    if (birth.isEmpty() || birth.startsWith(QLatin1String("30/12/1899")))
        m_edtdatenaissance->setDateText(QString());
    m_numcon->setText(QString::fromStdString(m_contact.CTC_ID()));
    // Every box is unchecked before the stored ids are checked, so nothing of the previous contact
    // stays.
    m_grpList->SetAllChecked(false);
    m_grpList->CheckIds(QString::fromStdString(m_contact.CTC_GROUPS_ID()));
    m_grpList->applyNoneRule();
    if (tlb2())
        tlb2()->setEnabled(true);
}

void TFListContact::clearDetail()
{
    IListForm::clearDetail();
    m_numcon->clear();
    m_grpList->SetAllChecked(false);
}

void TFListContact::indicatifChange()
{
    const QString id = m_indicatif->SelectedId();
    // Id "0" changes neither the stored country nor the limit.
    if (id == QLatin1String("0"))
        return;
    m_storedCountry = id.toInt();
    // Example: a country with 9 digits and "0612345678" already typed gives max(9, 10) = 10. A
    // count of 0 or below gives NoLengthLimit.
    const int digits = SqlInteger(
        QStringLiteral("select ind_nbre_chif_tel from indicatif where ind_id = ") + id);
    // No usable count: no limit. A number already longer stays whole; typing cannot make it
    // longer.
    const int limit = digits > 0 ? digits : NoLengthLimit;
    m_numTel->setMaxLength(qMax(limit, int(m_numTel->text().size())));
}

bool TFListContact::eventFilter(QObject *watched, QEvent *event)
{
    // The event is not consumed: IListForm's filter still receives it.
    if ((watched == m_indicatif && event->type() == QEvent::FocusOut)
        || (watched == m_numTel && event->type() == QEvent::FocusIn))
        guard([this] { indicatifChange(); });
    return IListForm::eventFilter(watched, event);
}

void TFListContact::grp_listClickCheckBox()
{
    m_grpList->applyNoneRule();
}

void TFListContact::src_groupesClickCheckBox()
{
    m_srcGroupes->applyNoneRule();
}

void TFListContact::NouveauContact()
{
    DetailLigne(QStringLiteral("0"));
    EnableModif(true);
    m_nom->setFocus();
}

void TFListContact::ModifierContact()
{
    // Without an id in the current row there is nothing to edit.
    if (!idOfRow(grid()->Row()).isEmpty()) {
        EnableModif(true);
        m_nom->setFocus();
    }
}

void TFListContact::btnvaliderClick()
{
    const QString caption = Dialogs::applicationCaption();
    // A contact needs a last or first name, and a number that is neither empty nor "0"; each check
    // stops with its own message.
    if (m_nom->text().isEmpty() && m_prenom->text().isEmpty()) {
        Dialogs::message(this, QMessageBox::NoIcon, caption,
            LanguageTable::current(LanguageTable::ContactNameMissing));
        return;
    }
    if (m_numTel->text().isEmpty() || m_numTel->text() == QLatin1String("0")) {
        Dialogs::message(this, QMessageBox::NoIcon, caption,
            LanguageTable::current(LanguageTable::PhoneNumberIncorrect));
        return;
    }
    // Group ids are set after PanelToObject, from the checked list.
    PanelToObject(detailPanel(), m_contact);
    m_contact.setCTC_GROUPS_ID(m_grpList->CheckedIds().toStdString());
    IRecordSet rs;
    rs.SaveObject(m_contact);
    // The list is reloaded before edit mode ends; then the grid returns to the remembered row and
    // its detail.
    mEncoursClick();
    EnableModif(false);
    grid()->SetRow(currentRow());
    gcontactsClick();
}

void TFListContact::BtnannulerClick()
{
    EnableModif(false);
}

void TFListContact::SupprimerContact()
{
    // Marks contacts obsolete instead of deleting them. Each id passes through toLongLong, so only
    // a number reaches the statement; text that is no number becomes 0.
    deleteSelection([](const QString &id) {
        return QStringLiteral("update contact set ctc_obsolete = 1 where ctc_id = ")
            + QString::number(id.toLongLong());
    });
}

void TFListContact::ExporterContact()
{
    exportGrid(LanguageTable::current(LanguageTable::PrefixContacts));
}

void TFListContact::btnimportClick()
{
    // The status text is cleared; the import itself is left to whatever handles importRequested.
    SetStatusText(QString());
    emit importRequested();
}

QString TFListContact::gcontactsGridHint(int row) const
{
    const QString id = idOfRow(row);
    bool numeric = false;
    // A row without a numeric id gets no hint and no query.
    const long long contactId = id.toLongLong(&numeric);
    if (!numeric)
        return {};
    // An empty list becomes "0", which names no group.
    QStringList groups
        = numericIds(SqlString(QStringLiteral("select ctc_groups_id  from contact where ctc_id = ")
            + QString::number(contactId)));
    groups.prepend(QStringLiteral("0"));
    QStringList names;
    IRecordSet rs;
    rs.setSql(QStringLiteral("Select grp_nom from groups where grp_id in (%1)")
                  .arg(groups.join(QLatin1Char(',')))
                  .toStdString());
    for (rs.open(); !rs.eof(); rs.next())
        names << QString::fromStdString(rs.fieldAsString(0));
    if (names.isEmpty())
        return {};
    QString hint = tr("Groupes : ");
    // Example: groups "A" and "B" give "Groupes : A / B / ", trailing separator included; a row
    // without a name adds nothing.
    for (const QString &name : names) {
        if (!name.isEmpty())
            hint += name + QStringLiteral(" / ");
    }
    return hint;
}

void TFListContact::Selectionnertout1Click()
{
    // With every row selected no single contact is shown, so the detail is cleared and tlb2()
    // disabled.
    grid()->SelectAllRows();
    clearDetail();
    if (tlb2())
        tlb2()->setEnabled(false);
}

void TFListContact::Ajouterungroupeexistant1Click()
{
    TFChoiGroup dialog(this);
    dialog.setPrompt(LanguageTable::current(LanguageTable::AddToGroupsPrompt));
    // Only a confirmed choice goes on; cancelling, or answering no in the dialog, changes nothing.
    if (dialog.exec() != QDialog::Accepted)
        return;
    addSelectionToGroups(dialog.ChosenIds());
}

void TFListContact::addSelectionToGroups(const QString &groupIds)
{
    // With no usable id among the chosen groups, nothing is written.
    const QStringList chosen = numericIds(groupIds);
    if (chosen.isEmpty())
        return;
    // Each selected contact is updated by its own statement; rows without a numeric id are passed
    // over.
    for (int row : grid()->SelectedRows()) {
        const QString id = idOfRow(row);
        bool numeric = false;
        const long long contactId = id.toLongLong(&numeric);
        if (!numeric)
            continue;
        const QString where = QStringLiteral(" where ctc_id = ") + QString::number(contactId);
        QStringList list
            = numericIds(SqlString(QStringLiteral("Select ctc_groups_id from contact") + where));
        // Example: stored "3,5" and chosen "5,7" give 3,5,5,7. The query keeps each existing group
        // once, and SqlConcat turns the result into the stored text.
        list << chosen;
        // Duplicates and ids of groups that do not exist (such as -1, "Aucun") drop out.
        const QString normalised
            = SqlConcat(QStringLiteral("select distinct grp_id from groups where grp_id in (")
                + list.join(QLatin1Char(',')) + QStringLiteral(")"));
        ExecSql(
            QStringLiteral("Update contact set ctc_groups_id = ") + SqlQuote(normalised) + where);
    }
}

QColor TFListContact::gcontactsGetCellColor(int, int row) const
{
    // Column 8 holds CTC_OBSOLETE. The column argument is ignored, so "1" paints every cell of
    // that row red; otherwise the result is a default QColor, which is invalid.
    if (grid()->Cells(8, row) == QLatin1String("1"))
        return QColor(Qt::red);
    return {};
}

} // namespace quorvel
