#pragma once

#include "workbook/WorkbookSheet.h"

#include <QString>

namespace quorvel {

// The import's one entry to the workbook readers: picks XlsxReader, XlsReader or CsvReader by
// the file's first bytes (a zip container, a compound document) or, for text, its ".csv"
// name, and returns the first sheet. Errors: WorkbookError.
class WorkbookReader
{
public:
    static WorkbookSheet read(const QString &path);
};

} // namespace quorvel
