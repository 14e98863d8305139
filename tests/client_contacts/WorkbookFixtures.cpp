/*
 * Writes spreadsheet fixtures for the import tests: raw files, zip containers built from named
 * parts, the parts of a minimal xlsx workbook, real xlsx files through libxlsxwriter, and xls
 * files built byte by byte. writeXls wraps a BIFF8 stream from biffStream in a compound file with
 * one FAT sector and one directory sector; Bytes appends little-endian values and length-prefixed
 * records for both. Each writer throws std::runtime_error when a library call or the file write
 * fails. In both cell writers an empty text is skipped and a text matching the number pattern
 * becomes a number, so a digit-only phone number such as 0021698123457 loses its leading zeros.
 */
#include "WorkbookFixtures.h"

#include <QDataStream>
#include <QDate>
#include <QFile>
#include <QRegularExpression>

#include <xlsxwriter.h>
#include <zip.h>

#include <stdexcept>

namespace WorkbookFixtures {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // Truncates any existing file; a short write counts as a failure, just like a failed open.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

void writeZip(const QString &path, const QList<QPair<QString, QByteArray>> &parts)
{
    int error = 0;
    // ZIP_TRUNCATE replaces any archive already at the path.
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        throw std::runtime_error("zip_open failed");
    for (const auto &part : parts) {
        zip_source_t *src
            = zip_source_buffer(zip, part.second.constData(), zip_uint64_t(part.second.size()), 0);
        // ZIP_FL_OVERWRITE lets a later part with the same name replace an earlier one.
        if (!src || zip_file_add(zip, part.first.toUtf8().constData(), src, ZIP_FL_OVERWRITE) < 0)
            throw std::runtime_error("zip_file_add failed");
    }
    // The buffers live in 'parts' until the container is written here.
    if (zip_close(zip) != 0)
        throw std::runtime_error("zip_close failed");
}

QList<QPair<QString, QByteArray>> workbookParts(
    const QByteArray &sheetData, const QByteArray &sharedStrings)
{
    const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    QList<QPair<QString, QByteArray>> parts;
    parts << qMakePair(QStringLiteral("xl/workbook.xml"),
        "<?xml version=\"1.0\"?><workbook " + ns
            + " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
              "<sheets><sheet name=\"Feuil1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    // The relationship points the single sheet rId1 at worksheets/data.xml, the part written next.
    parts << qMakePair(QStringLiteral("xl/_rels/workbook.xml.rels"),
        QByteArray("<?xml version=\"1.0\"?><Relationships "
                   "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                   "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
                   "officeDocument/2006/relationships/worksheet\" Target=\"worksheets/data.xml\"/>"
                   "</Relationships>"));
    parts << qMakePair(QStringLiteral("xl/worksheets/data.xml"),
        "<?xml version=\"1.0\"?><worksheet " + ns + "><sheetData>" + sheetData
            + "</sheetData></worksheet>");
    // A null sharedStrings leaves the part out. A non-null one, even an empty one, is written
    // after the opening sst tag and its namespace, so it must carry the remaining attributes, the
    // content and the closing tag.
    if (!sharedStrings.isNull())
        parts << qMakePair(QStringLiteral("xl/sharedStrings.xml"),
            "<?xml version=\"1.0\"?><sst " + ns + sharedStrings);
    return parts;
}

void writeXlsx(const QString &path, const QList<QStringList> &rows)
{
    const QByteArray name = QFile::encodeName(path);
    lxw_workbook *workbook = workbook_new(name.constData());
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format *dateFormat = workbook_add_format(workbook);
    format_set_num_format(dateFormat, "dd/mm/yyyy");
    const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    const QRegularExpression date(QStringLiteral("^(\\d\\d)/(\\d\\d)/(\\d\\d\\d\\d)$"));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            const QString &text = rows[r][c];
            if (text.isEmpty())
                continue;
            const auto d = date.match(text);
            // The number test comes first, so 98123458 becomes a number. 31/02/1980 matches the
            // date pattern but QDate rejects it, so it is written as text and reaches the importer
            // as an unreadable date.
            if (number.match(text).hasMatch()) {
                worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), text.toDouble(), nullptr);
            } else if (d.hasMatch()
                && QDate(d.captured(3).toInt(), d.captured(2).toInt(), d.captured(1).toInt())
                       .isValid()) {
                // Year, month and day, followed by a zero time of day.
                lxw_datetime dt { d.captured(3).toInt(), d.captured(2).toInt(),
                    d.captured(1).toInt(), 0, 0, 0 };
                worksheet_write_datetime(sheet, lxw_row_t(r), lxw_col_t(c), &dt, dateFormat);
            } else {
                worksheet_write_string(
                    sheet, lxw_row_t(r), lxw_col_t(c), text.toUtf8().constData(), nullptr);
            }
        }
    }
    // workbook_close is what writes the file.
    if (workbook_close(workbook) != LXW_NO_ERROR)
        throw std::runtime_error("workbook_close failed");
}

