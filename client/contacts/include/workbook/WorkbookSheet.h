#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace quorvel {

// The cells of one sheet as the import shows them: texts by row and column, gathered in any
// order by a reader and handed out as the sheet's used range (the smallest block holding every
// non-empty cell), row by row. The limits keep a hostile file from taking the machine's memory:
// a reader stops with WorkbookError as soon as one is crossed.
class WorkbookSheet
{
public:
    // The largest sheets the workbook formats themselves allow.
    static constexpr int MaxColumns = 16384;
    static constexpr int MaxRows = 1048576;
    // Cells of the used range (empty ones included) the import holds at most.
    static constexpr long long MaxCells = 5000000;

    // 'path' only names the file in error messages.
    explicit WorkbookSheet(const QString &path = {});

    // Row and column count from 0. An empty text leaves the cell empty. Beyond MaxColumns:
    // WorkbookError::tooManyColumns; beyond MaxRows or MaxCells: WorkbookError::tooLarge.
    void setCell(int row, int column, const QString &text);

    // The used range; empty when no cell holds text.
    int rowCount() const;
    int columnCount() const;
    QString cell(int row, int column) const;
    // Each row of the used range with exactly columnCount() texts.
    QList<QStringList> rows() const;

    const QString &path() const { return m_path; }

    // A number as a cell shows it: integers without a decimal part ("21698123456", not
    // "21698123456.0" or "2.1698123456E10"), others with up to 15 significant digits.
    static QString numberText(double value);
    // The stored text of a number ("42", "1.50", "2.1E3") as numberText shows it; text that is
    // no number is returned as it is.
    static QString numberText(const QString &stored);
    // "dd/mm/yyyy" for a date serial of the spreadsheet formats (days since 30/12/1899, or since
    // 01/01/1904 with 'from1904'), followed by " hh:mm:ss" when it has a time of day; with
    // 'timeOnly' just "hh:mm:ss".
    static QString serialDateText(double serial, bool from1904, bool timeOnly = false);
    // "dd/mm/yyyy" for a date.
    static QString dateText(const QDate &date);
    // "dd/mm/yyyy[ hh:mm:ss]" for "yyyy-mm-dd[ hh:mm:ss]"; other text as it is.
    static QString isoDateText(const QString &iso);

private:
    QString m_path;
    std::vector<std::vector<QString>> m_rows;
    int m_firstRow = -1;
    int m_lastRow = -1;
    int m_firstColumn = -1;
    int m_lastColumn = -1;
    long long m_cellsSet = 0;
};

} // namespace quorvel
