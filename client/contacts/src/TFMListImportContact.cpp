/*
 * A form that loads a workbook sheet into a grid and imports its rows as contacts. The operator
 * picks a file, and btnNouveauClick reads it through WorkbookReader and lays it out with
 * showSheet. Fields are then moved from m_columns into m_structure. The order of m_structure names
 * the grid columns and fills m_columnFields, which both RafraichirGrid and showSheet rebuild.
 * btnvaliderClick maps those names onto m_contact's columns, builds contacts in blocks and hands
 * each block to saveBlock. RemiseAZero then puts the form back to its starting state.
 */
#include "client_contacts/TFMListImportContact.h"

#include "client_common/TCaptionPanel.h"
#include "client_ui/IAdvGrid.h"
#include "client_ui/ICLComboBox.h"
#include "client_ui/IFileEdit.h"
#include "client_ui/IListBox.h"
#include "client_ui/StatusText.h"
#include "dialogs/Dialogs.h"
#include "workbook/WorkbookError.h"
#include "workbook/WorkbookReader.h"

#include "client_data/IRecordSet.h"
#include "client_data/TextValue.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <string_view>

namespace quorvel {

namespace {

// RafraichirGrid and showSheet give every grid column this width.
constexpr int ColumnWidth = 100;

// Each click runs the handler inside IForm::guard, the same wrapping the list and combo
// connections in the constructor use; the lambda holds its own copy of the handler.
QToolButton *toolButton(QWidget *parent, const QString &name, QStyle::StandardPixmap icon,
    const std::function<void()> &handler)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setIconSize(QSize(24, 24));
    b->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(b, &QToolButton::clicked, b, [handler] { IForm::guard(handler); });
    return b;
}

// The buttons show only icons, so the hint serves as both tooltip and accessible name.
void setHint(QToolButton *button, const QString &hint)
{
    button->setToolTip(hint);
    button->setAccessibleName(hint);
}

// The accessible name is the label text without a trailing colon, so "Fichier :" gives "Fichier".
void setLabel(QLabel *label, QWidget *control, const QString &text)
{
    label->setText(text);
    QString name = text.trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name = name.chopped(1).trimmed();
    control->setAccessibleName(name);
}

// TFMListImportContact::Numerovalide on a cell's UTF-8, in place: ASCII numbers (all real ones)
// directly, anything else through the QString version so both agree on every blank.
void numerovalideUtf8(std::string &number, int digits)
{
    // Zero or negative digits empty the number, as Numerovalide returns an empty string for them.
    if (digits <= 0) {
        number.clear();
        return;
    }
    const bool ascii
        = std::all_of(number.begin(), number.end(), [](char c) { return (unsigned char)c < 0x80; });
    if (!ascii) {
        number = TFMListImportContact::Numerovalide(QString::fromStdString(number), digits)
                     .toStdString();
        return;
    }
    // Removes spaces and the control characters tab to carriage return, the ASCII blanks
    // QChar::isSpace also accepts.
    number.erase(std::remove_if(number.begin(), number.end(),
                     [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }),
        number.end());
    // Keeps only the last digits characters: "06 12 34 56 78" with 9 digits becomes "0612345678",
    // then "612345678".
    if (number.size() > std::size_t(digits))
        number.erase(0, number.size() - std::size_t(digits));
}

} // namespace

// Each pair is a contact column name and the label row shown for it. InitialiserListe fills
// m_columns in this order, and btnvaliderClick maps only names found here.
const QList<QPair<QString, LanguageTable::Row>> &TFMListImportContact::importFields()
{
    // This function-local static is built on the first call and shared by all later ones.
    static const QList<QPair<QString, LanguageTable::Row>> fields = {
        { QStringLiteral("ctc_nom"), LanguageTable::FieldSurname },
        { QStringLiteral("ctc_prenom"), LanguageTable::FieldFirstName },
        { QStringLiteral("ctc_date_naissance"), LanguageTable::FieldBirthDate },
        { QStringLiteral("ctc_adr1"), LanguageTable::FieldAddress1 },
        { QStringLiteral("ctc_adr2"), LanguageTable::FieldAddress2 },
        { QStringLiteral("ctc_cp"), LanguageTable::FieldPostalCode },
        { QStringLiteral("ctc_ville"), LanguageTable::FieldCity },
        { QStringLiteral("ctc_tel"), LanguageTable::FieldPhone },
        { QStringLiteral("ctc_email"), LanguageTable::FieldEmail },
        { QStringLiteral("ctc_fonction"), LanguageTable::FieldFunction },
    };
    return fields;
}