namespace {

// Appends values low byte first; the wider writers are built from the narrower ones.
class Bytes
{
public:
    QByteArray data;
    void u8(quint8 v) { data.append(char(v)); }
    void u16(quint16 v)
    {
        u8(quint8(v));
        u8(quint8(v >> 8));
    }
    void u32(quint32 v)
    {
        u16(quint16(v));
        u16(quint16(v >> 16));
    }
    void f64(double v)
    {
        quint64 bits;
        // memcpy copies the double's bit pattern unchanged.
        memcpy(&bits, &v, 8);
        u32(quint32(bits));
        u32(quint32(bits >> 32));
    }
    // A record is its type, then its body length, then the body.
    void record(quint16 type, const QByteArray &body)
    {
        u16(type);
        u16(quint16(body.size()));
        data += body;
    }
};

// kind is the only field that varies; callers pass one value for the globals and another for the
// sheet.
QByteArray bof(quint16 kind)
{
    Bytes b;
    b.u16(0x0600);
    b.u16(kind);
    b.u16(0x0DBB);
    b.u16(0x07CC);
    b.u32(0);
    b.u32(6);
    return b.data;
}

// The BIFF8 stream: globals (code page, sheet entry, string table), then the sheet.
QByteArray biffStream(const QList<QStringList> &rows)
{
    // Same number pattern as writeXlsx, but dates get no special case here and are stored as
    // strings.
    const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    QStringList strings;
    int columns = 0;
    for (const QStringList &row : rows) {
        // columns is the length of the longest row, used in the dimensions record.
        columns = std::max(columns, int(row.size()));
        for (const QString &t : row)
            if (!t.isEmpty() && !number.match(t).hasMatch() && !strings.contains(t))
                strings << t;
    }
    Bytes sst;
    // Both counts are written with the same value, the list size.
    sst.u32(quint32(strings.size()));
    sst.u32(quint32(strings.size()));
    for (const QString &s : strings) {
        sst.u16(quint16(s.size()));
        sst.u8(1); // UTF-16 characters
        for (QChar ch : s)
            sst.u16(ch.unicode());
    }

    Bytes globals;
    globals.record(0x0809, bof(0x0005));
    globals.record(0x0042, QByteArray("\xB0\x04", 2)); // code page 1200
    // The sheet entry record starts here; its body begins 4 bytes later, after the record's type
    // and length.
    const int boundSheetAt = globals.data.size();
    Bytes sheetEntry;
    sheetEntry.u32(0); // patched below
    sheetEntry.u8(0);
    sheetEntry.u8(0);
    sheetEntry.u8(6);
    sheetEntry.u8(0);
    sheetEntry.data += "Feuil1";
    globals.record(0x0085, sheetEntry.data);
    globals.record(0x00FC, sst.data);
    globals.record(0x000A, {});

    Bytes sheet;
    sheet.record(0x0809, bof(0x0010));
    Bytes dim;
    dim.u32(0);
    dim.u32(quint32(rows.size()));
    dim.u16(0);
    dim.u16(quint16(columns));
    dim.u16(0);
    sheet.record(0x0200, dim.data);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            const QString &t = rows[r][c];
            if (t.isEmpty())
                continue;
            Bytes cell;
            cell.u16(quint16(r));
            cell.u16(quint16(c));
            cell.u16(0);
            if (number.match(t).hasMatch()) {
                cell.f64(t.toDouble());
                sheet.record(0x0203, cell.data);
            } else {
                cell.u32(quint32(strings.indexOf(t)));
                sheet.record(0x00FD, cell.data);
            }
        }
    }
    sheet.record(0x000A, {});

    QByteArray stream = globals.data;
    // The sheet follows the globals directly, so its offset is the globals' size, written
    // little-endian into the first body field of the sheet entry.
    const quint32 sheetAt = quint32(stream.size());
    for (int i = 0; i < 4; ++i)
        stream[boundSheetAt + 4 + i] = char(sheetAt >> (8 * i));
    return stream + sheet.data;
}

} // namespace

