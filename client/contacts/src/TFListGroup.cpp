/*
 * Runs the contact-group list window: the filter fields build a SELECT on GROUPS, `fillGrid` fills
 * the main grid, and `fillMemberCounts` then overwrites the count column from a single grouped
 * query. `DetailLigne` loads `m_group` for an id, pushes it into the detail panel and lists the
 * group's non-obsolete contacts; the id "0" stands for a new, empty group. New and modify only
 * switch the panel to editing. Validate copies the panel back into `m_group`, saves it, re-runs
 * the list query and reselects the stored row. Delete marks groups obsolete instead of removing
 * them, and obsolete rows are painted red.
 */
#include "client_contacts/TFListGroup.h"

#include "client_ui/IAdvGrid.h"
#include "client_ui/IDateEdit.h"
#include "client_ui/SqlUtils.h"
#include "client_ui/TagBinding.h"

#include "client_data/IRecordSet.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvel {

TFListGroup::TFListGroup(QWidget *parent)
    : IListForm(parent, true)
{
    setObjectName(QStringLiteral("FListGroup"));
    setClearDetailOnRefresh(true);

    m_btn1 = addCommand(
        QStringLiteral("btn1"), QStringLiteral("list-add"), [this] { NouveauGroupe(); });
    m_btn2 = addCommand(
        QStringLiteral("btn2"), QStringLiteral("document-edit"), [this] { ModifierGroupe(); });
    m_btn3 = addCommand(
        QStringLiteral("btn3"), QStringLiteral("edit-delete"), [this] { SupprimerGroupe(); });
    m_btn5 = addCommand(
        QStringLiteral("btn5"), QStringLiteral("x-office-spreadsheet"),
        [this] { btnExportClick(); }, true);
    // The refresh button of this window is RafraichirGroupe (it empties the detail first).

    m_srcNum = addFilterEdit(QStringLiteral("src_num"), 60);
    m_srcNom = addFilterEdit(QStringLiteral("src_nom"));
    m_srcDescription = addFilterEdit(QStringLiteral("src_description"));
    // Unchecked, `mEncoursClick` adds GRP_OBSOLETE = 0, so groups deleted through
    // `SupprimerGroupe` drop out of the list.
    m_cbtous = new QCheckBox(filterPanel());
    m_cbtous->setObjectName(QStringLiteral("cbtous"));
    addFilterWidget(m_cbtous);

    grid()->setObjectName(QStringLiteral("ggroups"));
    // Column 5 holds GRP_OBSOLETE; it stays hidden but is still read by `ggroupsGetCellColor`.
    grid()->setColsHide(QStringLiteral("5"));
    grid()->setCellColorHook(
        [this](int column, int row) { return ggroupsGetCellColor(column, row); });

    m_btnvalider = addDetailCommand(
        QStringLiteral("btnvalider"), QStringLiteral("dialog-ok"), [this] { btnvaliderrClick(); });
    m_btnannuler = addDetailCommand(
        QStringLiteral("btnBtnannuler"), QStringLiteral("dialog-cancel"), [this] { btnjClick(); });

    // Hidden; it only carries the loaded group's id, written in `DetailLigne`.
    m_numgrp = new QLineEdit(detailPanel());
    m_numgrp->setObjectName(QStringLiteral("numgrp"));
    m_numgrp->hide();
    m_edt1 = new QLineEdit(detailPanel());
    m_edt1->setObjectName(QStringLiteral("edt1"));
    m_edt1->setMaxLength(50);
    TagBinding::setTag(m_edt1, 1);
    m_edt1Label = addDetailField(QStringLiteral("edt1_label"), m_edt1);
    m_designation = new QPlainTextEdit(detailPanel());
    m_designation->setObjectName(QStringLiteral("designation"));
    m_designation->setTabChangesFocus(true);
    m_designation->setMaximumHeight(80);
    TagBinding::setTag(m_designation, 2);
    m_designationLabel = addDetailField(QStringLiteral("designation_label"), m_designation);
    m_edtdatenaissance = new IDateEdit(detailPanel());
    m_edtdatenaissance->setObjectName(QStringLiteral("edtdatenaissance"));
    TagBinding::setTag(m_edtdatenaissance, 3);
    m_dateLabel = addDetailField(QStringLiteral("edtdatenaissance_label"), m_edtdatenaissance);
    m_obsolete = new QCheckBox(detailPanel());
    m_obsolete->setObjectName(QStringLiteral("obsolete"));
    TagBinding::setTag(m_obsolete, 4);
    addDetailField(QString(), m_obsolete);

    // Column 0 receives ctc_id from `memberListSql` and is hidden.
    m_listeContacts = new IAdvGrid(detailPanel());
    m_listeContacts->setObjectName(QStringLiteral("Liste_contacts"));
    m_listeContacts->setColsHide(QStringLiteral("0"));
    detailLayout()->addWidget(m_listeContacts, 1);
    m_lblNbreContacts = new QLabel(detailPanel());
    m_lblNbreContacts->setObjectName(QStringLiteral("lblNbre_contacts"));
    m_lblNbreContacts->setText(QStringLiteral("0 contact(s)"));
    detailLayout()->addWidget(m_lblNbreContacts);

    retranslateUi();
}

