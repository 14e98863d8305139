/*
 * A base list screen with a caption and a command toolbar ending in a refresh button. Below come a
 * filter panel and a splitter holding the grid, plus an optional detail panel with its own
 * toolbar. Subclasses add commands, filter controls and detail fields. A refresh from the button
 * or Enter in a filter edit goes through pgCommandesChange to mEncoursClick. Clicking a grid row,
 * or moving to it with the keys, passes its id from column 0 to DetailLigne. A double click enters
 * edit mode, which enables the detail and disables the grid, commands and filters. Grid row 0 is
 * the header; data starts at row 1.
 */
#include "client_ui/IListForm.h"

#include "ExcelExport.h"
#include "client_common/ClientGlobals.h"
#include "client_common/TCaptionPanel.h"
#include "client_ui/DateUtils.h"
#include "client_ui/IAdvGrid.h"
#include "client_ui/SqlUtils.h"
#include "client_ui/StatusText.h"
#include "client_ui/TagBinding.h"
#include "dialogs/Dialogs.h"

#include <QDate>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvel {

namespace {

// The filter panel is 40 px tall. Controls sit at y 8 and labels 4 px lower.
constexpr int FilterPanelHeight = 40;
constexpr int FilterControlY = 8;

QToolBar *makeToolBar(const QString &name, QWidget *parent)
{
    auto *bar = new QToolBar(parent);
    bar->setObjectName(name);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(24, 24));
    return bar;
}

// The desktop theme's icon, or the style's own where the theme has none.
QIcon commandIcon(const QString &name, QWidget *widget)
{
    QIcon icon = QIcon::fromTheme(name);
    if (!icon.isNull())
        return icon;
    // Theme names are mapped to the style's own pixmaps. A name missing from this table gives a
    // null icon.
    static const QHash<QString, QStyle::StandardPixmap> fallback = {
        { QStringLiteral("list-add"), QStyle::SP_FileDialogNewFolder },
        { QStringLiteral("document-edit"), QStyle::SP_FileDialogDetailedView },
        { QStringLiteral("edit-delete"), QStyle::SP_TrashIcon },
        { QStringLiteral("view-refresh"), QStyle::SP_BrowserReload },
        { QStringLiteral("x-office-spreadsheet"), QStyle::SP_DialogSaveButton },
        { QStringLiteral("document-import"), QStyle::SP_ArrowDown },
        { QStringLiteral("document-open"), QStyle::SP_DirOpenIcon },
        { QStringLiteral("dialog-ok"), QStyle::SP_DialogApplyButton },
        { QStringLiteral("dialog-cancel"), QStyle::SP_DialogCancelButton },
        { QStringLiteral("media-playback-pause"), QStyle::SP_MediaPause },
        { QStringLiteral("media-playback-start"), QStyle::SP_MediaPlay },
        { QStringLiteral("process-stop"), QStyle::SP_BrowserStop },
        { QStringLiteral("mail-send"), QStyle::SP_ArrowRight },
    };
    const auto it = fallback.constFind(name);
    return it == fallback.constEnd() ? QIcon() : widget->style()->standardIcon(*it);
}

QToolButton *makeToolButton(QToolBar *bar, const QString &name, const QString &iconName,
    const std::function<void()> &handler, QAction *before)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(name);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIcon(commandIcon(iconName, button));
    // StrongFocus lets Tab reach the button as well as a click.
    button->setFocusPolicy(Qt::StrongFocus);
    // With an anchor action, the button is inserted before it; otherwise it is appended.
    if (before)
        bar->insertWidget(before, button);
    else
        bar->addWidget(button);
    // The click runs through IForm::guard, so an exception becomes an error dialog and stays
    // inside the handler.
    QObject::connect(button, &QToolButton::clicked, button, [handler] { IForm::guard(handler); });
    return button;
}

} // namespace