void writeXls(const QString &path, const QList<QStringList> &rows)
{
    QByteArray stream = biffStream(rows);
    const int streamSize = stream.size();
    // Below 4096 bytes a stream would live in the mini stream: pad it past that, whole sectors.
    const int padded = std::max(4096, (streamSize + 511) / 512 * 512);
    stream.append(QByteArray(padded - streamSize, '\0'));
    const quint32 sectors = quint32(padded / 512);
    // One 512-byte FAT sector holds 128 entries, and the FAT and directory sectors take two of
    // them.
    if (sectors + 2 > 128)
        throw std::runtime_error("fixture too large for one FAT sector");

    const quint32 endOfChain = 0xFFFFFFFE, freeSector = 0xFFFFFFFF, fatSector = 0xFFFFFFFD;
    Bytes header;
    header.data += QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header.data += QByteArray(16, '\0');
    header.u16(0x003E);
    header.u16(0x0003);
    header.u16(0xFFFE);
    header.u16(9);
    header.u16(6);
    header.data += QByteArray(6, '\0');
    header.u32(0); // directory sectors (version 3)
    header.u32(1); // FAT sectors
    header.u32(1); // first directory sector
    header.u32(0);
    header.u32(4096);
    header.u32(endOfChain); // no mini FAT
    header.u32(0);
    header.u32(endOfChain); // no DIFAT sectors
    header.u32(0);
    header.u32(0); // the FAT is sector 0
    // The header has 109 FAT sector slots; only the first is used, and the header comes to 512
    // bytes in all.
    for (int i = 1; i < 109; ++i)
        header.u32(freeSector);

    Bytes fat;
    // Sector 0 is marked as the FAT; sector 1, the directory, is a one-sector chain.
    fat.u32(fatSector);
    fat.u32(endOfChain);
    for (quint32 s = 0; s < sectors; ++s)
        fat.u32(s + 1 == sectors ? endOfChain : 2 + s + 1);
    while (fat.data.size() < 512)
        fat.u32(freeSector);

    // Each entry is 128 bytes: a 64-byte UTF-16 name, its length in bytes including the
    // terminator, the type, one flag byte, two absent sibling ids, the child, a zeroed block, the
    // start sector, the size and a zero.
    auto entry = [](const QString &name, quint8 type, quint32 child, quint32 start, quint32 size) {
        Bytes e;
        for (QChar ch : name)
            e.u16(ch.unicode());
        e.data.append(QByteArray(64 - e.data.size(), '\0'));
        e.u16(name.isEmpty() ? 0 : quint16((name.size() + 1) * 2));
        e.u8(type);
        e.u8(1);
        e.u32(0xFFFFFFFF);
        e.u32(0xFFFFFFFF);
        e.u32(child);
        e.data.append(QByteArray(16 + 4 + 16, '\0'));
        e.u32(start);
        e.u32(size);
        e.u32(0);
        return e.data;
    };
    // The root's child 1 is the Workbook entry. The root has no mini stream, so it starts at
    // end-of-chain with size 0, and the Workbook starts at sector 2 with the padded size.
    QByteArray directory = entry(QStringLiteral("Root Entry"), 5, 1, endOfChain, 0)
        + entry(QStringLiteral("Workbook"), 2, 0xFFFFFFFF, 2, quint32(padded));
    // Two empty entries fill out the directory sector after the two real ones.
    while (directory.size() < 512)
        directory += entry(QString(), 0, 0xFFFFFFFF, 0, 0);

    // The header is followed by the FAT (sector 0), the directory (sector 1) and the stream (from
    // sector 2 on).
    writeFile(path, header.data + fat.data + directory + stream);
}

} // namespace WorkbookFixtures