void TFListGroup::retranslateUi()
{
    IListForm::retranslateUi();
    setCaptions(
        QCoreApplication::translate("quorvel::TFListGroup", "Gestion des Groupes de contacts"),
        QCoreApplication::translate("quorvel::TFListGroup", " Gestion des Groupes"));
    setCommandText(m_btn1, tr("Ajouter"), tr("Nouveau groupe"));
    setCommandText(m_btn2, tr("modifier"), tr("Modifier groupe"));
    setCommandText(m_btn3, tr("Supprimer"), tr("Supprimer groupe"));
    setCommandText(m_btn5, tr("Exporter"), tr("Export Excel"));
    setCommandText(m_btnvalider, QString(), tr("Valider"));
    setCommandText(m_btnannuler, QString(), tr("Annuler"));
    setFieldText(m_srcNum, tr("Id"));
    setFieldText(m_srcNom, tr("Nom"));
    setFieldText(m_srcDescription, tr("Description"));
    m_cbtous->setText(tr("Afficher obsolètes"));
    grid()->setColumnHeaders({ tr("Id"), tr("Désignation"), tr("Date de création"),
        tr("Nombre de contacts"), tr("Description"), tr("Obsolète") });
    m_listeContacts->setColumnHeaders({ tr("id"), tr("Téléphone"), tr("Prénom"), tr("Nom") });
    setFieldText(m_edt1Label, m_edt1, tr("Désignation :"));
    setFieldText(m_designationLabel, m_designation, tr("Description :"));
    setFieldText(m_dateLabel, m_edtdatenaissance, tr("Date de création :"));
    m_obsolete->setText(tr("Obsolete"));
}

void TFListGroup::FormCreate()
{
    IListForm::FormCreate();
    // Row 1 is the first row these forms treat as data; the row loops in `fillMemberCounts` also
    // start at 1.
    setCurrentRow(1);
    m_group.Clear();
    EnableModif(false);
}

void TFListGroup::FormActivate()
{
    IListForm::FormActivate();
    // While a group is being edited, activation leaves the panel, its editing state and the focus
    // untouched.
    if (!editMode()) {
        // The first time the window shows, its list is filled without waiting for F5.
        if (lastSql().isEmpty())
            pgCommandesChange();
        EnableModif(false);
        m_srcNum->setFocus();
    }
}

QString TFListGroup::memberCountSql(const QStringList &groupIds)
{
    // One statement for the whole list, with the exact membership test: group 1 does not
    // count the members of group 12.
    return QStringLiteral("select g.grp_id, count(c.ctc_id) from `groups` g "
                          "left join contact c on c.ctc_obsolete = 0 "
                          "and concat(',', c.ctc_groups_id, ',') like concat('%,', g.grp_id, ',%') "
                          "where g.grp_id in (")
        + groupIds.join(QLatin1Char(',')) + QStringLiteral(") group by g.grp_id");
}

QString TFListGroup::memberListSql(const QString &groupId)
{
    QString sql = QStringLiteral("SELECT ctc_id, ctc_tel, ctc_prenom, ctc_nom  from Contact "
                                 "WHERE ctc_obsolete = 0");
    // Id "0" (a new group) gets a condition that is never true, so the grid gets the columns and
    // no rows.
    if (groupId == QLatin1String("0"))
        return sql + QStringLiteral(" AND 1 = 2");
    // The id goes through `toLongLong`, so "12" gives the pattern %,12,% and a non-numeric id
    // becomes %,0,%.
    return sql + QStringLiteral(" AND concat(',', ctc_groups_id, ',') like ")
        + SqlQuote(
            QStringLiteral("%,") + QString::number(groupId.toLongLong()) + QStringLiteral(",%"));
}

void TFListGroup::mEncoursClick()
{
    // The constant 5 only reserves column 3 ("Nombre de contacts"); `fillMemberCounts` replaces
    // it. GRP_ID > 0 keeps the id 0 row, used for new groups, out of the list.
    QString sql = QStringLiteral("SELECT GRP_ID, GRP_NOM, GRP_DATE_CREATION,5, GRP_DESCRIPTION, "
                                 "GRP_OBSOLETE  from GROUPS WHERE GRP_ID > 0");
    if (!m_cbtous->isChecked())
        sql += QStringLiteral(" AND GRP_OBSOLETE = 0 ");
    sql += filterClause(QStringLiteral(" AND GRP_NOM like "), m_srcNom->text());
    sql += filterClause(QStringLiteral(" AND GRP_DESCRIPTION like "), m_srcDescription->text());
    sql += filterClause(QStringLiteral(" AND GRP_ID like "), m_srcNum->text());
    fillGrid(sql);
    // Counts must be written before `ggroupsClick` and `DetailLigne`, which read the current row's
    // column 3 for the contact label.
    fillMemberCounts();
    ggroupsClick();
    restoreCurrentRow();
    showCount(LanguageTable::GroupSingular, LanguageTable::GroupPlural);
    // Called last to leave editing and put the focus back on the Id filter.
    FormActivate();
}