IListForm::IListForm(QWidget *parent, bool withDetail)
    : IForm(parent)
    , m_caption(new TCaptionPanel({}, this))
    , m_cmdPanel(new QWidget(this))
    , m_tlb1(makeToolBar(QStringLiteral("tlb1"), m_cmdPanel))
    , m_filterPanel(new QWidget(this))
    , m_body(new QSplitter(Qt::Horizontal, this))
    , m_gridPanel(new QWidget(m_body))
    , m_grid(new IAdvGrid(m_gridPanel))
{
    m_cmdPanel->setObjectName(QStringLiteral("CmdPanel"));
    auto *cmdLayout = new QHBoxLayout(m_cmdPanel);
    cmdLayout->setContentsMargins(4, 2, 4, 2);
    cmdLayout->addWidget(m_tlb1);
    cmdLayout->addStretch(1);
    // The object name "RefreshBtn" is what IForm's F5 handling looks for; it clicks this button
    // only while it is enabled.
    m_refreshBtn = makeToolButton(
        m_tlb1, QStringLiteral("RefreshBtn"), QStringLiteral("view-refresh"),
        [this] { pgCommandesChange(); }, nullptr);

    m_filterPanel->setObjectName(QStringLiteral("FilterPanel"));
    // The panel has no layout: layoutFilterPanel places its controls by hand within this fixed
    // height.
    m_filterPanel->setFixedHeight(FilterPanelHeight);
    m_filterPanel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_gridPanel->setObjectName(QStringLiteral("GridPnl"));
    auto *gridLayout = new QVBoxLayout(m_gridPanel);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(m_grid);
    m_body->addWidget(m_gridPanel);
    m_body->setChildrenCollapsible(false);

    // Without a detail panel, m_detailPanel, m_detailLayout and m_tlb2 stay null. detailForm and
    // addDetailCommand assert that they are set.
    if (withDetail) {
        m_detailPanel = new QWidget(m_body);
        m_detailPanel->setObjectName(QStringLiteral("DetailPanel"));
        m_detailLayout = new QVBoxLayout(m_detailPanel);
        m_detailLayout->setContentsMargins(6, 0, 6, 6);
        m_tlb2 = makeToolBar(QStringLiteral("tlb2"), m_detailPanel);
        m_tlb2->setToolButtonStyle(Qt::ToolButtonIconOnly);
        m_detailLayout->addWidget(m_tlb2);
        m_body->addWidget(m_detailPanel);
        // The grid and the detail share the width in a 3:2 ratio.
        m_body->setStretchFactor(0, 3);
        m_body->setStretchFactor(1, 2);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_caption);
    layout->addWidget(m_cmdPanel);
    layout->addWidget(m_filterPanel);
    layout->addWidget(m_body, 1);

    connect(m_grid, &IAdvGrid::clicked, this, [this] { guard([this] { gridClick(); }); });
    connect(m_grid, &IAdvGrid::doubleClicked, this, [this] { guard([this] { gridDblClick(); }); });
    // Moving through the rows with the keys shows each row as a click would.
    connect(m_grid, &IAdvGrid::currentRowChanged, this, [this](int) {
        // Row changes made while the grid lacks focus or the form is editing do not load a detail.
        if (m_grid->hasFocus() && !m_editMode)
            guard([this] { gridClick(); });
    });
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &IAdvGrid::customContextMenuRequested, this, [this](const QPoint &at) {
        if (QMenu *menu = popupMenu())
            menu->popup(m_grid->viewport()->mapToGlobal(at));
    });

    // The call is qualified, so only this class's texts are set here.
    IListForm::retranslateUi();
}

IListForm::~IListForm() = default;

void IListForm::retranslateUi()
{
    // The button text is lower case and its tooltip capitalised.
    setCommandText(m_refreshBtn, tr("rafraîchir"), tr("Rafraîchir"));
}

void IListForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // Label widths change with the language, so the filter controls are placed again.
        layoutFilterPanel();
    }
    IForm::changeEvent(event);
}

void IListForm::showEvent(QShowEvent *event)
{
    IForm::showEvent(event);
    if (!m_filterLaidOut) {
        // The texts are all set by now; later changes of language lay the panel out again.
        m_filterLaidOut = true;
        layoutFilterPanel();
    }
}

void IListForm::setCaptions(const QString &windowCaption, const QString &panelCaption)
{
    setWindowTitle(windowCaption);
    m_caption->setText(panelCaption);
}

void IListForm::setCommandText(QToolButton *button, const QString &text, const QString &hint)
{
    button->setText(text);
    button->setToolTip(hint);
    // An icon-only button takes its hint as its accessible name.
    button->setAccessibleName(text.isEmpty() ? hint : text);
}

QFormLayout *IListForm::detailForm()
{
    Q_ASSERT(m_detailLayout);
    // The form layout is created on first use and added below the detail toolbar.
    if (!m_detailForm) {
        m_detailForm = new QFormLayout;
        m_detailForm->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_detailLayout->addLayout(m_detailForm);
    }
    return m_detailForm;
}

QLabel *IListForm::addDetailField(const QString &labelName, QWidget *control)
{
    QLabel *label = nullptr;
    // With no label name, the control spans the whole row and nullptr is returned.
    if (!labelName.isEmpty()) {
        label = new QLabel(m_detailPanel);
        label->setObjectName(labelName);
        label->setBuddy(control);
        detailForm()->addRow(label, control);
    } else {
        detailForm()->addRow(control);
    }
    return label;
}

