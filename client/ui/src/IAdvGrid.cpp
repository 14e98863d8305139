/*
 * A read-only table view over IAdvGridModel that counts rows from 1: row 0 is the header, rows
 * 1..n are data, and 0 means no current row, each method shifting by one before it calls the
 * model. Fill runs the IRecordSet's SQL and streams its records into the model through beginFill,
 * appendRow, appendCell and endFill, then hides again the columns listed in m_colsHide. Selection,
 * progress bars and the colour and tooltip hooks use the same 1-based numbering. Clicking a header
 * leaves the sorting to the model.
 */
#include "client_ui/IAdvGrid.h"

#include "client_data/IRecordSet.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyledItemDelegate>

namespace quorvel {

namespace {

// Draws a flat progress bar in the cells that have one, plain text elsewhere.
class ProgressDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override
    {
        // Cells with no progress entry fall back to the default text drawing.
        const QVariant progress = index.data(IAdvGridModel::ProgressRole);
        if (!progress.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        // The text is cleared so the style draws only the selection or alternate-row background;
        // the percentage is drawn over the bar below.
        background.text.clear();
        const QWidget *view = option.widget;
        QStyle *style = view ? view->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &background, painter, view);

        // Values are clamped, so 150 shows a full bar labelled "100 %"; with a 100-pixel frame, 37
        // gives a 37-pixel bar.
        const int value = qBound(0, progress.toInt(), 100);
        const QRect frame = option.rect.adjusted(4, 4, -4, -4);
        painter->save();
        painter->setPen(Qt::NoPen);
        painter->setBrush(index.data(IAdvGridModel::ProgressBackColorRole).value<QColor>());
        painter->drawRect(frame);
        QRect bar = frame;
        bar.setWidth(frame.width() * value / 100);
        painter->setBrush(index.data(IAdvGridModel::ProgressBarColorRole).value<QColor>());
        painter->drawRect(bar);
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(frame, Qt::AlignCenter, QStringLiteral("%1 %").arg(value));
        painter->restore();
    }
};

} // namespace

IAdvGrid::IAdvGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new IAdvGridModel(this))
{
    setModel(m_model);
    setItemDelegate(new ProgressDelegate(this));
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex &current) {
            // Turns the view's 0-based row into the grid's 1-based numbering, or 0 when the
            // current index is cleared.
            emit currentRowChanged(current.isValid() ? current.row() + 1 : 0);
        });
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setShowGrid(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Fixed row heights: the view then never measures rows, whatever their number.
    QHeaderView *rows = verticalHeader();
    rows->setVisible(false);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(fontMetrics().height() + 10);
    QHeaderView *columns = horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setHighlightSections(false);
    columns->setStretchLastSection(true);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    columns->setMinimumSectionSize(40);
    columns->setSortIndicatorShown(true);
    // Section -1 shows no indicator, so a new grid claims no order; setSortingEnabled then asks
    // the model to sort column -1, which the model ignores.
    columns->setSortIndicator(-1, Qt::AscendingOrder);
    setSortingEnabled(true);
}

IAdvGrid::~IAdvGrid() = default;

void IAdvGrid::SetDatabase(const QString &alias)
{
    m_dbName = alias;
    m_query = std::make_unique<IRecordSet>();
    // The statement is the lines of m_sqlString joined with newlines; any earlier record set is
    // replaced.
    m_query->setSql(m_sqlString.join(QLatin1Char('\n')).toStdString());
}

void IAdvGrid::ReleaseQuery()
{
    m_query.reset();
}

QList<int> IAdvGrid::hiddenColumns() const
{
    QList<int> list;
    // m_colsHide is a ";"-separated list of column numbers, such as "2;5;" for columns 2 and 5;
    // entries that are not numbers are skipped.
    for (const QString &entry : m_colsHide.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int column = entry.trimmed().toInt(&ok);
        if (ok)
            list.append(column);
    }
    return list;
}

void IAdvGrid::showHiddenColumns()
{
    for (int column : hiddenColumns()) {
        // Numbers outside the model's columns are ignored.
        if (column >= 0 && column < m_model->columnCount())
            setColumnHidden(column, false);
    }
}

void IAdvGrid::hideColumns()
{
    for (int column : hiddenColumns()) {
        if (column >= 0 && column < m_model->columnCount())
            setColumnHidden(column, true);
    }
}

