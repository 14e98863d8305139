/*
 * Tests the workbook import. WorkbookReader::read chooses a reader from the file itself and
 * returns a WorkbookSheet, whose rows are compared text by text with what the fixtures wrote. The
 * fixtures make .xlsx files through libxlsxwriter or as hand-built zips of sheet XML, .xls files
 * as BIFF8, and raw CSV bytes. WorkbookSheet's number and date helpers are also checked on their
 * own. A list of hostile files must each fail with a WorkbookError whose message names the file,
 * and the last test lowers XlsxReader's limits between two reads of one reader.
 */
#include "workbook/WorkbookReader.h"
#include "WorkbookFixtures.h"
#include "workbook/CsvReader.h"
#include "workbook/WorkbookError.h"
#include "workbook/WorkbookSheet.h"
#include "workbook/XlsxReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorvel;

using namespace WorkbookFixtures;

namespace {

class WorkbookReaderTest : public ::testing::Test
{
protected:
    // Each test gets its own empty folder, removed with the fixture; file() only builds a path
    // inside it and creates nothing.
    QTemporaryDir m_dir;
    QString file(const QString &name) const { return m_dir.filePath(name); }

    // The message of the WorkbookError a read throws; empty when it throws none.
    static QString refusal(const std::function<void()> &read)
    {
        // Only WorkbookError is caught, so any other exception escapes and fails the test; a read
        // that returns normally yields an empty message.
        try {
            read();
        } catch (const WorkbookError &e) {
            return e.message();
        }
        return {};
    }
};

// The header row and three contacts, used by the xlsx test and as the known-good file in the
// hostile cases. "21698123456" goes in as a number and the two dd/mm/yyyy texts as date cells, yet
// every cell must read back as the same text.
const QList<QStringList> kContacts = {
    { "Nom", "Téléphone", "Naissance", "Ville" },
    { "Dupont", "21698123456", "15/03/1980", "Tunis" },
    { "Ben Salah", "98123456", "", "Sfax" },
    { "Zoé", "1.5", "01/01/2000", "" },
};

} // namespace

// A workbook as spreadsheet programs write it: shared strings, numbers, a date cell.
TEST_F(WorkbookReaderTest, xlsxFromASpreadsheetWriter)
{
    writeXlsx(file("c.xlsx"), kContacts);
    const WorkbookSheet sheet = WorkbookReader::read(file("c.xlsx"));
    // Round trip: a number cell must come back without ".0" or an exponent, and a date cell as
    // dd/mm/yyyy.
    EXPECT_EQ(sheet.rows(), kContacts);
}

TEST_F(WorkbookReaderTest, xlsxInlineAndRichStringsNumbersAndTheUsedRange)
{
    // Cells start at B2 (the used range starts there), one has no reference, a shared string is
    // written in two runs with a phonetic reading that is not part of its text, numbers come
    // in the forms writers use.
    const QByteArray sheetData
        = "<row r=\"2\"><c r=\"B2\" t=\"inlineStr\"><is><t>Nom</t></is></c>"
          "<c t=\"s\"><v>0</v></c></row>"
          "<row r=\"3\"><c r=\"B3\" t=\"s\"><v>1</v></c>"
          "<c r=\"C3\"><v>21698123456</v></c>"
          "<c r=\"E3\"><v>2.1698123456E10</v></c></row>"
          "<row r=\"4\"><c r=\"B4\" t=\"str\"><f>A1</f><v>calc</v></c>"
          "<c r=\"C4\"><v>98123456.0</v></c><c r=\"D4\"><v>0.25</v></c></row>";
    // The text begins with the attributes of the sst start tag, so workbookParts is handed
    // everything after the element's name.
    const QByteArray shared = " uniqueCount=\"2\"><si><t>Téléphone</t></si>"
                              "<si><r><t>Ben </t></r><r><t>Salah</t></r>"
                              "<rPh><t>べん</t></rPh></si></sst>";
    writeZip(file("w.xlsx"), workbookParts(sheetData, shared));
    const WorkbookSheet sheet = XlsxReader(file("w.xlsx")).read();
    // Traced: row 2 starts the used range, so column B becomes column 0. The cell with no
    // reference follows B2 and takes shared string 0. "Ben Salah" joins its two runs and drops the
    // phonetic text. 2.1698123456E10 and 98123456.0 become integer texts, and the formula cell
    // gives its cached value. C3 is missing and padded with an empty text, as are E2 and E4, to
    // the width B..E.
    const QList<QStringList> expected = {
        { "Nom", "Téléphone", "", "" },
        { "Ben Salah", "21698123456", "", "21698123456" },
        { "calc", "98123456", "0.25", "" },
    };
    EXPECT_EQ(sheet.rows(), expected);
}

TEST_F(WorkbookReaderTest, xlsFromABiffWorkbook)
{
    // Blank cells in either column must keep their place in the rows read back.
    const QList<QStringList> rows = {
        { "Nom", "Téléphone" },
        { "Dupont", "21698123456" },
        { "Zoé", "" },
        { "", "1.5" },
    };
    writeXls(file("c.xls"), rows);
    EXPECT_EQ(WorkbookReader::read(file("c.xls")).rows(), rows);
}

