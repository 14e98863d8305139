/*
 * A sparse grid of cell texts that the readers fill through setCell, with limits on columns, rows
 * and total size, plus helpers that turn numbers and dates into display text. It tracks the used
 * range, the bounding box of non-empty cells. rowCount, columnCount and cell all work relative to
 * that box, so leading empty rows and columns never reach the grid.
 */
#include "workbook/WorkbookSheet.h"

#include "workbook/WorkbookError.h"

#include <QDate>
#include <QTime>

#include <cmath>

namespace quorvel {

WorkbookSheet::WorkbookSheet(const QString &path)
    : m_path(path)
{ }

// The column and row bounds are checked even for empty text; empty text then stops there without
// widening the used range.
void WorkbookSheet::setCell(int row, int column, const QString &text)
{
    if (column < 0 || column >= MaxColumns)
        throw WorkbookError::tooManyColumns(m_path, MaxColumns);
    if (row < 0 || row >= MaxRows)
        throw WorkbookError::tooLarge(m_path);
    if (text.isEmpty())
        return;
    const int firstRow = m_firstRow < 0 ? row : std::min(m_firstRow, row);
    const int lastRow = std::max(m_lastRow, row);
    const int firstColumn = m_firstColumn < 0 ? column : std::min(m_firstColumn, column);
    const int lastColumn = std::max(m_lastColumn, column);
    // The used range is what the grid will hold: refuse it before it is allocated.
    const long long area = (long long)(lastRow - firstRow + 1) * (lastColumn - firstColumn + 1);
    // m_cellsSet is only incremented when the area check passes, because || short-circuits.
    if (area > MaxCells || ++m_cellsSet > MaxCells)
        throw WorkbookError::tooLarge(m_path);
    m_firstRow = firstRow;
    m_lastRow = lastRow;
    m_firstColumn = firstColumn;
    m_lastColumn = lastColumn;

    // Storage is indexed by absolute row and column, and rows are ragged: each one grows only as
    // far as its last set column.
    if (std::size_t(row) >= m_rows.size())
        m_rows.resize(std::size_t(row) + 1);
    std::vector<QString> &cells = m_rows[std::size_t(row)];
    if (std::size_t(column) >= cells.size())
        cells.resize(std::size_t(column) + 1);
    cells[std::size_t(column)] = text;
}

int WorkbookSheet::rowCount() const
{
    return m_firstRow < 0 ? 0 : m_lastRow - m_firstRow + 1;
}

int WorkbookSheet::columnCount() const
{
    return m_firstColumn < 0 ? 0 : m_lastColumn - m_firstColumn + 1;
}

// Example: cells set at (3,2) and (5,4) give 3 rows and 3 columns, and cell(0,0) reads absolute
// (3,2). A position outside the storage returns an empty string.
QString WorkbookSheet::cell(int row, int column) const
{
    if (m_firstRow < 0 || row < 0 || column < 0)
        return {};
    const std::size_t r = std::size_t(row + m_firstRow);
    const std::size_t c = std::size_t(column + m_firstColumn);
    if (r >= m_rows.size() || c >= m_rows[r].size())
        return {};
    return m_rows[r][c];
}

QList<QStringList> WorkbookSheet::rows() const
{
    QList<QStringList> result;
    const int columns = columnCount();
    result.reserve(rowCount());
    for (int r = 0; r < rowCount(); ++r) {
        QStringList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << cell(r, c);
        result << row;
    }
    return result;
}

// Whole values below 1e18 print without a decimal part, so 3.0 gives "3". Others use 15
// significant digits, so 0.1 gives "0.1".
QString WorkbookSheet::numberText(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    if (value == std::trunc(value) && std::fabs(value) < 1e18)
        return QString::number((long long)value);
    return QString::number(value, 'g', 15);
}

QString WorkbookSheet::numberText(const QString &stored)
{
    const QString s = stored.trimmed();
    // Whole numbers are kept digit for digit (a long phone number stays exact).
    bool digitsOnly = !s.isEmpty();
    // Only an optional leading minus followed by digits counts, so "-0612" is kept as it is but
    // "-" alone is not.
    for (int i = 0; i < s.size() && digitsOnly; ++i)
        digitsOnly = s[i].isDigit() || (i == 0 && s[i] == QLatin1Char('-') && s.size() > 1);
    if (digitsOnly)
        return s;
    bool ok = false;
    const double value = s.toDouble(&ok);
    // "1.50" parses to 1.5 and prints "1.5". Unparsable text is returned untrimmed.
    return ok ? numberText(value) : stored;
}

QString WorkbookSheet::serialDateText(double serial, bool from1904, bool timeOnly)
{
    double days = std::floor(serial);
    // Example: 45000.5 gives 45000 days and 43200 seconds, so time 12:00:00. A fraction that
    // rounds to 86400 seconds rolls over to the next day at 00:00:00.
    long long seconds = std::llround((serial - days) * 86400.0);
    if (seconds >= 86400) {
        days += 1;
        seconds -= 86400;
    }
    const QTime time = QTime(0, 0).addSecs(int(seconds));
    if (timeOnly)
        return time.toString(QStringLiteral("hh:mm:ss"));
    QDate date;
    if (from1904) {
        date = QDate(1904, 1, 1).addDays((qint64)days);
    } else if (days < 60) {
        // Serial 60 is the 29/02/1900 the 1900 system counts although it never was: before it
        // the days run from 31/12/1899.
        date = QDate(1899, 12, 31).addDays((qint64)days);
    } else {
        date = QDate(1899, 12, 30).addDays((qint64)days);
    }
    QString text = dateText(date);
    // A midnight time is left off, so only the date is shown.
    if (seconds)
        text += QLatin1Char(' ') + time.toString(QStringLiteral("hh:mm:ss"));
    return text;
}

QString WorkbookSheet::dateText(const QDate &date)
{
    // A sheet of dates formats one per row: digits by hand, not a format string each time.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return date.toString(QStringLiteral("dd/MM/yyyy"));
    char16_t text[10];
    const auto two = [&](int at, int v) {
        text[at] = char16_t('0' + v / 10);
        text[at + 1] = char16_t('0' + v % 10);
    };
    two(0, date.day());
    text[2] = u'/';
    two(3, date.month());
    text[5] = u'/';
    // The year is written as two two-digit halves, so a four-digit year always takes positions
    // 6–9.
    two(6, date.year() / 100);
    two(8, date.year() % 100);
    return QString(reinterpret_cast<const QChar *>(text), 10);
}

// Only the first ten characters are parsed as yyyy-MM-dd; if they fail, the text comes back
// unchanged. Any rest other than 00:00:00 is added after a space.
QString WorkbookSheet::isoDateText(const QString &iso)
{
    const QString datePart = iso.left(10);
    const QDate date = QDate::fromString(datePart, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return iso;
    QString text = dateText(date);
    const QString rest = iso.mid(10).trimmed();
    if (!rest.isEmpty() && rest != QLatin1String("00:00:00"))
        text += QLatin1Char(' ') + rest;
    return text;
}

} // namespace quorvel
