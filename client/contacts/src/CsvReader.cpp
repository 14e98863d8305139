/*
 * Reads a delimited text file into a WorkbookSheet through libcsv. read() loads the file within
 * MaxBytes, refuses NUL bytes, picks UTF-8 when the bytes decode without error and Windows-1252
 * otherwise, and guesses the separator from the first line. csv_parse then calls onField and
 * onRow, which place each field at the row and column kept in ParseState. An error thrown inside a
 * callback is stored there and rethrown only after the parser is freed.
 */
#include "workbook/CsvReader.h"

#include "workbook/WorkbookError.h"

#include <QFile>
#include <QStringDecoder>

#include <csv.h>

#include <exception>

namespace quorvel {

namespace {

// The characters Windows-1252 puts at 0x80..0x9F; its other bytes are Latin-1.
const char16_t kCp1252High[32]
    = { 0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
          0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
          0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178 };

struct ParseState
{
    WorkbookSheet *sheet;
    bool utf8;
    int row = 0;
    int column = 0;
    // An error thrown from a callback must not cross libcsv's C frames.
    std::exception_ptr error;
};

// Called by libcsv for every field; once an error is stored, the remaining fields are ignored.
void onField(void *field, size_t size, void *data)
{
    auto *s = static_cast<ParseState *>(data);
    if (s->error)
        return;
    try {
        // An empty field is still placed and counted, so later fields keep their columns: in
        // "a,,c" the "c" lands in column 2.
        if (field && size)
            s->sheet->setCell(s->row, s->column,
                CsvReader::decode(static_cast<const char *>(field), qsizetype(size), s->utf8));
        else
            s->sheet->setCell(s->row, s->column, QString());
        ++s->column;
    } catch (...) {
        s->error = std::current_exception();
    }
}

void onRow(int, void *data)
{
    auto *s = static_cast<ParseState *>(data);
    ++s->row;
    s->column = 0;
}

// libcsv's space function: since no byte counts as space, spaces around a field stay in its text.
int noSpace(unsigned char)
{
    return 0;
}

} // namespace

CsvReader::CsvReader(const QString &path)
    : m_path(path)
{ }

// Counts separators on the first line only, outside quotes; a quote toggles that state, so a
// quoted line break does not end the line. Example: "a;b;c,d" has 2 semicolons against 1 comma,
// giving ';'. When commas and semicolons tie, the result is ','.
char CsvReader::detectSeparator(const QByteArray &text)
{
    int commas = 0;
    int semicolons = 0;
    int tabs = 0;
    bool quoted = false;
    for (char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == '\n' || c == '\r')
            break;
        else if (c == ',')
            ++commas;
        else if (c == ';')
            ++semicolons;
        else if (c == '\t')
            ++tabs;
    }
    if (semicolons > commas && semicolons >= tabs)
        return ';';
    if (tabs > commas && tabs > semicolons)
        return '\t';
    return ',';
}

QString CsvReader::decode(const char *bytes, qsizetype size, bool utf8)
{
    if (utf8)
        return QString::fromUtf8(bytes, size);
    QString text(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Bytes below 0x80 and from 0xA0 up keep their value as the code point (0xE9 gives
        // U+00E9); the table covers the 32 bytes between.
        text[i] = b >= 0x80 && b < 0xA0 ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

WorkbookSheet CsvReader::read() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        throw WorkbookError::cannotOpen(m_path);
    if (file.size() > MaxBytes)
        throw WorkbookError::tooLarge(m_path);
    // Reading one byte past MaxBytes catches a file that grew after the size check.
    QByteArray text = file.read(MaxBytes + 1);
    if (text.size() > MaxBytes)
        throw WorkbookError::tooLarge(m_path);
    // A file with NUL bytes is no text file (a binary workbook named .csv, say).
    if (text.contains('\0'))
        throw WorkbookError::notAWorkbook(m_path);

    bool utf8 = true;
    qsizetype start = 0;
    if (text.startsWith("\xEF\xBB\xBF")) {
        start = 3;
    } else {
        QStringDecoder check(QStringDecoder::Utf8);
        // decode() is lazy: the conversion runs when its result becomes a string.
        const QString probe = check.decode(text);
        utf8 = !check.hasError();
    }
    // The body points into 'text' without a copy, so 'text' must outlive the parse; the three mark
    // bytes found above are left out.
    const QByteArray body = QByteArray::fromRawData(text.constData() + start, text.size() - start);

    WorkbookSheet sheet(m_path);
    ParseState state { &sheet, utf8, 0, 0, nullptr };
    csv_parser parser;
    if (csv_init(&parser, 0) != 0)
        throw WorkbookError::tooLarge(m_path);
    csv_set_delim(&parser, static_cast<unsigned char>(detectSeparator(body)));
    csv_set_space_func(&parser, noSpace);
    const size_t parsed
        = csv_parse(&parser, body.constData(), size_t(body.size()), onField, onRow, &state);
    // csv_parse returns fewer bytes than given when it stops on an error. csv_fini, which emits a
    // last field or row not ended by a line break, runs only after a full and error-free parse.
    // csv_free runs before anything is thrown.
    const bool failed = parsed != size_t(body.size());
    if (!failed && !state.error)
        csv_fini(&parser, onField, onRow, &state);
    csv_free(&parser);
    if (state.error)
        std::rethrow_exception(state.error);
    if (failed)
        throw WorkbookError::tooLarge(m_path);
    return sheet;
}

} // namespace quorvel