void IListForm::setFieldText(QLabel *label, QWidget *control, const QString &text)
{
    if (label)
        label->setText(text);
    // The accessible name drops a trailing colon, so "Nom :" becomes "Nom".
    QString name = text.trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name = name.chopped(1).trimmed();
    control->setAccessibleName(name);
}

QLabel *IListForm::labelOf(const QWidget *control)
{
    if (!control || !control->parentWidget())
        return nullptr;
    // Only direct children of the control's parent are searched for a label whose buddy is the
    // control.
    const auto labels = control->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    for (QLabel *label : labels) {
        if (label->buddy() == control)
            return label;
    }
    return nullptr;
}

void IListForm::setFieldText(QWidget *control, const QString &text)
{
    setFieldText(labelOf(control), control, text);
}

QToolButton *IListForm::addCommand(const QString &objectName, const QString &iconName,
    const std::function<void()> &handler, bool afterRefresh)
{
    QAction *before = nullptr;
    // Unless afterRefresh is set, the new button goes before the refresh button's action, so
    // refresh stays last.
    if (!afterRefresh) {
        for (QAction *action : m_tlb1->actions()) {
            if (m_tlb1->widgetForAction(action) == m_refreshBtn)
                before = action;
        }
    }
    return makeToolButton(m_tlb1, objectName, iconName, handler, before);
}

QToolButton *IListForm::addDetailCommand(
    const QString &objectName, const QString &iconName, const std::function<void()> &handler)
{
    Q_ASSERT(m_tlb2);
    return makeToolButton(m_tlb2, objectName, iconName, handler, nullptr);
}

QWidget *IListForm::placeInFilterPanel(QWidget *control, QLabel *label, int width)
{
    if (label) {
        label->setParent(m_filterPanel);
        label->setBuddy(control);
        label->show();
    }
    control->setParent(m_filterPanel);
    control->show();
    // The order of the calls is the order on screen, and each call lays the panel out again.
    m_filterItems.append({ label, control, width });
    layoutFilterPanel();
    return control;
}

void IListForm::layoutFilterPanel()
{
    // Controls run left to right from x 8: each label gets 4 px after it and each control 16 px.
    // For example, a 40 px label and a 120 px control put the label at x 8, the control at x 52
    // and the next item at x 188.
    int x = 8;
    for (const FilterItem &item : std::as_const(m_filterItems)) {
        if (item.label) {
            item.label->adjustSize();
            item.label->move(x, FilterControlY + 4);
            x += item.label->width() + 4;
        }
        const QSize hint = item.control->sizeHint();
        // A width of 0 or less takes the control's own size hint.
        item.control->resize(item.width > 0 ? item.width : hint.width(), hint.height());
        item.control->move(x, FilterControlY);
        x += item.control->width() + 16;
    }
}

QLineEdit *IListForm::addFilterEdit(const QString &objectName, int width)
{
    auto *edit = new QLineEdit(m_filterPanel);
    edit->setObjectName(objectName);
    edit->setClearButtonEnabled(true);
    auto *label = new QLabel(m_filterPanel);
    label->setObjectName(objectName + QStringLiteral("_label"));
    placeInFilterPanel(edit, label, width);
    // Enter in a filter edit runs a refresh.
    connect(
        edit, &QLineEdit::returnPressed, this, [this] { guard([this] { pgCommandesChange(); }); });
    return edit;
}

void IListForm::addFilterWidget(QWidget *control, QLabel *label, int width)
{
    placeInFilterPanel(control, label, width);
}

QString IListForm::filterClause(const QString &head, const QString &text, bool contains)
{
    // An empty filter text gives no condition at all.
    if (text.isEmpty())
        return {};
    // With text "ab" the pattern is "%ab%" when contains is set and "ab%" otherwise. SqlQuote
    // quotes it after head.
    const QString pattern
        = (contains ? QStringLiteral("%") : QString()) + text + QStringLiteral("%");
    return head + SqlQuote(pattern);
}

QString IListForm::exportFileName(const QString &prefix)
{
    // The suggested name is the prefix, a stamp of today's date, and the configured export
    // extension.
    return prefix + DateToFileStamp(QDate::currentDate())
        + ClientGlobals::instance().exportExtension;
}

int IListForm::recordCount() const
{
    // Row 0 is the header. A grid holding a single data row counts it only if a cell is non-empty.
    // For example, RowCount 2 with every cell of row 1 empty gives 0.
    const int rows = m_grid->RowCount() - 1;
    if (rows == 1) {
        for (int c = 0; c < m_grid->ColCount(); ++c) {
            if (!m_grid->Cells(c, 1).isEmpty())
                return 1;
        }
        return 0;
    }
    return qMax(rows, 0);
}

