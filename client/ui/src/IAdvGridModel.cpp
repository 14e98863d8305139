/*
 * Holds a large read-only result compactly: all cell texts sit one after another in one UTF-8
 * buffer, and m_ends stores each cell's cumulative end offset, so a cell is the span from the
 * previous end to its own. Cells changed through setCell are kept aside in m_edited and win on
 * reads, progress bars live in m_progress, and m_order, once filled by sort, gives the stored row
 * shown at each position. Rows are loaded by beginFill, then appendRow followed by up to
 * columnCount appendCell calls per row, then endFill; setHeaders, setColumns and resetRows drop
 * the stored rows.
 */
#include "client_ui/IAdvGridModel.h"

#include <QCollator>

#include <algorithm>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace quorvel {

IAdvGridModel::IAdvGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{ }

int IAdvGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int IAdvGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant IAdvGridModel::data(const QModelIndex &index, int role) const
{
    // Indexes outside the stored rows and columns give no data.
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_columns)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cell(index.column(), index.row());
    case Qt::ForegroundRole:
        if (m_colorHook) {
            const QColor color = m_colorHook(index.column(), index.row());
            // An invalid colour from the hook leaves the view's default text colour.
            if (color.isValid())
                return color;
        }
        return QVariant();
    case Qt::ToolTipRole:
        if (m_hintHook) {
            const QString hint = m_hintHook(index.row());
            if (!hint.isEmpty())
                return hint;
        }
        return QVariant();
    case ProgressRole:
    case ProgressBarColorRole:
    case ProgressBackColorRole: {
        if (m_progress.isEmpty())
            return QVariant();
        // One entry holds the value and both colours, so all three roles read the same entry.
        auto it = m_progress.constFind(key(index.column(), index.row()));
        if (it == m_progress.constEnd())
            return QVariant();
        if (role == ProgressRole)
            return it->value;
        return role == ProgressBarColorRole ? it->bar : it->back;
    }
    default:
        return QVariant();
    }
}

QVariant IAdvGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < m_headers.size())
        return m_headers.at(section);
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return QVariant();
}

void IAdvGridModel::setHeaders(const QStringList &headers)
{
    beginResetModel();
    m_headers = headers;
    // The column count follows the header list; changing it discards every row and leaves one
    // empty row.
    m_columns = int(headers.size());
    clearStorage();
    addEmptyRows(1);
    endResetModel();
}

void IAdvGridModel::setHeader(int column, const QString &text)
{
    if (column < 0 || column >= m_columns)
        return;
    m_headers[column] = text;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void IAdvGridModel::setColumns(int count)
{
    QStringList headers = m_headers;
    while (headers.size() < count)
        headers.append(QString());
    // Existing header texts are kept, padded with empty ones or cut to count; setHeaders then
    // clears the rows.
    headers = headers.mid(0, count);
    setHeaders(headers);
}

QString IAdvGridModel::cell(int column, int row) const
{
    if (column < 0 || column >= m_columns || row < 0 || row >= m_rows)
        return QString();
    if (!m_edited.isEmpty()) {
        auto it = m_edited.constFind(key(column, row));
        if (it != m_edited.constEnd())
            return *it;
    }
    const std::size_t i = cellIndex(column, row);
    const std::uint32_t begin = i == 0 ? 0 : m_ends[i - 1];
    // Example: cells "ab", "" and "xyz" give m_text "abxyz" and m_ends 2, 2, 5, so the third cell
    // is bytes 2 to 5.
    return QString::fromUtf8(m_text.data() + begin, qsizetype(m_ends[i] - begin));
}

void IAdvGridModel::cellUtf8(int column, int row, std::string &out) const
{
    out.clear();
    if (column < 0 || column >= m_columns || row < 0 || row >= m_rows)
        return;
    if (!m_edited.isEmpty()) {
        auto it = m_edited.constFind(key(column, row));
        if (it != m_edited.constEnd()) {
            out = it->toStdString();
            return;
        }
    }
    const std::size_t i = cellIndex(column, row);
    const std::uint32_t begin = i == 0 ? 0 : m_ends[i - 1];
    out.assign(m_text.data() + begin, m_ends[i] - begin);
}

void IAdvGridModel::setCell(int column, int row, const QString &text)
{
    if (column < 0 || column >= m_columns || row < 0 || row >= m_rows)
        return;
    // The edit goes to the side map; the text buffer is never rewritten.
    m_edited.insert(key(column, row), text);
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at);
}

void IAdvGridModel::clearStorage()
{
    m_rows = 0;
    m_text.clear();
    m_ends.clear();
    m_order.clear();
    m_edited.clear();
    m_progress.clear();
    m_cellsInRow = 0;
}

void IAdvGridModel::resetRows(int rows)
{
    beginResetModel();
    clearStorage();
    // Give back the memory of a large result.
    m_text.shrink_to_fit();
    m_ends.shrink_to_fit();
    addEmptyRows(rows);
    endResetModel();
}

void IAdvGridModel::addEmptyRows(int rows)
{
    for (int r = 0; r < rows; ++r) {
        const std::uint32_t end = m_ends.empty() ? 0 : m_ends.back();
        // Empty cells repeat the last offset, so they take no text bytes.
        m_ends.insert(m_ends.end(), std::size_t(m_columns), end);
        // Once the rows are sorted, a new row goes to the end of the shown order.
        if (!m_order.empty())
            m_order.push_back(std::uint32_t(m_rows));
        ++m_rows;
    }
}

