/*
 * A flat table model that keeps all its cell text in one UTF-8 buffer. A second array records
 * where each cell ends, in the order the cells were appended. Bulk loading goes beginFill, then
 * appendRow followed by that row's appendCell calls, then endFill, all inside one model reset.
 * setCell writes to a separate map of edited cells that cell reads first, while progress bars and
 * hooks supply the extra roles. setHeaders, setColumns, resetRows and beginFill all clear the
 * stored rows, edits and progress.
 */
#include "IAdvGridModel.h"

#include <limits>
#include <stdexcept>

IAdvGridModel::IAdvGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

int IAdvGridModel::rowCount(const QModelIndex &parent) const
{
    // Rows only exist at the top level; any valid parent has no children.
    return parent.isValid() ? 0 : m_rows;
}

int IAdvGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant IAdvGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_columns)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // The view asks for (row, column), but cell takes column first.
        return cell(index.column(), index.row());
    case Qt::ForegroundRole:
        if (m_colorHook) {
            const QColor color = m_colorHook(index.column(), index.row());
            // An invalid colour from the hook means the view's default colour is used.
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
        // The three progress roles share one map entry per cell. A cell without one gives an empty
        // QVariant for all three.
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
    m_columns = int(headers.size());
    clearStorage();
    // A new set of headers always leaves exactly one empty row.
    appendEmptyRow();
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
    // Missing headers are padded with empty strings and extra ones cut off. For example, A,B,C
    // with count 2 gives A,B. setHeaders then clears all rows.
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
    // A cell's text runs from the end of the cell before it to its own end. For example, cells
    // "ab", "" and "xyz" give the text "abxyz" and ends 2, 2, 5, so the third cell starts at 2 and
    // has length 3.
    const std::uint32_t begin = i == 0 ? 0 : m_ends[i - 1];
    return QString::fromUtf8(m_text.data() + begin, qsizetype(m_ends[i] - begin));
}

void IAdvGridModel::setCell(int column, int row, const QString &text)
{
    if (column < 0 || column >= m_columns || row < 0 || row >= m_rows)
        return;
    // Edits live only in m_edited and are lost at the next clear or fill.
    m_edited.insert(key(column, row), text);
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at);
}

void IAdvGridModel::clearStorage()
{
    m_rows = 0;
    m_text.clear();
    m_ends.clear();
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
    for (int r = 0; r < rows; ++r)
        appendEmptyRow();
    endResetModel();
}

void IAdvGridModel::appendEmptyRow()
{
    // During a fill the whole change is already inside a model reset, so no row insertion is
    // announced.
    const bool tell = !m_filling;
    if (tell)
        beginInsertRows(QModelIndex(), m_rows, m_rows);
    const std::uint32_t end = m_ends.empty() ? 0 : m_ends.back();
    // Each new cell repeats the last end offset, which gives every cell of the row a length of
    // zero.
    m_ends.insert(m_ends.end(), std::size_t(m_columns), end);
    ++m_rows;
    if (tell)
        endInsertRows();
}

void IAdvGridModel::beginFill(std::size_t expectedRows)
{
    beginResetModel();
    m_filling = true;
    clearStorage();
    if (expectedRows > 0) {
        m_ends.reserve(expectedRows * std::size_t(m_columns));
        // The text is reserved at an estimate of 8 bytes per cell.
        m_text.reserve(expectedRows * std::size_t(m_columns) * 8);
    }
}

void IAdvGridModel::padRow()
{
    const std::uint32_t end = m_ends.empty() ? 0 : m_ends.back();
    // Pads the current row with empty cells up to the column count, so every row holds exactly
    // m_columns ends. Without this, later rows would be read from the wrong cells.
    for (; m_cellsInRow < m_columns; ++m_cellsInRow)
        m_ends.push_back(end);
}

void IAdvGridModel::appendRow()
{
    // The first appendRow has no previous row to pad.
    if (m_rows > 0)
        padRow();
    m_cellsInRow = 0;
    ++m_rows;
}

void IAdvGridModel::appendCell(std::string_view utf8)
{
    // Fields beyond the column count are dropped.
    if (m_cellsInRow >= m_columns)
        return;
    // Ends are stored as 32-bit offsets, so the total text must stay within the uint32 range.
    if (m_text.size() + utf8.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("The grid cannot hold more than 4 GB of text");
    m_text.append(utf8);
    m_ends.push_back(std::uint32_t(m_text.size()));
    ++m_cellsInRow;
}

void IAdvGridModel::endFill()
{
    // The last row is padded here because no further appendRow will pad it. A fill with no rows
    // leaves the model with zero rows.
    if (m_rows > 0)
        padRow();
    m_filling = false;
    endResetModel();
}

void IAdvGridModel::setProgress(int column, int row, int value, const QColor &bar,
                                const QColor &back)
{
    if (column < 0 || column >= m_columns || row < 0 || row >= m_rows)
        return;
    m_progress.insert(key(column, row), Progress{value, bar, back});
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at);
}

void IAdvGridModel::clearProgress()
{
    if (m_progress.isEmpty())
        return;
    m_progress.clear();
    if (m_rows > 0 && m_columns > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, m_columns - 1));
}

std::size_t IAdvGridModel::memoryUsed() const
{
    // Only the text buffer and the end offsets are counted, by capacity rather than size; edits
    // and progress entries are not included.
    return m_text.capacity() + m_ends.capacity() * sizeof(std::uint32_t);
}
