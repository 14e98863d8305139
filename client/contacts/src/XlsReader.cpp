/*
 * Reads the first worksheet of an .xls file through the freexl library into a WorkbookSheet. Each
 * freexl failure is mapped to a WorkbookError. The file size is checked before opening and the
 * sheet's size before any cell is read. Each cell type becomes display text through
 * WorkbookSheet's number and date helpers.
 */
#include "XlsReader.h"

#include "workbook/WorkbookError.h"

#include <QFile>
#include <QFileInfo>

#include <freexl.h>

namespace quorvel {

namespace {

// Holds the freexl handle and closes it in the destructor, so every throw after freexl_open still
// releases it.
class FreeXlHandle
{
public:
    ~FreeXlHandle()
    {
        if (m_handle)
            freexl_close(m_handle);
    }
    const void **out() { return &m_handle; }
    const void *get() const { return m_handle; }

private:
    const void *m_handle = nullptr;
};

} // namespace

XlsReader::XlsReader(const QString &path)
    : m_path(path)
{ }

WorkbookSheet XlsReader::read() const
{
    QFile probe(m_path);
    if (!probe.open(QIODevice::ReadOnly))
        throw WorkbookError::cannotOpen(m_path);
    // Files over MaxBytes are refused before freexl opens them.
    if (probe.size() > MaxBytes)
        throw WorkbookError::tooLarge(m_path);
    probe.close();

    FreeXlHandle xls;
    const int opened = freexl_open(QFile::encodeName(m_path).constData(), xls.out());
    // A missing file maps to cannotOpen, header and signature errors to notAWorkbook, and lack of
    // memory to tooLarge. Every other code maps to damaged.
    if (opened != FREEXL_OK) {
        if (opened == FREEXL_FILE_NOT_FOUND)
            throw WorkbookError::cannotOpen(m_path);
        if (opened == FREEXL_INVALID_CFBF_HEADER || opened == FREEXL_CFBF_INVALID_SIGNATURE
            || opened == FREEXL_BIFF_WORKBOOK_NOT_FOUND)
            throw WorkbookError::notAWorkbook(m_path);
        if (opened == FREEXL_INSUFFICIENT_MEMORY)
            throw WorkbookError::tooLarge(m_path);
        throw WorkbookError::damaged(m_path);
    }
    unsigned int info = 0;
    if (freexl_get_info(xls.get(), FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK
        && info == FREEXL_BIFF_OBFUSCATED)
        throw WorkbookError::notAWorkbook(m_path);
    unsigned int sheets = 0;
    // Only worksheet 0 is selected and read; a workbook reporting no sheets is refused.
    if (freexl_get_info(xls.get(), FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0
        || freexl_select_active_worksheet(xls.get(), 0) != FREEXL_OK)
        throw WorkbookError::notAWorkbook(m_path);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(xls.get(), &rows, &columns) != FREEXL_OK)
        throw WorkbookError::damaged(m_path);
    // Both limits are checked on the reported dimensions, so an oversized sheet fails before any
    // cell is read.
    if (columns > WorkbookSheet::MaxColumns)
        throw WorkbookError::tooManyColumns(m_path, WorkbookSheet::MaxColumns);
    if (rows > unsigned(WorkbookSheet::MaxRows))
        throw WorkbookError::tooLarge(m_path);

    WorkbookSheet sheet(m_path);
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(xls.get(), r, c, &v) != FREEXL_OK)
                throw WorkbookError::damaged(m_path);
            QString text;
            switch (v.type) {
            case FREEXL_CELL_INT:
                text = QString::number(v.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                text = WorkbookSheet::numberText(v.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                text = QString::fromUtf8(v.value.text_value);
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
                text = WorkbookSheet::isoDateText(QString::fromUtf8(v.value.text_value));
                break;
            case FREEXL_CELL_TIME:
                text = QString::fromUtf8(v.value.text_value);
                break;
            // Any other cell type leaves text empty, and setCell stores nothing for it.
            default:
                break;
            }
            // The int casts cannot overflow, since rows were checked against MaxRows and columns
            // against MaxColumns.
            sheet.setCell(int(r), int(c), text);
        }
    }
    return sheet;
}

} // namespace quorvel
