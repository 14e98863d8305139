#pragma once

#include <QString>

namespace quorvel {

class IAdvGrid;

// Writes what a grid shows to an .xlsx workbook: one sheet, the header row in bold, then the
// data rows, every cell as text (numbers such as phone numbers keep their leading zeros);
// hidden columns are left out. Rows are streamed to the file, so memory stays flat whatever
// the number of rows.
class ExcelExport
{
public:
    // Raises std::runtime_error with the writer's reason when the file cannot be written.
    static void write(const IAdvGrid &grid, const QString &path);
};

} // namespace quorvel
