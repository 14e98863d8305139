#pragma once

#include "workbook/WorkbookSheet.h"

#include <QByteArray>
#include <QString>

namespace quorvel {

// Reads a text file of separated values (.csv) through libcsv. The separator is the one of
// ',', ';' and tab that the first line uses most (',' when it uses none); the text is UTF-8
// with or without its byte order mark, or else Windows-1252 (what spreadsheets on French
// desktops write). Quoted fields may hold separators, quotes and line breaks.
class CsvReader
{
public:
    // The largest file read.
    static constexpr qint64 MaxBytes = qint64(256) << 20;

    explicit CsvReader(const QString &path);

    WorkbookSheet read() const;

    // The separator the first line of the text uses.
    static char detectSeparator(const QByteArray &text);
    // The text of a field from its bytes, in the file's encoding.
    static QString decode(const char *bytes, qsizetype size, bool utf8);

private:
    QString m_path;
};

} // namespace quorvel
