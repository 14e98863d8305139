/*
 * Reads the first worksheet of an .xlsx workbook out of its zip container with libzip and turns
 * each cell into the text it shows, filling a WorkbookSheet. read() works in a fixed order.
 * workbook.xml gives the 1904 calendar flag and the first sheet's relation id, and
 * workbook.xml.rels maps that id, the shared strings and the styles to part names. The styles give
 * a kind (number, date, time) per cell format, the shared strings give the string table, and then
 * the sheet part is streamed cell by cell. Every part is unpacked through XmlPart, which enforces
 * the size and compression-ratio limits as bytes arrive; malformed XML or container errors become
 * WorkbookError.
 */
#include "workbook/XlsxReader.h"

#include "workbook/SheetXmlScanner.h"
#include "workbook/WorkbookError.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QXmlStreamReader>

#include <zip.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

namespace quorvel {

namespace {

// Deleter for ZipPtr: zip_discard closes the archive without writing anything back, which is all a
// read-only open needs.
struct ZipDiscard
{
    void operator()(zip_t *zip) const { zip_discard(zip); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipDiscard>;

// One XML part of the container, unpacked chunk by chunk into the XML reader as it asks for
// more, and never beyond the part limit, whatever the container claims about its size.
class XmlPart
{
public:
    // Screens the part from its stat before opening it. A declared size above partBytes is
    // tooLarge. So is a declared size above ratioFloor that exceeds ratio times the compressed
    // size.
    XmlPart(zip_t *zip, zip_int64_t index, const XlsxReader::Limits &limits, const QString &path)
        : m_path(path)
    {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip, zip_uint64_t(index), 0, &st) != 0)
            throw WorkbookError::damaged(path);
        m_limit = limits.partBytes;
        // These checks see only what the container declares; read() still counts the real bytes,
        // since the size may be absent or false.
        if ((st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(m_limit))
            throw WorkbookError::tooLarge(path);
        // The max with 1 makes a stored compressed size of 0 compare against ratio × 1 rather than
        // 0, so a large part claiming zero compressed bytes is refused.
        if ((st.valid & ZIP_STAT_SIZE) && (st.valid & ZIP_STAT_COMP_SIZE)
            && st.size > zip_uint64_t(limits.ratioFloor)
            && double(st.size) > limits.ratio * double(std::max<zip_uint64_t>(st.comp_size, 1)))
            throw WorkbookError::tooLarge(path);
        // -1 when the container gives no size; readSharedStrings then bounds the entry count by
        // partBytes instead.
        m_declaredSize = (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : -1;
        m_file = zip_fopen_index(zip, zip_uint64_t(index), 0);
        if (!m_file)
            throw WorkbookError::damaged(path);
    }
    ~XmlPart()
    {
        if (m_file)
            zip_fclose(m_file);
    }
    // Not copyable: the object owns the zip_file_t, and the destructor closes it, so a copy would
    // close the same handle twice.
    XmlPart(const XmlPart &) = delete;
    XmlPart &operator=(const XmlPart &) = delete;

    // The reader starts with no data and only receives bytes inside next(), so callers must
    // advance with next(), not with readNext() on this reader.
    QXmlStreamReader &xml() { return m_xml; }
    // The part's bytes for the scanner of the big parts, within the same limits.
    SheetXmlScanner::Source source()
    {
        // The lambda captures this, so the Source must not outlive the XmlPart.
        return [this](char *buffer, std::size_t capacity) { return read(buffer, capacity); };
    }
    qint64 declaredSize() const { return m_declaredSize; }

    // The next token; false at the end of the document. Malformed or cut XML: damaged.
    bool next()
    {
        // QXmlStreamReader reports PrematureEndOfDocumentError when its buffer runs dry; feed()
        // then adds the next chunk and the token is read again. Once feed() has met the end of the
        // part, the same error means the XML is cut off.
        for (;;) {
            const QXmlStreamReader::TokenType t = m_xml.readNext();
            if (t == QXmlStreamReader::EndDocument)
                return false;
            if (!m_xml.hasError())
                return true;
            if (m_xml.error() != QXmlStreamReader::PrematureEndOfDocumentError || m_end)
                throw WorkbookError::damaged(m_path);
            feed();
        }
    }

    // Up to 'capacity' further unpacked bytes into 'buffer'; 0 at the end of the part.
    std::size_t read(char *buffer, std::size_t capacity)
    {
        // A negative count from zip_fread is a read failure of the container.
        const zip_int64_t n = zip_fread(m_file, buffer, zip_uint64_t(capacity));
        if (n < 0)
            throw WorkbookError::damaged(m_path);
        // The running total of real unpacked bytes enforces the limit even when the stat had no
        // size or a false one. The check comes after the read, so at most one buffer's worth is
        // read past the limit before the throw.
        m_read += n;
        if (m_read > m_limit)
            throw WorkbookError::tooLarge(m_path);
        return std::size_t(n);
    }

private:
    void feed()
    {
        // Reads 64 KiB at a time; QByteArray copies the chunk, so the stack buffer can go when
        // feed returns.
        char buffer[1 << 16];
        const std::size_t n = read(buffer, sizeof buffer);
        // Zero bytes marks the end of the part; from then on next() treats another premature end
        // as damage instead of feeding again.
        if (n == 0) {
            m_end = true;
            return;
        }
        m_xml.addData(QByteArray(buffer, int(n)));
    }

    QString m_path;
    zip_file_t *m_file = nullptr;
    QXmlStreamReader m_xml;
    qint64 m_limit = 0;
    qint64 m_read = 0;
    qint64 m_declaredSize = -1;
    bool m_end = false;
};

// Case-insensitive lookup of a part by name; a negative result means the part is absent, and every
// caller tests for that.
zip_int64_t locate(zip_t *zip, const QString &name)
{
    return zip_name_locate(zip, name.toUtf8().constData(), ZIP_FL_NOCASE);
}

// Date formats among the built-in number formats; the second set shows a time of day only.
bool builtinDateFormat(int id, bool &timeOnly)
{
    // Every time-only id (18–21, 45–47) also falls in the date ranges, so timeOnly is only
    // meaningful when the function returns true. For example, id 14 is a date, id 20 is a time of
    // day, id 22 is a date with a time and not timeOnly, and id 0 is no date.
    timeOnly = (id >= 18 && id <= 21) || (id >= 45 && id <= 47);
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47)
        || (id >= 50 && id <= 58);
}

// A format code shows a date when, outside its quoted texts, escapes and [..] sections, it has
// a day or year part; a time alone when it has only hours or seconds.
bool customDateFormat(const QString &code, bool &timeOnly)
{
    // Letters are lowercased, so "D" counts as "d". 'm' is left out because it is both month and
    // minute; "mm:ss" is therefore time-only through its 's', and "yyyy-mm-dd" is a date.
    bool date = false;
    bool time = false;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code[i].toLower();
        // Skips quoted text, so "\"day\" 0" is no date. An unclosed quote or bracket ends the
        // scan.
        if (c == QLatin1Char('"')) {
            const int close = code.indexOf(QLatin1Char('"'), i + 1);
            i = close < 0 ? code.size() : close;
        } else if (c == QLatin1Char('[')) {
            const int close = code.indexOf(QLatin1Char(']'), i + 1);
            i = close < 0 ? code.size() : close;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i;
        } else if (c == QLatin1Char('d') || c == QLatin1Char('y')) {
            date = true;
        } else if (c == QLatin1Char('h') || c == QLatin1Char('s')) {
            time = true;
        }
    }
    timeOnly = time && !date;
    return date || time;
}

// Column (from 0) and row (from 0) of a cell reference such as "AB12"; -1 for a part that is
// missing. A column beyond the limit stops the read before the number can grow further.
void parseReference(std::string_view ref, int &column, int &row, const QString &path)
{
    // Letters form a bijective base-26 column, then digits the row. "AB12" gives c = 1×26 + 2 =
    // 28, so column 27, and row 11. "12" alone gives column -1 and row 11. Checking the limit
    // after each step keeps c and r from overflowing.
    column = -1;
    row = -1;
    std::size_t i = 0;
    long long c = 0;
    for (; i < ref.size(); ++i) {
        const char l = ref[i];
        const int letter
            = l >= 'A' && l <= 'Z' ? l - 'A' + 1 : (l >= 'a' && l <= 'z' ? l - 'a' + 1 : 0);
        if (letter == 0)
            break;
        c = c * 26 + letter;
        if (c > WorkbookSheet::MaxColumns)
            throw WorkbookError::tooManyColumns(path, WorkbookSheet::MaxColumns);
    }
    if (i > 0)
        column = int(c - 1);
    long long r = 0;
    int digits = 0;
    for (; i < ref.size() && ref[i] >= '0' && ref[i] <= '9'; ++i, ++digits) {
        r = r * 10 + (ref[i] - '0');
        if (r > WorkbookSheet::MaxRows)
            throw WorkbookError::tooLarge(path);
    }
    if (digits > 0)
        row = int(r - 1);
}

// kinds is indexed by a format's position in cellXfs, which is the number a cell's s attribute
// carries.
struct Styles
{
    // Per cell format index: 0 number, 1 date, 2 time of day.
    QList<char> kinds;
};

// ASCII white space around a value, as writers may leave it.
std::string_view trimmed(std::string_view s)
{
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return s;
}

// A whole number written in decimal; false for anything else, or beyond 18 digits.
bool parseInteger(std::string_view s, qint64 &value)
{
    // The 18-digit cap keeps v below 10^18, inside qint64, so the loop cannot overflow. For
    // example, " +42 " gives 42, "-" gives false and "4.0" gives false.
    s = trimmed(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty() || s.size() > 18)
        return false;
    qint64 v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    value = negative ? -v : v;
    return true;
}

QString fromUtf8(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The shared strings: each entry's text, its runs joined, its phonetic reading left out.
QStringList readSharedStrings(XmlPart &part, const XlsxReader::Limits &limits, const QString &path)
{
    // Runs of a rich entry are concatenated in text until </si>. The t elements inside rPh are
    // skipped, so the phonetic reading stays out. Each entry is appended at its </si>, so list
    // positions match the indexes that sheet cells use.
    QStringList shared;
    SheetXmlScanner x(part.source());
    std::string text;
    int depthInSi = 0;
    bool inPhonetic = false;
    bool inText = false;
    try {
        for (;;) {
            const SheetXmlScanner::Token t = x.next();
            if (t == SheetXmlScanner::Token::EndDocument)
                break;
            if (t == SheetXmlScanner::Token::StartElement) {
                const std::string_view name = x.name();
                if (name == "sst") {
                    // Every entry takes at least "<si/>": a count the part cannot hold is a lie
                    // that must not size anything.
                    qint64 count = 0;
                    const bool ok = parseInteger(x.attribute("uniqueCount"), count);
                    // Every entry needs at least the 5 bytes of "<si/>". A declared part of 1000
                    // bytes therefore has room for 201 entries, and a uniqueCount of 500 is
                    // refused as damaged. A missing or unreadable count is not checked and
                    // reserves nothing.
                    const qint64 room = part.declaredSize() >= 0 ? part.declaredSize() / 5 + 1
                                                                 : limits.partBytes / 5;
                    if (ok && (count < 0 || count > room))
                        throw WorkbookError::damaged(path);
                    if (ok)
                        shared.reserve(int(std::min<qint64>(count, 1 << 20)));
                } else if (name == "si") {
                    ++depthInSi;
                    text.clear();
                } else if (name == "rPh") {
                    inPhonetic = true;
                } else if (name == "t") {
                    inText = depthInSi > 0 && !inPhonetic;
                }
            } else if (t == SheetXmlScanner::Token::Text) {
                if (inText)
                    text += x.text();
            } else {
                const std::string_view name = x.name();
                if (name == "t") {
                    inText = false;
                } else if (name == "rPh") {
                    inPhonetic = false;
                } else if (name == "si") {
                    --depthInSi;
                    shared << fromUtf8(text);
                }
            }
        }
    } catch (const SheetXmlScanner::Malformed &) {
        // The scanner's own parse failure is reported like any other damaged workbook.
        throw WorkbookError::damaged(path);
    }
    return shared;
}

// How a cell's value is to be read, from its type attribute.
enum class CellType { Number, Shared, Inline, Text, IsoDate };

// "str", "e" and "b" store their displayed value directly, so a boolean shows as its stored "0" or
// "1". Any other or missing type, including "n", is read as a number.
CellType cellType(std::string_view t)
{
    if (t == "s")
        return CellType::Shared;
    if (t == "inlineStr")
        return CellType::Inline;
    if (t == "str" || t == "e" || t == "b")
        return CellType::Text;
    if (t == "d")
        return CellType::IsoDate;
    return CellType::Number;
}

// The text a cell shows, from its value (or inline text) as the sheet stores it.
QString cellText(CellType type, const std::string &value, const std::string &inlineText, int style,
    const QStringList &shared, const Styles &styles, bool from1904, const QString &path)
{
    switch (type) {
    case CellType::Shared: {
        // An empty value gives an empty cell. An index that is not an integer or is outside the
        // table is damage; with no shared-strings part, any shared cell that has a value is
        // refused.
        if (value.empty())
            return {};
        qint64 i = 0;
        if (!parseInteger(value, i) || i < 0 || i >= shared.size())
            throw WorkbookError::damaged(path);
        return shared.at(int(i));
    }
    case CellType::Inline:
        return fromUtf8(inlineText);
    case CellType::Text:
        return fromUtf8(value);
    case CellType::IsoDate:
        return WorkbookSheet::isoDateText(fromUtf8(trimmed(value)));
    case CellType::Number:
        break;
    }
    if (value.empty())
        return {};
    // A style index outside kinds (or a workbook without styles) reads as a plain number.
    const char kind = style >= 0 && style < styles.kinds.size() ? styles.kinds.at(style) : char(0);
    if (kind != 0) {
        // Serials are plain decimals: read without the locale machinery of QString.
        std::string_view serial = trimmed(value);
        if (!serial.empty() && serial.front() == '+')
            serial.remove_prefix(1);
        double number = 0;
        const auto [end, error]
            = std::from_chars(serial.data(), serial.data() + serial.size(), number);
        if (error == std::errc() && end == serial.data() + serial.size() && !serial.empty()
            && std::isfinite(number))
            return WorkbookSheet::serialDateText(number, from1904, kind == 2);
    }
    // Whole numbers, the usual case, are kept digit for digit without a detour.
    bool digitsOnly = true;
    // "-12" and "007" are kept exactly as stored; "-" alone, "1.5", "1E3" and values with
    // surrounding spaces go through numberText.
    for (std::size_t k = 0; k < value.size() && digitsOnly; ++k)
        digitsOnly = (value[k] >= '0' && value[k] <= '9')
            || (k == 0 && value[k] == '-' && value.size() > 1);
    if (digitsOnly)
        return QString::fromLatin1(value.data(), qsizetype(value.size()));
    return WorkbookSheet::numberText(fromUtf8(value));
}

// The cells of the sheet part into 'sheet'.
void readCells(XmlPart &part, const QStringList &shared, const Styles &styles, bool from1904,
    WorkbookSheet &sheet, const QString &path)
{
    // Elements before and after sheetData are ignored. Row and column come from the r attributes
    // when present, otherwise one past the previous. Each cell is written at its </c>, once its
    // value and inline text have been collected.
    SheetXmlScanner x(part.source());
    int row = -1;
    int column = -1;
    CellType type = CellType::Number;
    int style = 0;
    std::string value;
    std::string inlineText;
    bool inValue = false;
    bool inInline = false;
    bool inInlineText = false;
    bool inPhonetic = false;
    bool inSheetData = false;
    try {
        for (;;) {
            const SheetXmlScanner::Token t = x.next();
            if (t == SheetXmlScanner::Token::EndDocument)
                break;
            if (t == SheetXmlScanner::Token::StartElement) {
                const std::string_view name = x.name();
                if (name == "sheetData") {
                    inSheetData = true;
                } else if (!inSheetData) {
                    continue;
                } else if (name == "row") {
                    qint64 r = 0;
                    const bool ok = parseInteger(x.attribute("r"), r);
                    if (ok && (r < 1 || r > WorkbookSheet::MaxRows))
                        throw WorkbookError::tooLarge(path);
                    // Without a usable r, the row follows the previous one; starting from -1, the
                    // first such row is 0.
                    row = ok ? int(r - 1) : row + 1;
                    // Resetting the column per row lets the first cell without a reference land in
                    // column 0. For example, <c r="B3"> gives column 1, row 2, and a following <c>
                    // without r gives column 2.
                    column = -1;
                } else if (name == "c") {
                    int refColumn = -1;
                    int refRow = -1;
                    parseReference(x.attribute("r"), refColumn, refRow, path);
                    column = refColumn >= 0 ? refColumn : column + 1;
                    if (refRow >= 0)
                        row = refRow;
                    // A first cell with no row information anywhere is placed in row 0.
                    if (row < 0)
                        row = 0;
                    type = cellType(x.attribute("t"));
                    qint64 s = 0;
                    // An s that is missing, not an integer or outside int falls back to format 0.
                    style = parseInteger(x.attribute("s"), s) && s >= INT_MIN && s <= INT_MAX
                        ? int(s)
                        : 0;
                    value.clear();
                    inlineText.clear();
                } else if (name == "v") {
                    inValue = true;
                } else if (name == "is") {
                    inInline = true;
                } else if (name == "rPh") {
                    inPhonetic = true;
                } else if (name == "t") {
                    inInlineText = inInline && !inPhonetic;
                }
            } else if (t == SheetXmlScanner::Token::Text) {
                if (inValue)
                    value += x.text();
                else if (inInlineText)
                    inlineText += x.text();
            } else {
                const std::string_view name = x.name();
                if (name == "sheetData") {
                    inSheetData = false;
                } else if (name == "v") {
                    inValue = false;
                } else if (name == "is") {
                    inInline = false;
                } else if (name == "rPh") {
                    inPhonetic = false;
                } else if (name == "t") {
                    inInlineText = false;
                } else if (name == "c" && inSheetData) {
                    sheet.setCell(row, column,
                        cellText(type, value, inlineText, style, shared, styles, from1904, path));
                }
            }
        }
    } catch (const SheetXmlScanner::Malformed &) {
        throw WorkbookError::damaged(path);
    }
}

} // namespace

XlsxReader::XlsxReader(const QString &path)
    : m_path(path)
{ }

WorkbookSheet XlsxReader::read() const
{
    // Opening with QFile first lets an unreadable or missing file be reported as cannotOpen before
    // libzip classifies it.
    QFile probe(m_path);
    if (!probe.open(QIODevice::ReadOnly))
        throw WorkbookError::cannotOpen(m_path);
    probe.close();

    int zipError = 0;
    // ZIP_CHECKCONS asks libzip to check the archive's consistency. A non-zip file becomes
    // notAWorkbook, open and read errors become cannotOpen, and anything else is damaged.
    ZipPtr zip(
        zip_open(QFile::encodeName(m_path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &zipError));
    if (!zip) {
        if (zipError == ZIP_ER_NOZIP)
            throw WorkbookError::notAWorkbook(m_path);
        if (zipError == ZIP_ER_OPEN || zipError == ZIP_ER_READ || zipError == ZIP_ER_NOENT)
            throw WorkbookError::cannotOpen(m_path);
        throw WorkbookError::damaged(m_path);
    }

    // The workbook part: the calendar and the first sheet's relation id.
    const zip_int64_t workbookIndex = locate(zip.get(), QStringLiteral("xl/workbook.xml"));
    if (workbookIndex < 0)
        throw WorkbookError::notAWorkbook(m_path);
    bool from1904 = false;
    QString sheetRelation;
    {
        // Each part lives in its own block, so its file is closed before the next part is opened.
        XmlPart part(zip.get(), workbookIndex, m_limits, m_path);
        QXmlStreamReader &x = part.xml();
        while (part.next()) {
            if (!x.isStartElement())
                continue;
            if (x.name() == QLatin1String("workbookPr")) {
                const QStringView v = x.attributes().value(QLatin1String("date1904"));
                from1904 = v == QLatin1String("1") || v == QLatin1String("true");
            } else if (x.name() == QLatin1String("sheet") && sheetRelation.isEmpty()) {
                for (const QXmlStreamAttribute &a : x.attributes())
                    if (a.name() == QLatin1String("id"))
                        sheetRelation = a.value().toString();
            }
        }
    }

    // These defaults hold when the relations part is missing or lacks the relation.
    QString sheetName = QStringLiteral("xl/worksheets/sheet1.xml");
    QString sharedName = QStringLiteral("xl/sharedStrings.xml");
    QString stylesName = QStringLiteral("xl/styles.xml");
    const zip_int64_t relsIndex = locate(zip.get(), QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (relsIndex >= 0) {
        XmlPart part(zip.get(), relsIndex, m_limits, m_path);
        QXmlStreamReader &x = part.xml();
        auto resolve = [](const QString &target) {
            // "/xl/sharedStrings.xml" becomes "xl/sharedStrings.xml", and "worksheets/sheet2.xml"
            // becomes "xl/worksheets/sheet2.xml".
            return target.startsWith(QLatin1Char('/')) ? target.mid(1)
                                                       : QStringLiteral("xl/") + target;
        };
        while (part.next()) {
            if (!x.isStartElement() || x.name() != QLatin1String("Relationship"))
                continue;
            const QXmlStreamAttributes a = x.attributes();
            const QString target = a.value(QLatin1String("Target")).toString();
            const QStringView type = a.value(QLatin1String("Type"));
            // The sheet's Id is tested first, so that relation is never taken as shared strings or
            // styles.
            if (!sheetRelation.isEmpty() && a.value(QLatin1String("Id")) == sheetRelation)
                sheetName = resolve(target);
            else if (type.endsWith(QLatin1String("/sharedStrings")))
                sharedName = resolve(target);
            else if (type.endsWith(QLatin1String("/styles")))
                stylesName = resolve(target);
        }
    }

    Styles styles;
    const zip_int64_t stylesIndex = locate(zip.get(), stylesName);
    if (stylesIndex >= 0) {
        XmlPart part(zip.get(), stylesIndex, m_limits, m_path);
        QXmlStreamReader &x = part.xml();
        // Only codes already seen can override a built-in id, and numFmts precedes cellXfs in the
        // part. xf elements outside cellXfs (cellStyleXfs) are not counted.
        QHash<int, QString> customCodes;
        bool inCellXfs = false;
        while (part.next()) {
            if (x.isStartElement()) {
                const QXmlStreamAttributes a = x.attributes();
                if (x.name() == QLatin1String("numFmt")) {
                    customCodes.insert(a.value(QLatin1String("numFmtId")).toInt(),
                        a.value(QLatin1String("formatCode")).toString());
                } else if (x.name() == QLatin1String("cellXfs")) {
                    inCellXfs = true;
                } else if (inCellXfs && x.name() == QLatin1String("xf")) {
                    const int id = a.value(QLatin1String("numFmtId")).toInt();
                    bool timeOnly = false;
                    const bool isDate = customCodes.contains(id)
                        ? customDateFormat(customCodes.value(id), timeOnly)
                        : builtinDateFormat(id, timeOnly);
                    // Appending in order makes each entry's index equal its xf position, the
                    // number cells refer to.
                    styles.kinds << char(isDate ? (timeOnly ? 2 : 1) : 0);
                }
            } else if (x.isEndElement() && x.name() == QLatin1String("cellXfs")) {
                inCellXfs = false;
            }
        }
    }

    // Shared strings are optional; without them the list stays empty.
    QStringList shared;
    const zip_int64_t sharedIndex = locate(zip.get(), sharedName);
    if (sharedIndex >= 0) {
        XmlPart part(zip.get(), sharedIndex, m_limits, m_path);
        shared = readSharedStrings(part, m_limits, m_path);
    }

    const zip_int64_t sheetIndex = locate(zip.get(), sheetName);
    // Unlike styles and shared strings, the sheet part is required.
    if (sheetIndex < 0)
        throw WorkbookError::notAWorkbook(m_path);
    WorkbookSheet sheet(m_path);
    // The part must outlive readCells, whose scanner reads through a lambda that refers to it.
    XmlPart part(zip.get(), sheetIndex, m_limits, m_path);
    readCells(part, shared, styles, from1904, sheet, m_path);
    return sheet;
}

} // namespace quorvel
