/*
 * Runs the country dialing-code list window. The zone, country and code filters build a SELECT on
 * indicatif, and the detail panel edits one record, including a picture file previewed from the
 * Codes folder under the program folder. Saving strips the picture path down to the bare file
 * name, saves the record, and, when it is flagged as default, clears the default flag on every
 * other row. Deleting removes rows from the table outright. Refresh, new, modify and cancel follow
 * the same list-form pattern as the group window.
 */
#include "client_contacts/TFListIndicatifs.h"

#include "client_common/ClientGlobals.h"
#include "client_ui/IAdvGrid.h"
#include "client_ui/IFileEdit.h"
#include "client_ui/SqlUtils.h"
#include "client_ui/TagBinding.h"

#include "client_data/IRecordSet.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QImageReader>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvel {

namespace {

// The bare file name, whichever separator the operator's folder used.
QString bareFileName(const QString &path)
{
    // lastIndexOf returns -1 when a separator is absent, so "C:\flags/fr.png" cuts at the '/' and
    // gives "fr.png", while a name with neither separator gives -1 + 1 = 0 and is returned whole.
    const qsizetype cut
        = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

} // namespace

TFListIndicatifs::TFListIndicatifs(QWidget *parent)
    : IListForm(parent, true)
{
    setObjectName(QStringLiteral("FListIndicatifs"));

    m_btn1 = addCommand(
        QStringLiteral("btn1"), QStringLiteral("list-add"), [this] { Nouveauindicatif(); });
    m_btn2 = addCommand(
        QStringLiteral("btn2"), QStringLiteral("document-edit"), [this] { Modifierindicatif(); });
    m_btn3 = addCommand(
        QStringLiteral("btn3"), QStringLiteral("edit-delete"), [this] { Supprimerindicatif(); });
    m_btn5 = addCommand(
        QStringLiteral("btn5"), QStringLiteral("x-office-spreadsheet"),
        [this] { btnExportClick(); }, true);

    m_srcZone = addFilterEdit(QStringLiteral("src_zone"));
    m_srcPays = addFilterEdit(QStringLiteral("src_pays"));
    m_srcIndicatif = addFilterEdit(QStringLiteral("src_indicatif"), 80);

    grid()->setObjectName(QStringLiteral("gindicatif"));

    m_btn6 = addDetailCommand(
        QStringLiteral("btn6"), QStringLiteral("dialog-ok"), [this] { btnvaliderClick(); });
    m_btnannuler = addDetailCommand(QStringLiteral("btnBtnannuler"),
        QStringLiteral("dialog-cancel"), [this] { BtnannulerClick(); });

    // A tag of 0 means no binding, so the panel fill leaves that edit alone.
    auto edit = [this](const char *name, int tag, QLabel *&label) {
        auto *e = new QLineEdit(detailPanel());
        e->setObjectName(QLatin1String(name));
        if (tag)
            TagBinding::setTag(e, tag);
        label = addDetailField(QLatin1String(name) + QStringLiteral("_label"), e);
        return e;
    };
    m_edit1 = edit("Edit1", 0, m_edit1Label);
    // Edit1 has no tag and shows the internal id, which `DetailLigne` writes directly.
    m_edit1->setReadOnly(true);
    m_edit2 = edit("Edit2", 1, m_edit2Label);
    m_edit3 = edit("Edit3", 2, m_edit3Label);
    m_edit4 = edit("Edit4", 3, m_edit4Label);
    m_edit5 = edit("Edit5", 7, m_edit5Label);
    // Accepts 0 to 99 for the number of digits.
    m_edit5->setValidator(new QIntValidator(0, 99, m_edit5));
    m_chk2 = new QCheckBox(detailPanel());
    m_chk2->setObjectName(QStringLiteral("chk2"));
    TagBinding::setTag(m_chk2, 5);
    addDetailField(QString(), m_chk2);
    m_chk1 = new QCheckBox(detailPanel());
    m_chk1->setObjectName(QStringLiteral("chk1"));
    TagBinding::setTag(m_chk1, 6);
    addDetailField(QString(), m_chk1);
    m_sfile = new IFileEdit(detailPanel());
    m_sfile->setObjectName(QStringLiteral("sfile"));
    TagBinding::setTag(m_sfile, 4);
    m_sfileLabel = addDetailField(QStringLiteral("sfile_label"), m_sfile);
    // Preview shown only while a file name is set; it is fixed at 96x64 with the picture scaled to
    // fit.
    m_img1 = new QLabel(detailPanel());
    m_img1->setObjectName(QStringLiteral("img1"));
    m_img1->setScaledContents(true);
    m_img1->setFixedSize(96, 64);
    m_img1->hide();
    detailLayout()->addWidget(m_img1);
    detailLayout()->addStretch(1);
    connect(m_sfile, &IFileEdit::fileNameChanged, this, [this] { sfileChange(); });

    retranslateUi();
}

void TFListIndicatifs::retranslateUi()
{
    IListForm::retranslateUi();
    setCaptions(
        QCoreApplication::translate("quorvel::TFListIndicatifs", "Gestion des Indicatifs de pays"),
        QCoreApplication::translate("quorvel::TFListIndicatifs", " Gestion des Indicatifs"));
    setCommandText(m_btn1, tr("Ajouter"), tr("Ajouter"));
    setCommandText(m_btn2, tr("modifier"), tr("modifier"));
    setCommandText(m_btn3, tr("Supprimer"), tr("Supprimer"));
    setCommandText(m_btn5, tr("Exporter"), tr("Export Excel"));
    setCommandText(m_btn6, QString(), tr("Valider"));
    setCommandText(m_btnannuler, QString(), tr("Annuler"));
    setFieldText(m_srcZone, tr("Zone"));
    setFieldText(m_srcPays, tr("Pays"));
    setFieldText(m_srcIndicatif, tr("Indicatif"));
    grid()->setColumnHeaders({ tr("Id"), tr("Zone"), tr("Pays"), tr("Indicatif"),
        tr("Nombre de chiffres"), tr("Utilisé") });
    setFieldText(m_edit1Label, m_edit1, tr("N° Interne"));
    setFieldText(m_edit2Label, m_edit2, tr("Indicatif :"));
    setFieldText(m_edit3Label, m_edit3, tr("Zone :"));
    setFieldText(m_edit4Label, m_edit4, tr("Pays :"));
    setFieldText(m_edit5Label, m_edit5, tr("Nombre de Chiffres :"));
    m_chk2->setText(tr("Utiliser cet Indicatif"));
    m_chk1->setText(tr("Définir comme Indicatif par défaut"));
    setFieldText(m_sfileLabel, m_sfile, tr("Image :"));
    m_sfile->setFilter(tr("Images (*.bmp *.png *.jpg *.gif);;Tous les fichiers (*)"));
}

void TFListIndicatifs::FormCreate()
{
    IListForm::FormCreate();
    setCurrentRow(1);
    m_indicatif.Clear();
}

void TFListIndicatifs::FormActivate()
{
    IListForm::FormActivate();
    // The first time the window shows, its list is filled without waiting for F5.
    if (lastSql().isEmpty() && !editMode())
        pgCommandesChange();
    EnableModif(false);
    m_srcIndicatif->setFocus();
}

QString TFListIndicatifs::flagFolder()
{
    return QDir(ClientGlobals::instance().programFolder).filePath(QStringLiteral("Codes"));
}

void TFListIndicatifs::mEncoursClick()
{
    QString sql = QStringLiteral("SELECT ind_id, ind_zone, ind_pays, ind_indicatif, "
                                 "ind_nbre_chif_tel, ind_used  from indicatif WHERE ind_id > 0");
    sql += filterClause(QStringLiteral(" AND ind_zone like "), m_srcZone->text());
    sql += filterClause(QStringLiteral(" AND ind_pays like "), m_srcPays->text(), true);
    sql += filterClause(QStringLiteral(" AND ind_indicatif like "), m_srcIndicatif->text(), true);
    fillGrid(sql);
    gindicatifClick();
    restoreCurrentRow();
    // The language table has the plural word only.
    showCount(LanguageTable::CountryCodes, LanguageTable::CountryCodes);
    FormActivate();
}

void TFListIndicatifs::Rafraichirindicatif()
{
    pgCommandesChange();
}

void TFListIndicatifs::gindicatifClick()
{
    gridClick();
}

void TFListIndicatifs::gindicatifDblClick()
{
    gridDblClick();
}

void TFListIndicatifs::DetailLigne(const QString &id)
{
    if (id == QLatin1String("0"))
        m_indicatif.Clear();
    else
        m_indicatif.LoadById(id.toLongLong());
    ObjectToPanel(detailPanel(), m_indicatif);
    m_edit1->setText(QString::fromStdString(m_indicatif.IND_ID()));
    if (tlb2())
        tlb2()->setEnabled(true);
}

void TFListIndicatifs::sfileChange()
{
    // The picture is looked up by bare name in `flagFolder()`, not at the chosen path. So a file
    // picked elsewhere previews only if a file of that name exists in Codes.
    const QString name = bareFileName(m_sfile->FileName());
    if (name.isEmpty()) {
        m_img1->hide();
        return;
    }
    m_img1->show();
    QImageReader reader(QDir(flagFolder()).filePath(name));
    const QImage image = reader.read();
    // A missing or unreadable picture leaves the previous one.
    if (!image.isNull())
        m_img1->setPixmap(QPixmap::fromImage(image));
}

void TFListIndicatifs::Nouveauindicatif()
{
    DetailLigne(QStringLiteral("0"));
    EnableModif(true);
    m_edit2->setFocus();
}

void TFListIndicatifs::Modifierindicatif()
{
    if (!idOfRow(grid()->Row()).isEmpty()) {
        EnableModif(true);
        m_edit2->setFocus();
    }
}

void TFListIndicatifs::Supprimerindicatif()
{
    // Unlike groups, dial codes are deleted from the table, and the id is rebuilt with
    // `toLongLong` before use.
    deleteSelection([](const QString &id) {
        return QStringLiteral("delete from indicatif where ind_id = ")
            + QString::number(id.toLongLong());
    });
}

void TFListIndicatifs::btnvaliderClick()
{
    // Reduced to the bare name before `PanelToObject`, so only the name is stored.
    m_sfile->SetFileName(bareFileName(m_sfile->FileName()));
    PanelToObject(detailPanel(), m_indicatif);
    IRecordSet rs;
    rs.SaveObject(m_indicatif);
    // One default country for every reader: the new default takes the mark from the others.
    if (m_indicatif.IND_DEF() == "1") {
        ExecSql(QStringLiteral("update indicatif set ind_def = 0 where ind_def <> 0 and ind_id <> ")
            + QString::fromStdString(m_indicatif.IND_ID()));
    }
    // Re-running the list shows the saved values and the cleared default flags; the stored row is
    // then reselected and its detail reloaded.
    mEncoursClick();
    EnableModif(false);
    grid()->SetRow(currentRow());
    gindicatifClick();
}

void TFListIndicatifs::BtnannulerClick()
{
    EnableModif(false);
}

void TFListIndicatifs::btnExportClick()
{
    // The export uses the country-code prefix from the language table.
    exportGrid(LanguageTable::current(LanguageTable::PrefixCountryCodes));
}

} // namespace quorvel