TEST_F(WorkbookReaderTest, csvSeparatorsAndEncodings)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    // One grid for all three encodings: a quoted field holding the separator and doubled quotes,
    // an empty field, and a quoted field holding a line break.
    const QList<QStringList> expected = { { "Nom", "Téléphone", "Ville" },
        { "Dupont; \"fils\"", "+216 98 123 456", "Tunis" }, { "Zoé", "", "Gabès\nSud" } };
    // Only the path reaches the reader, so it must find the separator and encoding from the bytes;
    // the last case also ends without a final line break.
    const QList<Case> cases = {
        { "semicolon, UTF-8 with its mark",
            "\xEF\xBB\xBFNom;Téléphone;Ville\r\n\"Dupont; \"\"fils\"\"\";+216 98 123 456;Tunis\r\n"
            "Zoé;;\"Gabès\nSud\"\r\n" },
        { "comma, UTF-8 without mark",
            "Nom,Téléphone,Ville\n\"Dupont; \"\"fils\"\"\",+216 98 123 456,Tunis\n"
            "Zoé,,\"Gabès\nSud\"\n" },
        { "tab, Windows-1252",
            "Nom\tT\xE9l\xE9phone\tVille\r\n\"Dupont; \"\"fils\"\"\"\t+216 98 123 456\tTunis\r\n"
            "Zo\xE9\t\t\"Gab\xE8s\nSud\"" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The same path is overwritten for each case.
        writeFile(file("c.csv"), c.bytes);
        EXPECT_EQ(WorkbookReader::read(file("c.csv")).rows(), expected);
    }
    // The two bytes must decode to the Windows-1252 characters shown.
    EXPECT_EQ(CsvReader::decode("\x80\x9C", 2, false), QString::fromUtf8("€œ"));
}

TEST_F(WorkbookReaderTest, numbersAndDatesAsCellsShowThem)
{
    EXPECT_EQ(WorkbookSheet::numberText(QStringLiteral("21698123456")), "21698123456");
    // A trailing ".0" is dropped.
    EXPECT_EQ(WorkbookSheet::numberText(QStringLiteral("21698123456.0")), "21698123456");
    // The exponent form expands: 2.1698123456 × 10^10 gives the 11-digit integer 21698123456.
    EXPECT_EQ(WorkbookSheet::numberText(QStringLiteral("2.1698123456E10")), "21698123456");
    // Binary floating-point noise, such as the sum of 0.1 and 0.2, is shown as 0.3.
    EXPECT_EQ(WorkbookSheet::numberText(QStringLiteral("0.30000000000000004")), "0.3");
    EXPECT_EQ(WorkbookSheet::numberText(QStringLiteral("-7")), "-7");
    // Serial 29295, counted from the 1900 base, gives 15 March 1980.
    EXPECT_EQ(WorkbookSheet::serialDateText(29295, false), "15/03/1980");
    EXPECT_EQ(WorkbookSheet::serialDateText(1, false), "01/01/1900");
    // Serial 61 lands on 1 March 1900, so the count keeps the 29 February 1900 that spreadsheet
    // serials include.
    EXPECT_EQ(WorkbookSheet::serialDateText(61, false), "01/03/1900");
    // With the second argument true the base is the 1904 system, whose day 0 is 1 January 1904.
    EXPECT_EQ(WorkbookSheet::serialDateText(0, true), "01/01/1904");
    // The fraction is the time of day: 0.5 × 24 h = 12:00:00, written after the date.
    EXPECT_EQ(WorkbookSheet::serialDateText(29295.5, false), "15/03/1980 12:00:00");
    // With the third argument true only the time is given: 0.75 × 24 h = 18:00:00.
    EXPECT_EQ(WorkbookSheet::serialDateText(0.75, false, true), "18:00:00");
    EXPECT_EQ(WorkbookSheet::isoDateText(QStringLiteral("1980-03-15")), "15/03/1980");
}