QString IListForm::idOfRow(int row) const
{
    // The header row and rows past the end give an empty id; otherwise the id is column 0.
    if (row < 1 || row >= m_grid->RowCount())
        return {};
    return m_grid->Cells(0, row);
}

void IListForm::pgCommandesChange()
{
    if (m_clearDetailOnRefresh)
        clearDetail();
    // Any exception from mEncoursClick is swallowed here.
    try {
        mEncoursClick();
    } catch (...) {
        // A refresh from the button, F5 or Enter keeps what the grid shows.
    }
}

void IListForm::EnableModif(bool on)
{
    m_editMode = on;
    if (m_detailPanel) {
        m_detailPanel->setEnabled(on);
        // Each direct child of the detail panel is switched as well as the panel itself.
        for (QWidget *child : m_detailPanel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            child->setEnabled(on);
    }
    // Disabling the command panel also disables RefreshBtn, so F5 does not refresh while editing.
    m_grid->setEnabled(!on);
    m_cmdPanel->setEnabled(!on);
    m_tlb1->setEnabled(!on);
    for (QWidget *child : m_filterPanel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->setEnabled(!on);
}

// Hooks that do nothing by default.
void IListForm::RempliCombo()
{ }

void IListForm::DetailLigne(const QString &)
{ }

void IListForm::gridClick()
{
    const int row = m_grid->Row();
    const QString id = idOfRow(row);
    // A click on the header or on a row without an id changes nothing, not even m_currentRow.
    if (id.isEmpty())
        return;
    m_currentRow = row;
    // With several rows selected, the detail is cleared, its toolbar disabled and no detail is
    // loaded.
    if (m_grid->SelectedRowCount() > 1) {
        clearDetail();
        if (m_tlb2)
            m_tlb2->setEnabled(false);
        return;
    }
    DetailLigne(id);
}

void IListForm::gridDblClick()
{
    if (!idOfRow(m_grid->Row()).isEmpty())
        EnableModif(true);
}

void IListForm::clearDetail()
{
    if (m_detailPanel)
        ClearPanel(m_detailPanel);
}

bool IListForm::deleteSelection(const std::function<QString(const QString &id)> &statement)
{
    // No is the default answer.
    const Dialogs::Button answer = Dialogs::message(this, QMessageBox::Warning,
        LanguageTable::current(LanguageTable::ConfirmDeletionCaption),
        LanguageTable::current(LanguageTable::ConfirmDeletion), QMessageBox::Yes | QMessageBox::No,
        QMessageBox::No);
    const bool yes = answer == QMessageBox::Yes;
    if (yes) {
        // statement builds the SQL for each selected row's id. Rows without an id are skipped.
        for (int row : m_grid->SelectedRows()) {
            const QString id = idOfRow(row);
            if (id.isEmpty())
                continue;
            try {
                ExecSql(statement(id));
            } catch (...) {
                // One row that cannot be deleted does not stop the others.
            }
        }
    }
    // The grid is refreshed whether the answer was yes or no.
    pgCommandesChange();
    return yes;
}

void IListForm::exportGrid(const QString &prefix)
{
    const ClientGlobals &globals = ClientGlobals::instance();
    const QString path
        = Dialogs::getSaveFileName(this, QString(), exportFileName(prefix), globals.exportFilter);
    // A cancelled save dialog writes nothing.
    if (path.isEmpty())
        return;
    ExcelExport::write(*m_grid, path);
    Dialogs::information(this, Dialogs::applicationCaption(),
        LanguageTable::current(LanguageTable::ExportFileHead) + path
            + LanguageTable::current(LanguageTable::ExportFileTail));
}

void IListForm::fillGrid(const QString &sql)
{
    // The statement is kept in m_sql as well as used to fill the grid.
    m_sql = sql;
    fillGrid(m_grid, sql);
}

void IListForm::fillGrid(IAdvGrid *grid, const QString &sql)
{
    grid->setSqlString({ sql });
    grid->SetDatabase(QStringLiteral("dbquorvel"));
    // The query is released on both paths, and a failure is rethrown to the caller.
    try {
        grid->Fill();
    } catch (...) {
        grid->ReleaseQuery();
        throw;
    }
    grid->ReleaseQuery();
}

void IListForm::restoreCurrentRow()
{
    // A remembered row outside 1 to RowCount-1 falls back to the first data row.
    if (m_currentRow > m_grid->RowCount() - 1 || m_currentRow < 1)
        m_currentRow = 1;
    m_grid->SetRow(m_currentRow);
}

void IListForm::showCount(LanguageTable::Row singular, LanguageTable::Row plural)
{
    // The status text uses the singular or the plural form to match the record count.
    SetStatusText(LanguageTable::countText(recordCount(), singular, plural));
}

} // namespace quorvel
