/*
 * Streams a grid's visible columns to a one-sheet xlsx file through libxlsxwriter. Grid row 0 is
 * the header and becomes the bold first sheet row, and each later grid row keeps the same index in
 * the sheet. Hidden columns are dropped and the rest packed to the left, so sheet column i is the
 * i-th visible grid column. Empty cells are not written.
 */
#include "ExcelExport.h"

#include "client_ui/IAdvGrid.h"

#include <QFile>

#include <xlsxwriter.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace quorvel {

namespace {

[[noreturn]] void fail(const QString &path, lxw_error error)
{
    throw std::runtime_error(
        "Impossible d'écrire le fichier " + path.toStdString() + " : " + lxw_strerror(error));
}

} // namespace

void ExcelExport::write(const IAdvGrid &grid, const QString &path)
{
    const QByteArray fileName = QFile::encodeName(path);
    lxw_workbook_options options {};
    // Rows go to the file as they are written: flat memory for 100,000 rows.
    options.constant_memory = LXW_TRUE;
    lxw_workbook *workbook = workbook_new_opt(fileName.constData(), &options);
    if (!workbook)
        throw std::runtime_error("Impossible de créer le fichier " + path.toStdString());
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format *bold = workbook_add_format(workbook);
    format_set_bold(bold);

    std::vector<int> columns;
    for (int c = 0; c < grid.ColCount(); ++c) {
        if (!grid.isColumnHidden(c))
            columns.push_back(c);
    }
    lxw_error error = LXW_NO_ERROR;
    const int rows = grid.RowCount();
    for (int r = 0; r < rows && error == LXW_NO_ERROR; ++r) {
        // The empty placeholder row of an empty grid is no record.
        if (r == 1 && rows == 2) {
            bool empty = true;
            for (int c : columns)
                empty = empty && grid.Cells(c, 1).isEmpty();
            if (empty)
                break;
        }
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const QByteArray text = grid.Cells(columns[i], r).toUtf8();
            if (text.isEmpty())
                continue;
            error = worksheet_write_string(
                sheet, lxw_row_t(r), lxw_col_t(i), text.constData(), r == 0 ? bold : nullptr);
            if (error != LXW_NO_ERROR)
                break;
        }
    }
    // The workbook is closed even after a write error so its file and memory are released; a write
    // error is reported ahead of a close error.
    const lxw_error closeError = workbook_close(workbook);
    if (error != LXW_NO_ERROR)
        fail(path, error);
    if (closeError != LXW_NO_ERROR)
        fail(path, closeError);
}

} // namespace quorvel