// The widgets are owned by their Qt parents. Row 0 of the grid layout holds the file and btn5, row
// 1 the groups, and rows 2–3 the two field lists with the arrow buttons between them. The
// constructor ends with RafraichirGrid, so the grid has one blank column before any file is read.
TFMListImportContact::TFMListImportContact(QWidget *parent)
    : IForm(parent)
    , m_caption(new TCaptionPanel({}, this))
{
    setObjectName(QStringLiteral("FMListImportContact"));

    m_top = new QWidget(this);
    m_top->setObjectName(QStringLiteral("Panel1"));
    auto *form = new QGridLayout(m_top);
    form->setContentsMargins(8, 8, 8, 4);

    m_sfileLabel = new QLabel(m_top);
    m_sfileLabel->setObjectName(QStringLiteral("sfile_label"));
    m_sfile = new IFileEdit(m_top);
    m_sfile->setObjectName(QStringLiteral("sfile"));
    m_sfileLabel->setBuddy(m_sfile->lineEdit());
    m_btn5 = toolButton(
        m_top, QStringLiteral("btn5"), QStyle::SP_DialogApplyButton, [this] { btnNouveauClick(); });
    // sfileChange enables btn5 once the file name is not blank.
    m_btn5->setEnabled(false);
    form->addWidget(m_sfileLabel, 0, 0);
    form->addWidget(m_sfile, 0, 1, 1, 3);
    form->addWidget(m_btn5, 0, 4);

    m_groupesLabel = new QLabel(m_top);
    m_groupesLabel->setObjectName(QStringLiteral("src_groupes_label"));
    m_srcGroupes = new ICLComboBox(m_top);
    m_srcGroupes->setObjectName(QStringLiteral("src_groupes"));
    m_groupesLabel->setBuddy(m_srcGroupes);
    form->addWidget(m_groupesLabel, 1, 0);
    form->addWidget(m_srcGroupes, 1, 1, 1, 3);

    m_columnsLabel = new QLabel(m_top);
    m_columnsLabel->setObjectName(QStringLiteral("columns_label"));
    m_columns = new IListBox(m_top);
    m_columns->setObjectName(QStringLiteral("columns"));
    m_columnsLabel->setBuddy(m_columns);
    m_structureLabel = new QLabel(m_top);
    m_structureLabel->setObjectName(QStringLiteral("structure_label"));
    m_structure = new IListBox(m_top);
    m_structure->setObjectName(QStringLiteral("structure"));
    m_structureLabel->setBuddy(m_structure);
    m_ajouter = toolButton(
        m_top, QStringLiteral("Ajouter"), QStyle::SP_ArrowRight, [this] { btn1Click(); });
    m_supprimer = toolButton(
        m_top, QStringLiteral("Supprimer"), QStyle::SP_ArrowLeft, [this] { btn2Click(); });
    auto *moves = new QVBoxLayout;
    moves->addStretch(1);
    moves->addWidget(m_ajouter);
    moves->addWidget(m_supprimer);
    moves->addStretch(1);
    form->addWidget(m_columnsLabel, 2, 1);
    form->addWidget(m_structureLabel, 2, 3);
    form->addWidget(m_columns, 3, 1);
    form->addLayout(moves, 3, 2);
    form->addWidget(m_structure, 3, 3);
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);
    m_columns->setMaximumHeight(160);
    m_structure->setMaximumHeight(160);

    m_gcontacts = new IAdvGrid(this);
    m_gcontacts->setObjectName(QStringLiteral("gcontacts"));

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tlb1"));
    m_btn1 = toolButton(
        bar, QStringLiteral("btn1"), QStyle::SP_DialogApplyButton, [this] { btnvaliderClick(); });
    m_btn2 = toolButton(
        bar, QStringLiteral("btn2"), QStyle::SP_DialogCancelButton, [this] { BtnannulerClick(); });
    bar->addWidget(m_btn1);
    bar->addWidget(m_btn2);
    m_progression = new QProgressBar(this);
    m_progression->setObjectName(QStringLiteral("progression"));
    m_progression->hide();
    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(4, 2, 4, 2);
    bottom->addWidget(bar);
    bottom->addWidget(m_progression, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_caption);
    layout->addWidget(m_top);
    layout->addWidget(m_gcontacts, 1);
    layout->addLayout(bottom);

    // The file-name signal calls sfileChange directly. The combo and list signals go through
    // guard, and a double click moves an item just as the arrow buttons do.
    connect(m_sfile, &IFileEdit::fileNameChanged, this, [this] { sfileChange(); });
    connect(m_srcGroupes, &ICLComboBox::clickCheckBox, this,
        [this] { guard([this] { src_groupesClickCheckBox(); }); });
    connect(
        m_columns, &IListBox::itemDoubleClicked, this, [this] { guard([this] { btn1Click(); }); });
    connect(m_structure, &IListBox::itemDoubleClicked, this,
        [this] { guard([this] { btn2Click(); }); });

    retranslateUi();
    RafraichirGrid();
}

