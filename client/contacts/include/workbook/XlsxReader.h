#pragma once

#include "workbook/WorkbookSheet.h"

#include <QString>

namespace quorvel {

// Reads the first sheet of an Office Open XML workbook (.xlsx): the zip container through
// libzip, its small XML parts through QXmlStreamReader and the two big ones (the sheet and its
// shared strings) through SheetXmlScanner, streamed so that no part is held whole.
// Shared and inline strings give their text, numbers their value without a spurious decimal
// part, cells with a date format "dd/mm/yyyy". Anything that is not a readable workbook, or
// that would unpack beyond the limits (a zip bomb), stops the read with WorkbookError.
class XlsxReader
{
public:
    struct Limits
    {
        // Unpacked bytes of any one part of the workbook.
        qint64 partBytes = qint64(256) << 20;
        // A part larger than ratioFloor whose packed form is ratio times smaller is refused
        // before it is unpacked: spreadsheets never pack that well, bombs always do.
        qint64 ratioFloor = qint64(16) << 20;
        double ratio = 500;
    };

    explicit XlsxReader(const QString &path);

    void setLimits(const Limits &limits) { m_limits = limits; }
    const Limits &limits() const { return m_limits; }

    WorkbookSheet read() const;

private:
    QString m_path;
    Limits m_limits;
};

} // namespace quorvel
