/*
 * Tests the streaming XML scanner against content found in workbook parts and against input it
 * must refuse. Each case goes through trace, which feeds the document in chunks of 1, 3, 7 and
 * 65536 bytes and writes every token as text. The same expected line therefore checks tokens whose
 * bytes are split at any offset. refused turns a Malformed exception into true. The last test
 * counts source reads to check that a long token is gathered in a few growing reads rather than
 * many small ones.
 */
#include "workbook/SheetXmlScanner.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace quorvel;

namespace {

// The document's tokens as one line: "<name a=v>" for a start (attributes asked by name),
// "[text]" for text, "</name>" for an end. The source hands out 'chunk' bytes at a time, so
// tokens straddle every boundary when it is small.
std::string trace(const std::string &xml, std::size_t chunk,
    const std::vector<std::string> &attributes = { "r", "t" })
{
    // at is the offset of the next byte to hand out; the lambda captures it by reference, so it
    // carries over from one read to the next.
    std::size_t at = 0;
    SheetXmlScanner x(
        [&](char *buffer, std::size_t capacity) {
            // Hands out the smallest of the scanner's capacity, the chunk and the bytes left, and
            // returns 0 once the document is used up; a 10-byte document with chunk 3 gives 3, 3,
            // 3, 1, then 0.
            const std::size_t n = std::min({ capacity, chunk, xml.size() - at });
            std::memcpy(buffer, xml.data() + at, n);
            at += n;
            return n;
        },
        SheetXmlScanner::DefaultMaxDepth, chunk);
    std::string out;
    for (;;) {
        switch (x.next()) {
        case SheetXmlScanner::Token::StartElement:
            out += '<';
            out += x.name();
            // Only the listed attributes are asked for, in list order, so the line does not depend
            // on their order in the source.
            for (const std::string &a : attributes)
                if (x.hasAttribute(a))
                    out += ' ' + a + '=' + std::string(x.attribute(a));
            out += '>';
            break;
        case SheetXmlScanner::Token::EndElement:
            out += "</";
            out += x.name();
            out += '>';
            break;
        case SheetXmlScanner::Token::Text:
            out += '[';
            out += x.text();
            out += ']';
            break;
        case SheetXmlScanner::Token::EndDocument:
            // The only normal exit; a Malformed thrown by next() leaves the function instead.
            return out;
        }
    }
}

bool refused(const std::string &xml, std::size_t chunk)
{
    try {
        trace(xml, chunk);
    } catch (const SheetXmlScanner::Malformed &) {
        // Only Malformed counts as a refusal; any other exception propagates and fails the test.
        return true;
    }
    return false;
}

// With 1, every pair of bytes has a boundary between them; 3 and 7 split the input at other
// offsets; 1 << 16 holds each case whole.
const std::size_t kChunks[] = { 1, 3, 7, 1 << 16 };

} // namespace

TEST(SheetXmlScannerTest, readsWhatWorkbookPartsHold)
{
    struct Case
    {
        const char *name;
        std::string xml;
        std::string expected;
    };
    // The expected lines show that name prefixes are dropped, that a self-closing element gives a
    // start and an end, and that comments and processing instructions give no token but end the
    // current text, as "[1][2]" shows.
    const std::vector<Case> cases = {
        { "declaration, prefixes and self-closing cells",
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<x:sheetData xmlns:x=\"urn:x\"><x:c r=\"A1\"/><c r='B1' t='s'><v>0</v></c>"
            "</x:sheetData>",
            "<sheetData><c r=A1></c><c r=B1 t=s><v>[0]</v></c></sheetData>" },
        { "entities and character references",
            "<t>&lt;&amp;&gt;&quot;&apos; &#233;&#xE9;&#x1F600;&#9;</t>",
            "<t>[<&>\"' \xC3\xA9\xC3\xA9\xF0\x9F\x98\x80\t]</t>" },
        { "attribute values: references, spaces around '=', white space as blanks",
            "<c r = \"A&#49;\"  t\t=\t'a&amp;b\tc\r\nd'/>", "<c r=A1 t=a&b c d></c>" },
        { "comments, processing instructions and CDATA",
            "<!-- before --><v>1<!-- in -->2<?pi data?><![CDATA[<&]]]></v><!-- after -->\n",
            "<v>[1][2][<&]]</v>" },
        { "line ends as \\n, a character reference to CR kept", "<t>a\r\nb\rc&#13;</t>",
            "<t>[a\nb\nc\r]</t>" },
        { "UTF-8 byte-order mark, white space around the root",
            "\xEF\xBB\xBF<?xml version='1.0'?>\n<r>\xC3\xA9</r>\n\n", "<r>[\xC3\xA9]</r>" },
        { "end tags with blanks before '>'", "<a><b ></b ></a\n>", "<a><b></b></a>" },
    };
    for (const Case &c : cases) {
        for (std::size_t chunk : kChunks) {
            // Names the case and the chunk size in any failure message.
            SCOPED_TRACE(std::string(c.name) + ", chunk " + std::to_string(chunk));
            EXPECT_EQ(trace(c.xml, chunk), c.expected);
        }
    }
}