// Runs from the constructor and again on every LanguageChange, so all texts, hints and accessible
// names follow the current translation.
void TFMListImportContact::retranslateUi()
{
    setWindowTitle(
        QCoreApplication::translate("quorvel::TFMListImportContact", "Import de contacts"));
    m_caption->setText(
        QCoreApplication::translate("quorvel::TFMListImportContact", " Import de contacts"));
    setLabel(m_sfileLabel, m_sfile, tr("Fichier :"));
    // The inner line edit gets the same accessible name that setLabel gave the file edit.
    m_sfile->lineEdit()->setAccessibleName(m_sfile->accessibleName());
    m_sfile->setFilter(tr("Classeurs (*.xlsx *.xls *.csv)"));
    // The file dialog title is the label without its colon, so "Fichier :" becomes "Fichier".
    m_sfile->setDialogCaption(tr("Fichier :").remove(QLatin1Char(':')).trimmed());
    setLabel(m_groupesLabel, m_srcGroupes, tr("Groupes :"));
    setLabel(m_columnsLabel, m_columns, tr("Champs"));
    setLabel(m_structureLabel, m_structure, tr("Structure"));
    setHint(m_ajouter, tr("Ajouter"));
    setHint(m_supprimer, tr("Supprimer"));
    setHint(m_btn5, tr("Valider"));
    setHint(m_btn1, tr("Valider"));
    setHint(m_btn2, tr("Anuuler"));
}

void TFMListImportContact::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    IForm::changeEvent(event);
}

// Clears m_contact, whose column names btnvaliderClick matches against m_columnFields, then fills
// the field list and the groups.
void TFMListImportContact::FormCreate()
{
    IForm::FormCreate();
    m_contact.Clear();
    InitialiserListe();
    RempliCombo();
    RafraichirControls();
}

// Each activation refills the field list and the groups, and RempliCombo keeps the checked groups.
void TFMListImportContact::FormActivate()
{
    IForm::FormActivate();
    InitialiserListe();
    RempliCombo();
    RafraichirControls();
}

void TFMListImportContact::FormClose(CloseAction &action)
{
    IForm::FormClose(action);
}

// Repopulates m_columns with every field from importFields, each field's id being its contact
// column name.
void TFMListImportContact::InitialiserListe()
{
    m_columns->ClearItems();
    for (const auto &field : importFields())
        m_columns->AddItem(LanguageTable::current(field.second), field.first);
    RafraichirControls();
}

// The "-1" item goes in after the SQL rows. CheckIds then restores the earlier checks, and
// applyNoneRule is applied to the result.
void TFMListImportContact::RempliCombo()
{
    // A refill keeps what the operator had checked.
    const QString checked = m_srcGroupes->CheckedIds();
    m_srcGroupes->FillFromSql(QStringLiteral(
        "select grp_id, grp_nom from groups where grp_obsolete = 0 order by grp_nom "));
    m_srcGroupes->AddItem(LanguageTable::current(LanguageTable::NoGroup), QStringLiteral("-1"));
    m_srcGroupes->CheckIds(checked);
    src_groupesClickCheckBox();
}

void TFMListImportContact::src_groupesClickCheckBox()
{
    m_srcGroupes->applyNoneRule();
}

void TFMListImportContact::btn1Click()
{
    AjouterColonne();
}

void TFMListImportContact::btn2Click()
{
    SupprimerColonne();
}

// Acts only when the current row is also selected. The item's text and id move to the end of
// m_structure, so the order in which fields are added becomes the grid's column order.
void TFMListImportContact::AjouterColonne()
{
    const int row = m_columns->currentRow();
    if (row < 0 || !m_columns->item(row) || !m_columns->item(row)->isSelected())
        return;
    m_structure->AddItem(m_columns->item(row)->text(), m_columns->IdItems().at(row));
    m_columns->DeleteItem(row);
    RafraichirColonnes();
}

