#pragma once

#include "workbook/WorkbookSheet.h"

#include <QString>

namespace quorvel {

// Reads the first sheet of a binary Excel workbook (.xls, BIFF) through libfreexl. Numbers
// come without a spurious decimal part, dates as "dd/mm/yyyy". A file libfreexl refuses, a
// protected workbook or one beyond the sheet limits stops the read with WorkbookError.
class XlsReader
{
public:
    static constexpr qint64 MaxBytes = qint64(256) << 20;

    explicit XlsReader(const QString &path);

    WorkbookSheet read() const;

private:
    QString m_path;
};

} // namespace quorvel