void TFListGroup::fillMemberCounts()
{
    IAdvGrid *g = grid();
    QStringList ids;
    // The first pass collects the ids of filled rows, normalised by `toLongLong` so "007" becomes
    // "7", the same text the count query returns as grp_id.
    for (int row = 1; row < g->RowCount(); ++row) {
        const QString id = idOfRow(row);
        if (!id.isEmpty())
            ids << QString::number(id.toLongLong());
    }
    // Returning here also keeps an empty "in ()" list out of `memberCountSql`.
    if (ids.isEmpty())
        return;
    QHash<QString, QString> counts;
    IRecordSet rs;
    rs.setSql(memberCountSql(ids).toStdString());
    for (rs.open(); !rs.eof(); rs.next())
        counts.insert(QString::fromStdString(rs.fieldAsString(0)),
            QString::fromStdString(rs.fieldAsString(1)));
    // The second pass looks each row up by the same normalised id, and a group missing from the
    // result shows "0".
    for (int row = 1; row < g->RowCount(); ++row) {
        const QString id = idOfRow(row);
        if (!id.isEmpty())
            g->SetCells(
                3, row, counts.value(QString::number(id.toLongLong()), QStringLiteral("0")));
    }
    g->clearSelection();
}

void TFListGroup::RafraichirGroupe()
{
    pgCommandesChange();
}

void TFListGroup::ggroupsClick()
{
    gridClick();
}

void TFListGroup::ggroupsDblClick()
{
    gridDblClick();
}

void TFListGroup::DetailLigne(const QString &id)
{
    if (id == QLatin1String("0")) {
        m_group.Clear();
    } else {
        m_group.LoadById(id.toLongLong());
    }
    ObjectToPanel(detailPanel(), m_group);
    m_numgrp->setText(QString::fromStdString(m_group.GRP_ID()));
    fillGrid(m_listeContacts, memberListSql(id));
    // A new group has no members yet, whatever row is current.
    const QString count
        = id == QLatin1String("0") ? QStringLiteral("0") : grid()->Cells(3, grid()->Row());
    m_lblNbreContacts->setText(count + LanguageTable::current(LanguageTable::ContactPlural));
    // `tlb2` may be null, hence the test.
    if (tlb2())
        tlb2()->setEnabled(true);
}

void TFListGroup::clearDetail()
{
    IListForm::clearDetail();
    m_numgrp->clear();
    m_listeContacts->ClearRows();
}

void TFListGroup::NouveauGroupe()
{
    DetailLigne(QStringLiteral("0"));
    EnableModif(true);
    m_edt1->setFocus();
}

void TFListGroup::ModifierGroupe()
{
    // Does nothing when the current row has no id, e.g. on an empty grid.
    if (!idOfRow(grid()->Row()).isEmpty()) {
        EnableModif(true);
        m_edt1->setFocus();
    }
}

void TFListGroup::SupprimerGroupe()
{
    // Soft delete: the row stays in GROUPS with grp_obsolete = 1 and reappears, in red, only when
    // "Afficher obsolètes" is checked. Ids are rebuilt with `toLongLong` before they enter the
    // statement.
    deleteSelection([](const QString &id) {
        return QStringLiteral("update groups set grp_obsolete = 1 where grp_id = ")
            + QString::number(id.toLongLong());
    });
}

void TFListGroup::btnvaliderrClick()
{
    PanelToObject(detailPanel(), m_group);
    IRecordSet rs;
    rs.SaveObject(m_group);
    mEncoursClick();
    EnableModif(false);
    grid()->SetRow(currentRow());
    ggroupsClick();
}

void TFListGroup::btnjClick()
{
    // Only ends editing; `m_group` and the panel are not reloaded here.
    EnableModif(false);
}

void TFListGroup::btnExportClick()
{
    exportGrid(LanguageTable::current(LanguageTable::PrefixGroups));
}

// The column argument is ignored, so every cell of an obsolete row is red. The default `QColor`
// returned otherwise is invalid, leaving the normal colour.
QColor TFListGroup::ggroupsGetCellColor(int, int row) const
{
    if (grid()->Cells(5, row) == QLatin1String("1"))
        return QColor(Qt::red);
    return {};
}

} // namespace quorvel