// The removed field goes to the end of m_columns, not back to its first place.
void TFMListImportContact::SupprimerColonne()
{
    const int row = m_structure->currentRow();
    if (row < 0 || !m_structure->item(row) || !m_structure->item(row)->isSelected())
        return;
    m_columns->AddItem(m_structure->item(row)->text(), m_structure->IdItems().at(row));
    m_structure->DeleteItem(row);
    RafraichirColonnes();
}

// After a move, the arrow buttons and the grid headers follow the new lists.
void TFMListImportContact::RafraichirColonnes()
{
    m_columns->update();
    m_structure->update();
    RafraichirControls();
    RafraichirGrid();
}

// An arrow is enabled only while its source list has items.
void TFMListImportContact::RafraichirControls()
{
    m_supprimer->setEnabled(m_structure->count() > 0);
    m_ajouter->setEnabled(m_columns->count() > 0);
}

// Rebuilds m_columnFields in m_structure order. With an empty structure one blank header is still
// set, so the grid always has at least one column.
void TFMListImportContact::RafraichirGrid()
{
    m_columnFields.clear();
    QStringList headers;
    for (int i = 0; i < m_structure->count(); ++i) {
        headers << m_structure->item(i)->text();
        m_columnFields << m_structure->IdItems().at(i);
    }
    if (headers.isEmpty())
        headers << QString();
    m_gcontacts->setColumnHeaders(headers);
    for (int c = 0; c < headers.size(); ++c)
        m_gcontacts->setColumnWidth(c, ColumnWidth);
}

// A name made only of blanks counts as empty.
void TFMListImportContact::sfileChange()
{
    m_btn5->setEnabled(!m_sfile->FileName().trimmed().isEmpty());
}

// The override cursor is restored on both paths before any dialog opens, and a read failure leaves
// the file name as it is.
void TFMListImportContact::btnNouveauClick()
{
    const QString path = m_sfile->FileName().trimmed();
    if (path.isEmpty())
        return;
    // A WorkbookError thrown by read or showSheet skips the row count and leaves through the
    // catch.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int rows = 0;
    try {
        const WorkbookSheet sheet = WorkbookReader::read(path);
        showSheet(sheet);
        rows = sheet.rowCount();
        QApplication::restoreOverrideCursor();
    } catch (const WorkbookError &e) {
        QApplication::restoreOverrideCursor();
        // Nothing of a refused workbook stays in the grid, so nothing of it can be imported.
        RafraichirGrid();
        Dialogs::showError(e.message());
        return;
    }
    // The rows of the sheet: an empty sheet leaves the grid's empty row, which is no contact.
    SetStatusText(QString::number(rows) + LanguageTable::current(LanguageTable::ContactPlural));
}

// Example: with 2 structure fields and a 5-column sheet, the grid gets 5 headers, the last 3
// blank, while m_columnFields keeps 2 names.
void TFMListImportContact::showSheet(const WorkbookSheet &sheet)
{
    // The grid takes as many columns as the sheet's used range; those beyond the structure
    // carry no field and are not imported.
    QStringList headers;
    m_columnFields.clear();
    for (int i = 0; i < m_structure->count(); ++i) {
        headers << m_structure->item(i)->text();
        m_columnFields << m_structure->IdItems().at(i);
    }
    while (headers.size() < sheet.columnCount())
        headers << QString();
    if (headers.isEmpty())
        headers << QString();
    m_gcontacts->setColumnHeaders(headers);
    for (int c = 0; c < headers.size(); ++c)
        m_gcontacts->setColumnWidth(c, ColumnWidth);
    // An empty sheet still resets the headers but adds no rows.
    if (sheet.rowCount() == 0)
        return;
    // Cells are appended row by row, left to right, as UTF-8; beginFill is told the row count
    // first.
    IAdvGridModel *model = m_gcontacts->gridModel();
    model->beginFill(std::size_t(sheet.rowCount()));
    for (int r = 0; r < sheet.rowCount(); ++r) {
        model->appendRow();
        for (int c = 0; c < sheet.columnCount(); ++c) {
            const QByteArray utf8 = sheet.cell(r, c).toUtf8();
            model->appendCell(std::string_view(utf8.constData(), std::size_t(utf8.size())));
        }
    }
    model->endFill();
}