// Files that are no readable workbook, or that would take the machine's memory, are refused
// with a message for the operator.
TEST_F(WorkbookReaderTest, hostileFilesAreRefused)
{
    // A valid workbook whose bytes are cut in half for the truncated case.
    writeXlsx(file("good.xlsx"), kContacts);
    QFile good(file("good.xlsx"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray goodBytes = good.readAll();

    struct Case
    {
        const char *name;
        std::function<void(const QString &)> make;
        const char *messagePart;
    };
    // Each case writes its file at path p and gives a part of the expected French message for the
    // operator.
    const QList<Case> cases = {
        { "text named .xlsx",
            [](const QString &p) { writeFile(p, "Nom;Téléphone\nDupont;98123456\n"); },
            "n'est pas un classeur" },
        { "truncated",
            [&](const QString &p) { writeFile(p, goodBytes.left(goodBytes.size() / 2)); },
            "n'est pas un classeur" },
        { "zip without a workbook part",
            [](const QString &p) { writeZip(p, { qMakePair(QStringLiteral("a.txt"), "x") }); },
            "n'est pas un classeur" },
        { "zip bomb",
            [](const QString &p) {
                // 64 << 20 = 67,108,864 spaces compress to a tiny zip, but unpacking them must be
                // refused as too large.
                writeZip(p,
                    workbookParts("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>"
                        + QByteArray(64 << 20, ' ') + "</t></is></c></row>"));
            },
            "trop volumineux" },
        { "a cell a million columns along",
            [](const QString &p) {
                // Column BDWGN counts to ((((2·26+4)·26+23)·26+7)·26+14) = 1,000,000, far past the
                // 16384-column limit.
                writeZip(p, workbookParts("<row r=\"1\"><c r=\"BDWGN1\"><v>1</v></c></row>"));
            },
            "plus de 16384 colonnes" },
        { "a used range too large to hold",
            [](const QString &p) {
                // A1 to XFD1000000 spans 16384 × 1,000,000 cells, about 16.4 billion, so the size
                // of the range alone must lead to a refusal.
                writeZip(p,
                    workbookParts("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                                  "<row r=\"1000000\"><c r=\"XFD1000000\"><v>1</v></c></row>"));
            },
            "trop volumineux" },
        { "shared-string count larger than its part",
            [](const QString &p) {
                // A declared count of four billion strings cannot fit in a part that holds one si,
                // so the part is taken as damaged.
                writeZip(p,
                    workbookParts("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>",
                        " count=\"4000000000\" "
                        "uniqueCount=\"4000000000\"><si><t>a</t></si></sst>"));
            },
            "endommagé" },
        { "shared-string index outside the table",
            [](const QString &p) {
                // Index 7 points past a table of one entry.
                writeZip(p,
                    workbookParts("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>7</v></c></row>",
                        " uniqueCount=\"1\"><si><t>a</t></si></sst>"));
            },
            "endommagé" },
        { "entity declarations in the shared strings (a billion laughs)",
            [](const QString &p) {
                // The shared string part is added by hand so that it can carry a DOCTYPE; entity b
                // expands to eight copies of a. The file must be refused as damaged rather than
                // expanded.
                auto parts = workbookParts("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>");
                parts << qMakePair(QStringLiteral("xl/sharedStrings.xml"),
                    QByteArray("<?xml version=\"1.0\"?><!DOCTYPE sst [<!ENTITY a \"aaaaaaaa\">"
                               "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]><sst><si><t>&b;</t></si>"
                               "</sst>"));
                writeZip(p, parts);
            },
            "endommagé" },
        { "malformed sheet XML",
            [](const QString &p) {
                // The c element is never closed before </row>.
                writeZip(p, workbookParts("<row r=\"1\"><c r=\"A1\"><v>1</v></row>"));
            },
            "endommagé" },
        { "compound document that is no workbook",
            [&](const QString &p) {
                // These eight bytes and 600 filler bytes make up the file, which the naming below
                // gives an .xls extension; only the generic message prefix is checked.
                QByteArray bytes("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
                bytes += QByteArray(600, '\x01');
                writeFile(p, bytes);
            },
            "Le classeur " },
        { "binary file named .csv",
            [](const QString &p) { writeFile(p, QByteArray("\x01\x00\x02\x00", 4)); },
            "n'est pas un classeur" },
        { "a csv line of a million columns",
            [](const QString &p) { writeFile(p, QByteArray(1000000, ';') + "\n"); },
            "plus de 16384 colonnes" },
        { "missing file", [](const QString &) {}, "Impossible d'ouvrir" },
    };
    // n numbers the files so that no case reuses another's path.
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        // The extension comes from the case name: names containing "csv" get .csv, "compound" gets
        // .xls, and all others get .xlsx, so the missing file is looked for as .xlsx.
        const QString path
            = file(QStringLiteral("hostile%1%2")
                       .arg(++n)
                       .arg(name.contains("csv") ? ".csv"
                                                 : (name.contains("compound") ? ".xls" : ".xlsx")));
        c.make(path);
        // A case that reads without error gives an empty message and fails both checks below.
        const QString message = refusal([&] { WorkbookReader::read(path); });
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.messagePart))) << message.toStdString();
        // The message must also name the file, written with the platform's separators.
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << message.toStdString();
    }
}

// Whatever a part claims about its size, unpacking stops at the part limit.
TEST_F(WorkbookReaderTest, unpackingStopsAtThePartLimit)
{
    // The sheet part holds 200000 x's plus its XML, so it is over 200000 bytes unpacked while the
    // zip stays small.
    writeZip(file("big.xlsx"),
        workbookParts("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + QByteArray(200000, 'x')
            + "</t></is></c></row>"));
    XlsxReader reader(file("big.xlsx"));
    // Under the default limits the whole cell comes back.
    EXPECT_EQ(reader.read().cell(0, 0).size(), 200000);
    XlsxReader::Limits small;
    small.partBytes = 100000;
    // The same reader with partBytes at 100000 must now stop unpacking the sheet part and refuse
    // the read.
    reader.setLimits(small);
    EXPECT_TRUE(refusal([&] { reader.read(); }).contains("trop volumineux"));
}
