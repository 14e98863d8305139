#pragma once

#include "client_ui/IAdvGridModel.h"

#include <QStringList>
#include <QTableView>

#include <memory>

namespace quorvel {

class IRecordSet;

// The grid of the list windows: shows the result of one SQL statement, one row per record,
// whole rows selected (several at a time). In grid terms row 0 is the header row and data
// rows count from 1, so record r (from 0) is grid row r + 1 and result field c is column c.
// An empty result leaves one empty data row.
//
//     grid->setSqlString({sql});
//     grid->SetDatabase("dbquorvel");
//     grid->Fill();
//     grid->ReleaseQuery();
class IAdvGrid : public QTableView
{
    Q_OBJECT
    Q_PROPERTY(QStringList SqlString READ SqlString WRITE setSqlString)
    Q_PROPERTY(QString DbName READ DbName WRITE setDbName)
    Q_PROPERTY(QString ColsHide READ ColsHide WRITE setColsHide)

public:
    explicit IAdvGrid(QWidget *parent = nullptr);
    ~IAdvGrid() override;

    // The statement the grid shows (its lines are copied).
    QStringList SqlString() const { return m_sqlString; }
    void setSqlString(const QStringList &lines) { m_sqlString = lines; }
    QString DbName() const { return m_dbName; }
    void setDbName(const QString &alias) { m_dbName = alias; }
    // Columns to keep hidden, as numbers separated by ";" ("6;7;8"); empty for none.
    QString ColsHide() const { return m_colsHide; }
    void setColsHide(const QString &columns) { m_colsHide = columns; }

    // DbName := alias; a new query of the grid's own on the program's database, with a copy
    // of SqlString as its statement.
    void SetDatabase(const QString &alias);
    // Fills the grid from the query: header kept, one row per record (floating-point fields
    // with three decimals), the ColsHide columns hidden. Database errors reach the caller;
    // the query stays open until ReleaseQuery.
    void Fill();
    void ReleaseQuery();
    // Shows the ColsHide columns again and leaves one empty data row.
    void ClearGrid();
    // Leaves one empty data row.
    void ClearRows();
    // Of the selected rows, keeps only the current one (and selects it).
    void SelectOnlyCurrentRow();

    // --- Grid-style access (row 0 is the header) -------------------------------------------
    // Column count and header texts, as the window's description gives them.
    void setColumnHeaders(const QStringList &headers);
    void setColumnHeader(int column, const QString &text);
    int ColCount() const;
    // Header row included: 2 for one data row.
    int RowCount() const;
    QString Cells(int column, int row) const;
    void SetCells(int column, int row, const QString &text);
    // The current row (1 for the first data row); 0 when there is none.
    int Row() const;
    // Makes a row current and the only selected one.
    void SetRow(int row);
    // Selected data rows in ascending order.
    QList<int> SelectedRows() const;
    int SelectedRowCount() const;
    bool IsRowSelected(int row) const;
    void SelectRows(int first, int last);
    // Selects every data row.
    void SelectAllRows();
    // The columns of ColsHide as numbers.
    QList<int> hiddenColumns() const;

    // A progress bar drawn flat in a cell (value 0..100), e.g. a campaign's share of sent
    // messages. Cleared by the next fill.
    void SetProgress(int column, int row, int value, const QColor &bar, const QColor &back);
    // Font colour of a cell (an invalid colour keeps the default); row counts from 1.
    void setCellColorHook(std::function<QColor(int column, int row)> hook);
    // Hint shown for a row under the pointer (empty: none); row counts from 1.
    void setRowHintHook(std::function<QString(int row)> hook);

    // Column widths from the header and the first rows' texts (never the whole result).
    void autoSizeColumns(int sampleRows = 200);

    IAdvGridModel *gridModel() const { return m_model; }

signals:
    // The current row moved (click, keys, SetRow, a fill); 0 when there is none.
    void currentRowChanged(int row);

private:
    void showHiddenColumns();
    void hideColumns();

    IAdvGridModel *m_model;
    QStringList m_sqlString;
    QString m_dbName;
    QString m_colsHide;
    std::unique_ptr<IRecordSet> m_query;
};

} // namespace quorvel