// Drops every character QChar::isSpace accepts, then keeps the rightmost digits characters.
// Shorter text comes back whole, so "12 34" with 9 digits gives "1234".
QString TFMListImportContact::Numerovalide(const QString &number, int digits)
{
    if (digits <= 0)
        return {};
    QString text;
    text.reserve(number.size());
    for (QChar c : number)
        if (!c.isSpace())
            text += c;
    text = text.trimmed();
    return text.size() <= digits ? text : text.right(digits);
}

// Tries the integer, float or date conversion for each non-empty value according to its column
// kind 'I', 'F' or 'D', and discards the result. Any std::exception makes the contact unsaveable,
// and other kinds are never checked.
bool TFMListImportContact::saveable(const IObject &object)
{
    // The conversions a save makes: a value that fails here would fail the whole block.
    try {
        for (int i = 0; i < object.columnCount(); ++i) {
            const std::string &v = object.GetValue(i);
            if (v.empty())
                continue;
            switch (object.ColumnKind(i)) {
            case 'I':
                TextValue::toInteger(v);
                break;
            case 'F':
                TextValue::toFloat(v);
                break;
            case 'D':
                TextValue::toDateTime(v);
                break;
            default:
                break;
            }
        }
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

// The object pointers point into block, so block must not be resized while this runs. The return
// value is how many of the first count contacts were saved, and the caller counts the rest as
// skipped.
int TFMListImportContact::saveBlock(std::vector<ICONTACT> &block, std::size_t count)
{
    if (count == 0)
        return 0;
    std::vector<IObject *> objects;
    objects.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        objects.push_back(&block[i]);
    IRecordSet rs;
    try {
        rs.insertObjects(objects);
        return int(count);
    } catch (const std::exception &) {
        // One row the server refuses (a text too long for its column, say) fails its whole
        // block: save that block row by row, keeping the ids it already has, and skip the rows
        // that still fail.
    }
    // Example: a block of 50 that fails as a whole, with one row still failing alone, returns 49.
    int saved = 0;
    for (std::size_t i = 0; i < count; ++i) {
        ICONTACT &c = block[i];
        try {
            IRecordSet one;
            // The choice rests on CTC_ID: "0", which btnvaliderClick gives every new contact, goes
            // through SaveObject, and any other id goes through SaveObjectIns.
            if (c.CTC_ID() == "0")
                one.SaveObject(c);
            else
                one.SaveObjectIns(c);
            ++saved;
        } catch (const std::exception &) { }
    }
    return saved;
}

void TFMListImportContact::btnvaliderClick()
{
    // processEvents in the row loop can deliver a second click, and this flag turns that click
    // away.
    if (m_importing)
        return;
    m_importing = true;
    m_top->setEnabled(false);
    m_btn1->setEnabled(false);
    m_btn2->setEnabled(false);
    // Its destructor runs on every exit from this method, including exceptions from the record
    // sets, so the controls come back and the progress bar hides.
    struct Restore
    {
        TFMListImportContact *w;
        ~Restore()
        {
            w->m_importing = false;
            w->m_top->setEnabled(true);
            w->m_btn1->setEnabled(true);
            w->m_btn2->setEnabled(true);
            w->m_progression->hide();
        }
    } restore { this };

    // 1. The groups every contact joins ("Aucun" alone gives "-1").
    const std::string groups = m_srcGroupes->CheckedIds().toStdString();

    // 2. The default country and its digit count.
    std::string countryId;
    // It stays at -1 when there is no default country or the lookup throws; numerovalideUtf8 then
    // empties every value in contact column 9.
    int digits = -1;
    {
        IRecordSet rs;
        rs.setSql("select ind_id from indicatif where IND_DEF = 1 limit 1");
        rs.open();
        if (!rs.eof())
            countryId = rs.fieldAsString(0);
        rs.close();
    }
    try {
        if (!countryId.empty()) {
            IRecordSet rs;
            rs.setSql("select IND_NBRE_CHIF_TEL  from indicatif where ind_id = "
                + std::to_string(TextValue::toInteger(countryId)));
            rs.open();
            if (!rs.eof())
                digits = int(rs.fieldAsInteger(0));
        }
    } catch (const std::exception &) {
        digits = -1;
    }

    // 3. The progress bar.
    const int rows = m_gcontacts->RowCount();
    m_progression->setMinimum(0);
    m_progression->setMaximum(rows);
    m_progression->setValue(0);
    m_progression->show();

    // 4. The rows, in blocks.
    std::vector<int> fieldColumn(m_columnFields.size(), -1);
    for (int c = 0; c < m_columnFields.size(); ++c) {
        for (int i = 0; i < m_contact.columnCount(); ++i) {
            if (QString::fromStdString(m_contact.ColumnName(i))
                    .compare(m_columnFields[c], Qt::CaseInsensitive)
                == 0) {
                const bool importable = std::any_of(importFields().begin(), importFields().end(),
                    [&](const auto &f) { return f.first == m_columnFields[c]; });
                if (importable)
                    fieldColumn[std::size_t(c)] = i;
            }
        }
    }
    // Values for contact column 9 go through numerovalideUtf8 before SetValue.
    const int telColumn = 9;
    // Grid columns past the structure have no field and are never read into a contact.
    const int columns = std::min(int(fieldColumn.size()), m_gcontacts->ColCount());
    int saved = 0;
    int skipped = 0;
    int done = 0;
    // The block's contacts are made once and refilled for each block, so their texts keep
    // their storage; the cells come from the grid as UTF-8, as the contacts hold them.
    std::vector<ICONTACT> block(std::size_t(std::min(BlockSize, std::max(rows - 1, 1))));
    std::size_t used = 0;
    IAdvGridModel *model = m_gcontacts->gridModel();
    const int gridColumns = m_gcontacts->ColCount();
    // One string per grid column, reused for every row so cellUtf8 refills it in place.
    std::vector<std::string> cells(std::size_t(std::max(gridColumns, 0)));
    for (int r = 1; r < rows; ++r) {
        bool any = false;
        for (int c = 0; c < gridColumns; ++c) {
            model->cellUtf8(c, r - 1, cells[std::size_t(c)]);
            any = any || !cells[std::size_t(c)].empty();
        }
        // A row whose cells are all empty makes no contact and is not counted as skipped, but it
        // still counts toward done.
        if (any) {
            ICONTACT &contact = block[used];
            contact.Clear();
            contact.setCTC_ID("0");
            contact.setCTC_OBSOLETE("0");
            for (int c = 0; c < columns; ++c) {
                const int field = fieldColumn[std::size_t(c)];
                if (field < 0)
                    continue;
                if (field == telColumn)
                    numerovalideUtf8(cells[std::size_t(c)], digits);
                contact.SetValue(field, cells[std::size_t(c)]);
            }
            // Every contact gets the default country id and the same group ids, even when
            // countryId is empty.
            contact.setCTC_OPERATEUR_ID(countryId);
            contact.setCTC_GROUPS_ID(groups);
            // An unsaveable contact leaves used unchanged, so the next row reuses and clears its
            // slot.
            if (saveable(contact))
                ++used;
            else
                ++skipped;
        }
        ++done;
        // A block is flushed when it is full, every BlockSize grid rows, or at the last row.
        // Example: rows = 4 with a larger BlockSize gives 3 slots, flushed once at r = 3 with done
        // = 3.
        if (used >= block.size() || done % BlockSize == 0 || r == rows - 1) {
            const int ok = saveBlock(block, used);
            saved += ok;
            skipped += int(used) - ok;
            used = 0;
            m_progression->setValue(done);
            QCoreApplication::processEvents();
        }
    }

    // 5. The outcome.
    m_lastSaved = saved;
    m_lastSkipped = skipped;
    QString text = QString::number(saved) + LanguageTable::current(LanguageTable::ContactsCreated);
    if (skipped > 0)
        text += QLatin1Char('\n') + tr("%1 ligne(s) non importée(s)").arg(skipped);
    Dialogs::information(this, Dialogs::applicationCaption(), text);
    SetStatusText(QString::number(saved) + LanguageTable::current(LanguageTable::ContactPlural));

    // 6. A finished import leaves the window as new.
    RemiseAZero();
}

void TFMListImportContact::BtnannulerClick()
{
    RemiseAZero();
}

// The structure is cleared before RafraichirGrid, so the grid goes back to one blank column.
// ClearRows drops the data, InitialiserListe restores every field, and sfileChange disables btn5
// because the name is now empty.
void TFMListImportContact::RemiseAZero()
{
    m_structure->ClearItems();
    m_sfile->SetFileName(QString());
    RafraichirGrid();
    m_gcontacts->ClearRows();
    InitialiserListe();
    m_progression->hide();
    sfileChange();
}

} // namespace quorvel
