#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// The rows behind IAdvGrid, held compactly: the texts of all cells, row after row, in one
// UTF-8 buffer with one end offset per cell, so 100,000 rows cost a few megabytes and no
// per-cell objects. Cells changed afterwards (setCell) are kept beside the buffer. Rows and
// columns here count from 0 and hold data only; the grid adds its header row on top.
class IAdvGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Role of the progress bar value of a cell (an int 0..100; invalid when the cell has none).
    static constexpr int ProgressRole = Qt::UserRole + 1;
    static constexpr int ProgressBarColorRole = Qt::UserRole + 2;
    static constexpr int ProgressBackColorRole = Qt::UserRole + 3;

    using ColorHook = std::function<QColor(int column, int row)>;
    using HintHook = std::function<QString(int row)>;

    explicit IAdvGridModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Orders the rows by a column (numbers by value when every filled cell of the column is
    // one, texts otherwise); the next fill comes in the statement's order again.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Sets the number of columns and their header texts; the rows become one empty row.
    void setHeaders(const QStringList &headers);
    QStringList headers() const { return m_headers; }
    void setHeader(int column, const QString &text);
    // Changes the number of columns; the rows become one empty row.
    void setColumns(int count);

    QString cell(int column, int row) const;
    // The same text in UTF-8 into 'out' (whose storage is reused): no detour through QString
    // for a reader of every cell.
    void cellUtf8(int column, int row, std::string &out) const;
    void setCell(int column, int row, const QString &text);
    // Drops every row and keeps 'rows' empty ones.
    void resetRows(int rows);
    void appendEmptyRow();

    // Filling: beginFill(), then per record appendRow() and one appendCell() per column (fewer
    // leave the rest empty), then endFill(). Views are told once, at the end.
    void beginFill(std::size_t expectedRows = 0);
    void appendRow();
    void appendCell(std::string_view utf8);
    void endFill();

    void setProgress(int column, int row, int value, const QColor &bar, const QColor &back);
    void clearProgress();

    void setColorHook(ColorHook hook) { m_colorHook = std::move(hook); }
    void setHintHook(HintHook hook) { m_hintHook = std::move(hook); }

    // Bytes held by the texts and offsets (for the benchmark).
    std::size_t memoryUsed() const;

private:
    struct Progress
    {
        int value;
        QColor bar;
        QColor back;
    };

    // Rows as shown map to rows as stored through m_order (empty: the same).
    int stored(int row) const { return m_order.empty() ? row : int(m_order[std::size_t(row)]); }
    quint64 key(int column, int row) const
    {
        return (quint64(quint32(stored(row))) << 32) | quint32(column);
    }
    std::size_t cellIndex(int column, int row) const
    {
        return std::size_t(stored(row)) * m_columns + column;
    }
    void padRow();
    // Adds rows without telling the views (inside a reset).
    void addEmptyRows(int rows);
    void clearStorage();

    int m_columns = 0;
    int m_rows = 0;
    QStringList m_headers;
    std::string m_text;
    std::vector<std::uint32_t> m_ends;
    std::vector<std::uint32_t> m_order;
    QHash<quint64, QString> m_edited;
    QHash<quint64, Progress> m_progress;
    int m_cellsInRow = 0;
    ColorHook m_colorHook;
    HintHook m_hintHook;
};

} // namespace quorvel