void IAdvGrid::Fill()
{
    if (!m_query)
        SetDatabase(m_dbName);
    // No repainting while the rows come in; the view is told once, at the end.
    setUpdatesEnabled(false);
    // Restores painting on every exit, including when the query or the fill throws.
    struct Restore
    {
        IAdvGrid *grid;
        ~Restore() { grid->setUpdatesEnabled(true); }
    } restore { this };

    // Listed columns are shown first and hidden again after the fill, so the list is applied
    // afresh to the new rows.
    showHiddenColumns();
    // A new result comes in the statement's own order.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_model->resetRows(1);
    m_query->close();
    m_query->open();

    const int columns = m_model->columnCount();
    // Only as many fields as the grid has columns are read; grid columns beyond the fields are
    // padded with empty cells by the model.
    const int fields = qMin(columns, m_query->fieldCount());
    std::vector<bool> isFloat(std::size_t(qMax(fields, 0)));
    for (int c = 0; c < fields; ++c)
        isFloat[std::size_t(c)] = m_query->fieldKind(c) == IRecordSet::FieldKind::Float;
    // A count of zero or less, read as unknown, reserves nothing.
    const long long expected = m_query->recordCount();

    m_model->beginFill(expected > 0 ? std::size_t(expected) : 0);
    try {
        for (; !m_query->eof(); m_query->next()) {
            m_model->appendRow();
            for (int c = 0; c < fields; ++c) {
                if (isFloat[std::size_t(c)] && !m_query->fieldIsNull(c)) {
                    // Non-null float fields get three decimals, so 2.5 shows as "2.500"; null
                    // floats and fields of other kinds take the record set's text.
                    const QByteArray text = QByteArray::number(m_query->fieldAsFloat(c), 'f', 3);
                    m_model->appendCell(
                        std::string_view(text.constData(), std::size_t(text.size())));
                } else {
                    m_model->appendCell(m_query->fieldAsString(c));
                }
            }
        }
    } catch (...) {
        // Ends the model reset opened by beginFill before the exception goes on, so the view is
        // not left inside a reset.
        m_model->endFill();
        throw;
    }
    // An empty result still gets one empty row, the same placeholder that ClearGrid leaves.
    if (m_model->rowCount() == 0)
        m_model->appendRow();
    m_model->endFill();
    hideColumns();
    if (selectionModel() && m_model->rowCount() > 0)
        selectionModel()->setCurrentIndex(m_model->index(0, 0), QItemSelectionModel::NoUpdate);
}

void IAdvGrid::ClearGrid()
{
    showHiddenColumns();
    m_model->resetRows(1);
}

void IAdvGrid::ClearRows()
{
    m_model->resetRows(1);
}

void IAdvGrid::SelectOnlyCurrentRow()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    selectionModel()->select(
        current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void IAdvGrid::setColumnHeaders(const QStringList &headers)
{
    m_model->setHeaders(headers);
}

void IAdvGrid::setColumnHeader(int column, const QString &text)
{
    m_model->setHeader(column, text);
}

int IAdvGrid::ColCount() const
{
    return m_model->columnCount();
}

int IAdvGrid::RowCount() const
{
    // Includes the header row, so an empty grid holding its placeholder row reports 2.
    return m_model->rowCount() + 1;
}

QString IAdvGrid::Cells(int column, int row) const
{
    if (row == 0)
        return m_model->headerData(column, Qt::Horizontal).toString();
    return m_model->cell(column, row - 1);
}

void IAdvGrid::SetCells(int column, int row, const QString &text)
{
    if (row == 0)
        m_model->setHeader(column, text);
    else
        m_model->setCell(column, row - 1, text);
}

int IAdvGrid::Row() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

void IAdvGrid::SetRow(int row)
{
    // Rows outside 1..rowCount are ignored; the current column is kept and the whole row selected.
    if (row < 1 || row > m_model->rowCount())
        return;
    const QModelIndex at = m_model->index(row - 1, qMax(0, currentIndex().column()));
    selectionModel()->setCurrentIndex(
        at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(at);
}

QList<int> IAdvGrid::SelectedRows() const
{
    QList<int> rows;
    if (!selectionModel())
        return rows;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        rows.append(index.row() + 1);
    // selectedRows lists rows in selection order; sorting returns them ascending.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int IAdvGrid::SelectedRowCount() const
{
    return int(SelectedRows().size());
}

bool IAdvGrid::IsRowSelected(int row) const
{
    // Row 0, the header, and negative rows are never reported as selected.
    return selectionModel() && row >= 1 && selectionModel()->isRowSelected(row - 1, QModelIndex());
}

void IAdvGrid::SelectRows(int first, int last)
{
    // Clamped to the data rows, so SelectRows(0, 99) on 10 rows selects 1..10; the range is added
    // to the existing selection.
    first = qMax(first, 1);
    last = qMin(last, m_model->rowCount());
    if (first > last || m_model->columnCount() == 0)
        return;
    const QItemSelection range(
        m_model->index(first - 1, 0), m_model->index(last - 1, m_model->columnCount() - 1));
    selectionModel()->select(range, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void IAdvGrid::SelectAllRows()
{
    SelectRows(1, m_model->rowCount());
}

void IAdvGrid::SetProgress(int column, int row, int value, const QColor &bar, const QColor &back)
{
    // Row 0 becomes -1, which the model ignores.
    m_model->setProgress(column, row - 1, value, bar, back);
}

void IAdvGrid::setCellColorHook(std::function<QColor(int, int)> hook)
{
    if (!hook) {
        m_model->setColorHook({});
        return;
    }
    // The model calls hooks with 0-based rows; the wrapper hands the caller's hook the grid's
    // 1-based row.
    m_model->setColorHook([hook](int column, int row) { return hook(column, row + 1); });
}

void IAdvGrid::setRowHintHook(std::function<QString(int)> hook)
{
    if (!hook) {
        m_model->setHintHook({});
        return;
    }
    m_model->setHintHook([hook](int row) { return hook(row + 1); });
}

void IAdvGrid::autoSizeColumns(int sampleRows)
{
    const QFontMetrics body = fontMetrics();
    const QFontMetrics head = horizontalHeader()->fontMetrics();
    const int rows = qMin(sampleRows, m_model->rowCount());
    for (int c = 0; c < m_model->columnCount(); ++c) {
        // Each column gets the wider of its header plus 28 pixels and its sampled cells plus 20,
        // capped at 400 pixels.
        int width = head.horizontalAdvance(m_model->headerData(c, Qt::Horizontal).toString()) + 28;
        for (int r = 0; r < rows; ++r)
            width = qMax(width, body.horizontalAdvance(m_model->cell(c, r)) + 20);
        setColumnWidth(c, qMin(width, 400));
    }
}

} // namespace quorvel
