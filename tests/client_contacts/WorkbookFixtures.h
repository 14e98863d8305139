#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Workbooks written for the import tests.
namespace WorkbookFixtures {

// A zip container holding these parts (name, bytes), deflated.
void writeZip(const QString &path, const QList<QPair<QString, QByteArray>> &parts);
// The parts of a one-sheet workbook around the given sheetData body, with an optional shared
// string part.
QList<QPair<QString, QByteArray>> workbookParts(
    const QByteArray &sheetData, const QByteArray &sharedStrings = {});
// A real .xlsx through libxlsxwriter: rows of texts; a text of digits is written as a number,
// a "dd/mm/yyyy" text of a real date as a date cell with a date format.
void writeXlsx(const QString &path, const QList<QStringList> &rows);
// A minimal BIFF8 workbook (.xls) in a compound document: one sheet of texts and numbers
// (a text of digits is written as a number).
void writeXls(const QString &path, const QList<QStringList> &rows);
void writeFile(const QString &path, const QByteArray &bytes);

} // namespace WorkbookFixtures
