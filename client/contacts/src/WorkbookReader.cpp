/*
 * Chooses a reader for a file from its first eight bytes, falling back on the extension, and
 * returns the sheet that reader produces.
 */
#include "workbook/WorkbookReader.h"

#include "XlsReader.h"
#include "workbook/CsvReader.h"
#include "workbook/WorkbookError.h"
#include "workbook/XlsxReader.h"

#include <QFile>
#include <QFileInfo>

namespace quorvel {

WorkbookSheet WorkbookReader::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw WorkbookError::cannotOpen(path);
    // The content is checked before the suffix, so a renamed workbook still goes to the reader
    // matching its bytes.
    const QByteArray head = file.read(8);
    file.close();
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (head.startsWith("PK\x03\x04"))
        return XlsxReader(path).read();
    if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return XlsReader(path).read();
    if (suffix == QLatin1String("csv") || suffix == QLatin1String("txt"))
        return CsvReader(path).read();
    // A workbook extension whose bytes match neither signature is reported as unreadable rather
    // than as an unsupported format.
    if (suffix == QLatin1String("xlsx") || suffix == QLatin1String("xls")
        || suffix == QLatin1String("xlsm"))
        throw WorkbookError::notAWorkbook(path);
    throw WorkbookError::unsupportedFormat(path);
}

} // namespace quorvel