TEST(SheetXmlScannerTest, refusesWhatAGeneralReaderMightExpandOrGuess)
{
    struct Case
    {
        const char *name;
        std::string xml;
    };
    // nested(n) opens n elements and then closes them, so the depth reached is exactly n.
    auto nested = [](int depth) {
        std::string s;
        for (int i = 0; i < depth; ++i)
            s += "<a>";
        for (int i = 0; i < depth; ++i)
            s += "</a>";
        return s;
    };
    // attributes(n) builds one empty element with n distinct attributes, a0 to a(n-1).
    auto attributes = [](std::size_t count) {
        std::string s = "<r";
        for (std::size_t i = 0; i < count; ++i)
            s += " a" + std::to_string(i) + "='1'";
        return s + "/>";
    };
    // Covers declarations, references outside the allowed characters, documents cut short, broken
    // structure and input that is not UTF-8; each case must throw Malformed at every chunk size.
    const std::vector<Case> cases = {
        { "document type", "<!DOCTYPE r><r/>" },
        { "entity declaration", "<!DOCTYPE r [<!ENTITY a \"aaaa\">]><r>&a;</r>" },
        { "undeclared entity", "<r>&a;</r>" },
        { "reference without ';'", "<r>a & b</r>" },
        { "reference to NUL", "<r>&#0;</r>" },
        { "reference to a surrogate", "<r>&#xD800;</r>" },
        { "reference to U+FFFE", "<r>&#xFFFE;</r>" },
        { "reference beyond Unicode", "<r>&#x110000;</r>" },
        { "reference with a wrong digit", "<r>&#12a;</r>" },
        { "reference without digits", "<r>&#x;</r>" },
        { "control character", std::string("<r>a\x01") + "b</r>" },
        { "']]>' in text", "<r>a]]>b</r>" },
        { "cut in text", "<r><c>12" },
        { "cut in a tag", "<r><c r=\"A1" },
        { "cut after the last start", "<r><c/>" },
        { "end tag that does not match", "<r><c></r></c>" },
        { "end tag with nothing open", "<r/></r>" },
        { "unquoted attribute", "<r a=1/>" },
        { "attribute given twice", "<r a='1' a='2'/>" },
        { "attributes run together", "<r a='1'b='2'/>" },
        { "'<' in an attribute", "<r a='<'/>" },
        { "name starting with a digit", "<1r/>" },
        { "empty local name", "<r:/>" },
        { "text after the root", "<r/>x" },
        { "a second root", "<r/><r/>" },
        { "CDATA outside the root", "<![CDATA[x]]><r/>" },
        { "'--' in a comment", "<!-- a -- b --><r/>" },
        { "XML declaration not first", " <?xml version='1.0'?><r/>" },
        { "encoding other than UTF-8", "<?xml version='1.0' encoding='ISO-8859-1'?><r/>" },
        { "UTF-16 byte-order mark", std::string("\xFF\xFE<\0r\0/\0>\0", 10) },
        { "nothing at all", "" },
        { "nesting deeper than the bound", nested(SheetXmlScanner::DefaultMaxDepth + 1) },
        { "more attributes than the bound", attributes(SheetXmlScanner::MaxAttributes + 1) },
    };
    for (const Case &c : cases) {
        for (std::size_t chunk : kChunks) {
            SCOPED_TRACE(std::string(c.name) + ", chunk " + std::to_string(chunk));
            EXPECT_TRUE(refused(c.xml, chunk));
        }
    }
    // The bounds themselves are allowed.
    EXPECT_FALSE(refused(nested(SheetXmlScanner::DefaultMaxDepth), 1 << 16));
    EXPECT_FALSE(refused(attributes(SheetXmlScanner::MaxAttributes), 1 << 16));
}

// A token far larger than the chunk (a long shared string) is read whole, and the source is
// asked for growing amounts rather than the same small chunk again and again.
TEST(SheetXmlScannerTest, aLongTokenIsReadWholeInFewReads)
{
    // One megabyte of text in a single element.
    const std::string text(1 << 20, 'x');
    const std::string xml = "<t>" + text + "</t>";
    std::size_t at = 0;
    int reads = 0;
    SheetXmlScanner x(
        [&](char *buffer, std::size_t capacity) {
            ++reads;
            // Unlike the source in trace, this one gives as much as the scanner asks for, so the
            // number of reads reflects the scanner's own requests.
            const std::size_t n = std::min(capacity, xml.size() - at);
            std::memcpy(buffer, xml.data() + at, n);
            at += n;
            return n;
        },
        SheetXmlScanner::DefaultMaxDepth, 1024);
    ASSERT_EQ(x.next(), SheetXmlScanner::Token::StartElement);
    ASSERT_EQ(x.next(), SheetXmlScanner::Token::Text);
    EXPECT_EQ(x.text().size(), text.size());
    EXPECT_EQ(x.next(), SheetXmlScanner::Token::EndElement);
    EXPECT_EQ(x.next(), SheetXmlScanner::Token::EndDocument);
    // Fewer than 20 reads is only possible if the requested amount grows; for example, doubling
    // from 1024 reaches a megabyte in about ten steps.
    EXPECT_LT(reads, 20);
}