void IAdvGridModel::appendEmptyRow()
{
    beginInsertRows(QModelIndex(), m_rows, m_rows);
    addEmptyRows(1);
    endInsertRows();
}

void IAdvGridModel::beginFill(std::size_t expectedRows)
{
    beginResetModel();
    clearStorage();
    if (expectedRows > 0) {
        m_ends.reserve(expectedRows * std::size_t(m_columns));
        // Guesses 8 bytes of text per cell to limit reallocations while filling.
        m_text.reserve(expectedRows * std::size_t(m_columns) * 8);
    }
}

void IAdvGridModel::padRow()
{
    const std::uint32_t end = m_ends.empty() ? 0 : m_ends.back();
    // A row given fewer cells than columns is completed with empty cells.
    for (; m_cellsInRow < m_columns; ++m_cellsInRow)
        m_ends.push_back(end);
}

void IAdvGridModel::appendRow()
{
    // The previous row is padded before a new one starts; with no row yet there is nothing to pad.
    if (m_rows > 0)
        padRow();
    m_cellsInRow = 0;
    ++m_rows;
}

void IAdvGridModel::appendCell(std::string_view utf8)
{
    // Cells beyond the column count are dropped.
    if (m_cellsInRow >= m_columns)
        return;
    // Offsets are 32-bit, so the buffer cannot pass 4 GiB; past that the fill throws.
    if (m_text.size() + utf8.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("The grid cannot hold more than 4 GB of text");
    m_text.append(utf8);
    m_ends.push_back(std::uint32_t(m_text.size()));
    ++m_cellsInRow;
}

void IAdvGridModel::endFill()
{
    if (m_rows > 0)
        padRow();
    endResetModel();
}

void IAdvGridModel::setProgress(
    int column, int row, int value, const QColor &bar, const QColor &back)
{
    if (column < 0 || column >= m_columns || row < 0 || row >= m_rows)
        return;
    m_progress.insert(key(column, row), Progress { value, bar, back });
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at);
}

void IAdvGridModel::clearProgress()
{
    if (m_progress.isEmpty())
        return;
    m_progress.clear();
    // Every cell is reported changed so the delegate repaints former bars as plain text.
    if (m_rows > 0 && m_columns > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, m_columns - 1));
}

void IAdvGridModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= m_columns || m_rows < 2)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes are remembered by stored row so the view's current and selected rows
    // follow their data through the sort.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> beforeStored;
    beforeStored.reserve(std::size_t(before.size()));
    for (const QModelIndex &i : before)
        beforeStored.push_back(stored(i.row()));

    // One key per row, read once: comparing cells converted on every comparison would cost
    // seconds on a large result.
    const std::size_t n = std::size_t(m_rows);
    std::vector<double> numbers(n);
    bool numeric = true;
    std::vector<QString> texts(n);
    for (std::size_t r = 0; r < n; ++r) {
        // Reads stored row r, so every sort starts from the stored order and equal rows keep that
        // order.
        const std::size_t i = std::size_t(r) * m_columns + column;
        auto it = m_edited.isEmpty()
            ? m_edited.constEnd()
            : m_edited.constFind((quint64(quint32(r)) << 32) | quint32(column));
        if (it != m_edited.constEnd()) {
            texts[r] = *it;
        } else {
            const std::uint32_t begin = i == 0 ? 0 : m_ends[i - 1];
            texts[r] = QString::fromUtf8(m_text.data() + begin, qsizetype(m_ends[i] - begin));
        }
        // The column sorts as numbers only if every non-empty cell parses as a double; empty cells
        // get minus infinity so they come first ascending, e.g. "10", "9", "" sorts to "", "9",
        // "10".
        if (numeric && !texts[r].isEmpty()) {
            bool ok = false;
            numbers[r] = texts[r].toDouble(&ok);
            numeric = ok;
        } else if (texts[r].isEmpty()) {
            numbers[r] = -std::numeric_limits<double>::infinity();
        }
    }
    std::vector<std::uint32_t> rows(n);
    std::iota(rows.begin(), rows.end(), 0u);
    if (numeric) {
        std::stable_sort(rows.begin(), rows.end(), [&](std::uint32_t a, std::uint32_t b) {
            return order == Qt::AscendingOrder ? numbers[a] < numbers[b] : numbers[b] < numbers[a];
        });
    } else {
        // Otherwise cells are compared case-insensitively in numeric mode, so "item2" comes before
        // "item10"; the sort keys are built once per row.
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collator.setNumericMode(true);
        std::vector<QCollatorSortKey> keys;
        keys.reserve(n);
        for (const QString &t : texts)
            keys.push_back(collator.sortKey(t));
        std::stable_sort(rows.begin(), rows.end(), [&](std::uint32_t a, std::uint32_t b) {
            return order == Qt::AscendingOrder ? keys[a].compare(keys[b]) < 0
                                               : keys[b].compare(keys[a]) < 0;
        });
    }
    m_order = std::move(rows);

    // shownAt inverts m_order: for each stored row, its new shown position.
    std::vector<int> shownAt(n);
    for (std::size_t r = 0; r < n; ++r)
        shownAt[m_order[r]] = int(r);
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after.append(index(shownAt[std::size_t(beforeStored[std::size_t(i)])], before[i].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

std::size_t IAdvGridModel::memoryUsed() const
{
    // Counts only the reserved capacity of the buffer and the offsets, not the edited or progress
    // maps.
    return m_text.capacity() + m_ends.capacity() * sizeof(std::uint32_t);
}

} // namespace quorvel
