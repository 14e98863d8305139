/*
 * Pulls XML tokens from a byte source read in chunks, so a part of any size passes through a
 * buffer holding little more than the current token. next() dispatches on the byte after '<' and
 * returns StartElement, EndElement, Text or EndDocument. Each scan either completes a token and
 * moves m_pos past it, or answers NeedMore without moving, and the same token is scanned again
 * after refill(). Names, text and raw attribute values are views into the buffer, so they must be
 * read before the following next(). The open-element stack enforces matching tags, a single root
 * and m_maxDepth; every syntax fault throws Malformed.
 */
#include "workbook/SheetXmlScanner.h"

#include <algorithm>
#include <cstring>

namespace quorvel {

namespace {

// XML's four white-space bytes; other spaces count as text.
bool isSpace(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Bytes that may start a name (1) or continue one (2); every byte of a multi-byte UTF-8
// character is taken as a letter.
struct NameClasses
{
    // Filled at compile time: bit 1 marks a name start and bit 2 a name character, so 'a' holds 3,
    // '5' and '-' hold 2, and '<' holds 0.
    unsigned char of[256] = {};
    constexpr NameClasses()
    {
        for (int c = 0; c < 256; ++c) {
            const bool start = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'
                || c == ':' || c >= 0x80;
            const bool more = start || (c >= '0' && c <= '9') || c == '-' || c == '.';
            of[c] = (start ? 1 : 0) | (more ? 2 : 0);
        }
    }
};
constexpr NameClasses kName;

bool isNameStart(unsigned char c)
{
    return kName.of[c] & 1;
}

bool isNameChar(unsigned char c)
{
    return kName.of[c] & 2;
}

// Bytes text cannot take as they are: markup, references, line ends to normalise, and the
// control characters XML does not allow.
struct TextClasses
{
    // '\r' is special because it must be normalised, while '\t' and '\n' are not; a run with none
    // of these bytes can be handed out as it stands.
    bool special[256] = {};
    constexpr TextClasses()
    {
        for (int c = 0; c < 0x20; ++c)
            special[c] = c != '\t' && c != '\n';
        special[int('&')] = true;
        special[int('<')] = true;
        // For "]]>", which text may not hold.
        special[int(']')] = true;
    }
};
constexpr TextClasses kText;

// Characters XML allows in a document, as character references may name them.
bool isXmlChar(unsigned long c)
{
    // XML 1.0's Char production: surrogates, 0xFFFE, 0xFFFF and most controls are out, so a
    // reference naming them fails.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
        || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Callers pass only code points isXmlChar accepts, so no surrogate and nothing above 0x10FFFF.
// Example: 0xE9 is below 0x800, which gives 0xC3 (0xC0 | 3) and then 0xA9 (0x80 | 0x29).
void appendUtf8(std::string &out, unsigned long c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Folds ASCII letters only, which is all an encoding name or the "xml" target needs.
bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// The part after the last colon: "x:row" gives "row", and "row" gives itself.
std::string_view localPart(std::string_view name)
{
    const std::size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

} // namespace

// A chunk of 0 would make refill() ask for nothing, hence at least 1.
SheetXmlScanner::SheetXmlScanner(Source source, int maxDepth, std::size_t chunk)
    : m_source(std::move(source))
    , m_maxDepth(maxDepth)
    , m_chunk(std::max<std::size_t>(chunk, 1))
{ }

// Every syntax fault ends here, so the scan stops with Malformed rather than returning a token.
void SheetXmlScanner::fail(const char *what)
{
    throw Malformed(what);
}

// Returns false only when the source gave no new byte, which tells the caller that its NeedMore
// cannot be met.
bool SheetXmlScanner::refill()
{
    if (m_sourceEnded)
        return false;
    // Dropping consumed bytes shifts every offset, which is why next() takes m_pos afresh on each
    // pass.
    if (m_pos > 0) {
        m_buffer.erase(0, m_pos);
        m_pos = 0;
    }
    // A token that outgrows the buffer at least doubles it at each try, so scanning it again
    // from its start costs no more than its size in all.
    const std::size_t want = std::max(m_chunk, m_buffer.size());
    // Example with a 4096-byte chunk: 4096 unscanned bytes of one token ask for 4096 more (8192 in
    // all), and the next try asks for 8192 more (16384).
    const std::size_t kept = m_buffer.size();
    m_buffer.resize(kept + want);
    std::size_t got = 0;
    // The source may return fewer bytes than asked. A return of 0 marks its end, after which
    // refill() never calls it again.
    while (got < want) {
        const std::size_t n = m_source(m_buffer.data() + kept + got, want - got);
        if (n == 0) {
            m_sourceEnded = true;
            break;
        }
        got += n;
    }
    m_buffer.resize(kept + got);
    return got > 0;
}

SheetXmlScanner::Token SheetXmlScanner::next()
{
    for (;;) {
        if (m_finished)
            return Token::EndDocument;
        // A self-closing tag gives its EndElement on the call after its StartElement, so the
        // start's attributes stay readable until then.
        if (m_pendingEnd) {
            m_pendingEnd = false;
            m_open.pop_back();
            m_attributes.clear();
            return Token::EndElement;
        }
        if (!m_started) {
            // A byte-order mark: UTF-8's is skipped; UTF-16 is no encoding these parts use.
            if (m_buffer.size() - m_pos < 3 && refill())
                continue;
            const std::string_view head(m_buffer.data() + m_pos, m_buffer.size() - m_pos);
            if (head.size() >= 2
                && (head.substr(0, 2) == "\xFE\xFF" || head.substr(0, 2) == "\xFF\xFE"))
                fail("UTF-16 is not read");
            if (head.size() >= 3 && head.substr(0, 3) == "\xEF\xBB\xBF")
                m_pos += 3;
            m_started = true;
        }
        Token token = Token::EndDocument;
        bool skipped = false;
        // Each pass starts from m_pos, so a token rescanned after refill() starts from the same
        // byte even though the buffer has moved.
        const std::size_t at = m_pos;
        Step step = Step::NeedMore;
        if (at < m_buffer.size()) {
            // The byte after '<' picks the scan: '/' an end tag, '?' or '!' an instruction,
            // comment, CDATA or declaration, anything else a start tag. A lone '<' at the buffer's
            // end waits for more bytes.
            if (m_buffer[at] != '<')
                step = scanText(at, token, skipped);
            else if (at + 1 >= m_buffer.size())
                step = Step::NeedMore;
            else if (m_buffer[at + 1] == '/')
                step = scanEndTag(at, token);
            else if (m_buffer[at + 1] == '?' || m_buffer[at + 1] == '!')
                step = scanSpecial(at, token, skipped);
            else
                step = scanStartTag(at, token);
        }
        if (step == Step::NeedMore) {
            if (refill())
                continue;
            // The source is spent: only white space may follow the closed root.
            if (!m_rootSeen || !m_open.empty())
                fail("document cut short");
            // Example: "<a/>\n" ends cleanly. "<a/>x" fails, because the trailing text never meets
            // a '<' and stays unscanned.
            for (std::size_t i = m_pos; i < m_buffer.size(); ++i)
                if (!isSpace((unsigned char)m_buffer[i]))
                    fail("markup cut short after the root element");
            m_finished = true;
            return Token::EndDocument;
        }
        // Skipped tokens (comments, instructions, white space outside the root) count too, so an
        // XML declaration after any of them is refused.
        m_anyToken = true;
        if (!skipped)
            return token;
    }
}

// Past the buffer's end this returns 'at' unchanged, and it returns the buffer size when a name
// runs up to it. Callers treat either as NeedMore, since the name may go on in bytes not yet read.
std::size_t SheetXmlScanner::scanName(std::size_t at) const
{
    const std::size_t n = m_buffer.size();
    if (at >= n)
        return at;
    if (!isNameStart((unsigned char)m_buffer[at]))
        fail("name expected");
    std::size_t i = at + 1;
    while (i < n && isNameChar((unsigned char)m_buffer[i]))
        ++i;
    return i;
}

SheetXmlScanner::Step SheetXmlScanner::scanStartTag(std::size_t at, Token &token)
{
    const char *b = m_buffer.data();
    const std::size_t n = m_buffer.size();
    // Cleared on every try, so a start tag cut by the buffer's end is rebuilt in full after
    // refill().
    m_attributes.clear();
    m_values.clear();
    std::size_t i = scanName(at + 1);
    if (i >= n)
        return Step::NeedMore;
    const std::string_view name(b + at + 1, i - at - 1);
    const std::string_view local = localPart(name);
    // Rejects an empty prefix or local part. For ":row" the local part "row" is one byte shorter
    // than the name; for "x:" the local part is empty.
    if (local.empty() || local.size() == name.size() - 1)
        fail("prefix or local name empty");
    bool empty = false;
    for (;;) {
        const std::size_t spaceFrom = i;
        while (i < n && isSpace((unsigned char)b[i]))
            ++i;
        if (i >= n)
            return Step::NeedMore;
        if (b[i] == '>') {
            ++i;
            break;
        }
        if (b[i] == '/') {
            if (i + 1 >= n)
                return Step::NeedMore;
            if (b[i + 1] != '>')
                fail("'/' not followed by '>'");
            i += 2;
            empty = true;
            break;
        }
        // '<c r="A1"t="s">' fails here: the second attribute starts right after a quote.
        if (i == spaceFrom)
            fail("attributes must be separated by white space");
        const std::size_t nameAt = i;
        i = scanName(i);
        if (i >= n)
            return Step::NeedMore;
        const std::string_view attributeName(b + nameAt, i - nameAt);
        while (i < n && isSpace((unsigned char)b[i]))
            ++i;
        if (i >= n)
            return Step::NeedMore;
        if (b[i] != '=')
            fail("'=' expected");
        ++i;
        while (i < n && isSpace((unsigned char)b[i]))
            ++i;
        if (i >= n)
            return Step::NeedMore;
        const char quote = b[i];
        if (quote != '"' && quote != '\'')
            fail("quoted value expected");
        // The value runs to the next byte equal to its opening quote; until that byte is read, the
        // tag waits for more.
        const void *close = std::memchr(b + i + 1, quote, n - i - 1);
        if (!close)
            return Step::NeedMore;
        const std::size_t end = std::size_t(static_cast<const char *>(close) - b);
        Attribute a;
        a.qualifiedName = attributeName;
        a.localName = localPart(attributeName);
        if (a.localName.empty() || a.localName.size() == attributeName.size() - 1)
            fail("prefix or local name empty");
        a.raw = std::string_view(b + i + 1, end - i - 1);
        // MaxAttributes also bounds the duplicate search below. It compares qualified names, so
        // "a:x" and "b:x" may both stand, and attribute() then finds the first.
        if (m_attributes.size() >= MaxAttributes)
            fail("too many attributes");
        for (const Attribute &other : m_attributes)
            if (other.qualifiedName == attributeName)
                fail("attribute given twice");
        bool plain = true;
        for (char c : a.raw) {
            const unsigned char u = (unsigned char)c;
            // In attributes, tab and newline count too, since they become spaces; a value without
            // any of these bytes is used as its raw view.
            if (kText.special[u] || u == '\t' || u == '\n') {
                plain = false;
                break;
            }
        }
        if (!plain) {
            // Decoded values share m_values and are found by offset and size. These stay right
            // when later values make the string reallocate.
            a.decoded = true;
            a.valueOffset = m_values.size();
            decodeInto(m_values, a.raw, true);
            a.valueSize = m_values.size() - a.valueOffset;
        }
        m_attributes.push_back(a);
        i = end + 1;
    }
    // An empty stack after a root was seen means the root has closed.
    if (m_open.empty() && m_rootSeen)
        fail("a second root element");
    if (int(m_open.size()) >= m_maxDepth)
        fail("elements nested too deep");
    m_open.emplace_back(name);
    m_rootSeen = true;
    m_name = name;
    m_localName = local;
    m_pendingEnd = empty;
    m_pos = i;
    token = Token::StartElement;
    return Step::Done;
}

SheetXmlScanner::Step SheetXmlScanner::scanEndTag(std::size_t at, Token &token)
{
    const char *b = m_buffer.data();
    const std::size_t n = m_buffer.size();
    std::size_t i = scanName(at + 2);
    if (i >= n)
        return Step::NeedMore;
    const std::string_view name(b + at + 2, i - at - 2);
    while (i < n && isSpace((unsigned char)b[i]))
        ++i;
    if (i >= n)
        return Step::NeedMore;
    if (b[i] != '>')
        fail("'>' expected");
    // End tags match by qualified name: "<x:row>" closed by "</row>" fails.
    if (m_open.empty() || m_open.back() != name)
        fail("end tag does not match");
    m_open.pop_back();
    m_attributes.clear();
    m_name = name;
    m_localName = localPart(name);
    m_pos = i + 1;
    token = Token::EndElement;
    return Step::Done;
}

SheetXmlScanner::Step SheetXmlScanner::scanSpecial(std::size_t at, Token &token, bool &skipped)
{
    const std::string_view rest(m_buffer.data() + at, m_buffer.size() - at);
    if (rest[1] == '?') {
        // The whole instruction must be buffered before its target is read, so scanName cannot
        // stop at the buffer's end.
        const std::size_t close = rest.find("?>", 2);
        if (close == std::string_view::npos)
            return Step::NeedMore;
        const std::size_t targetEnd = scanName(at + 2);
        const std::string_view target = rest.substr(2, targetEnd - at - 2);
        if (target.empty())
            fail("processing instruction without target");
        // The target "xml", in any case, is the XML declaration and is allowed only before every
        // other token; other instructions are skipped unread.
        if (equalsNoCase(target, "xml")) {
            if (m_anyToken)
                fail("XML declaration not at the start");
            checkProlog(rest.substr(2, close - 2));
        }
        m_pos = at + close + 2;
        skipped = true;
        return Step::Done;
    }
    static constexpr std::string_view comment = "<!--";
    static constexpr std::string_view cdata = "<![CDATA[";
    // Too few bytes yet to tell a comment or CDATA section from a declaration.
    if ((rest.size() < comment.size() && comment.substr(0, rest.size()) == rest)
        || (rest.size() < cdata.size() && cdata.substr(0, rest.size()) == rest))
        return Step::NeedMore;
    if (rest.substr(0, comment.size()) == comment) {
        // The first "--" after the opener must end the comment, so any byte but '>' after it
        // fails. close + 2 at or past the buffer's end means that byte is not read yet.
        const std::size_t close = rest.find("--", comment.size());
        if (close == std::string_view::npos || close + 2 >= rest.size())
            return Step::NeedMore;
        if (rest[close + 2] != '>')
            fail("'--' inside a comment");
        m_pos = at + close + 3;
        skipped = true;
        return Step::Done;
    }
    if (rest.substr(0, cdata.size()) == cdata) {
        // CDATA before or after the root fails.
        if (m_open.empty())
            fail("CDATA outside the root element");
        const std::size_t close = rest.find("]]>", cdata.size());
        if (close == std::string_view::npos)
            return Step::NeedMore;
        const std::string_view raw = rest.substr(cdata.size(), close - cdata.size());
        m_text.clear();
        // CR and CR LF become LF, as in text. CDATA is always copied into m_text and comes as a
        // Text token of its own, so "a<![CDATA[b]]>c" yields three Text tokens.
        for (std::size_t i = 0; i < raw.size(); ++i) {
            const unsigned char c = (unsigned char)raw[i];
            if (c == '\r') {
                m_text += '\n';
                if (i + 1 < raw.size() && raw[i + 1] == '\n')
                    ++i;
            } else if (c < 0x20 && c != '\t' && c != '\n') {
                fail("control character");
            } else {
                m_text += char(c);
            }
        }
        m_textView = m_text;
        m_pos = at + close + 3;
        token = Token::Text;
        return Step::Done;
    }
    // A document type, entity or other declaration: never in these parts, and the way in for
    // entity expansion attacks.
    fail("declarations are not accepted");
}

SheetXmlScanner::Step SheetXmlScanner::scanText(std::size_t at, Token &token, bool &skipped)
{
    const char *b = m_buffer.data();
    const std::size_t n = m_buffer.size();
    // Text ends only at the next '<', so one run comes whole as one token however many refills it
    // takes. Text still open when the source runs out is left to next()'s end check.
    const void *lt = std::memchr(b + at, '<', n - at);
    if (!lt)
        return Step::NeedMore;
    const std::size_t end = std::size_t(static_cast<const char *>(lt) - b);
    const std::string_view raw(b + at, end - at);
    m_pos = end;
    if (m_open.empty()) {
        // Outside the root only white space.
        for (char c : raw)
            if (!isSpace((unsigned char)c))
                fail("text outside the root element");
        skipped = true;
        return Step::Done;
    }
    bool plain = true;
    for (char c : raw) {
        if (kText.special[(unsigned char)c]) {
            plain = false;
            break;
        }
    }
    // Plain text is a view into the buffer; text with references, CR or control bytes is decoded
    // into m_text.
    if (plain) {
        m_textView = raw;
    } else {
        m_text.clear();
        decodeInto(m_text, raw, false);
        m_textView = m_text;
    }
    token = Token::Text;
    return Step::Done;
}

// 'attribute' selects attribute normalisation: there CR, CR LF, tab and LF become a space, while
// in text CR and CR LF become LF.
void SheetXmlScanner::decodeInto(std::string &out, std::string_view raw, bool attribute) const
{
    out.reserve(out.size() + raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const unsigned char c = (unsigned char)raw[i];
        if (c == '&') {
            // The reference runs to the next ';' anywhere in the rest, so "&amp" without one
            // fails.
            const std::size_t semicolon = raw.find(';', i + 1);
            if (semicolon == std::string_view::npos)
                fail("reference without ';'");
            const std::string_view ref = raw.substr(i + 1, semicolon - i - 1);
            if (ref == "lt") {
                out += '<';
            } else if (ref == "gt") {
                out += '>';
            } else if (ref == "amp") {
                out += '&';
            } else if (ref == "quot") {
                out += '"';
            } else if (ref == "apos") {
                out += '\'';
            } else if (ref.size() >= 2 && ref[0] == '#') {
                // Only a lowercase 'x' marks hex: "&#x41;" and "&#65;" both give 'A', while
                // "&#X41;" fails on the digit 'X'.
                const bool hex = ref[1] == 'x';
                const std::string_view digits = ref.substr(hex ? 2 : 1);
                if (digits.empty())
                    fail("character reference without digits");
                unsigned long code = 0;
                for (char d : digits) {
                    int v = -1;
                    if (d >= '0' && d <= '9')
                        v = d - '0';
                    else if (hex && d >= 'a' && d <= 'f')
                        v = d - 'a' + 10;
                    else if (hex && d >= 'A' && d <= 'F')
                        v = d - 'A' + 10;
                    if (v < 0)
                        fail("character reference with a wrong digit");
                    code = code * (hex ? 16 : 10) + unsigned(v);
                    // Checked after each digit, so the value never grows past 0x10FFFF times 16
                    // plus 15, however many digits follow.
                    if (code > 0x10FFFF)
                        fail("character reference beyond Unicode");
                }
                if (!isXmlChar(code))
                    fail("character reference to a character XML does not allow");
                // A referenced character is appended without normalisation: "&#10;" in an
                // attribute stays a line feed, unlike a literal one.
                appendUtf8(out, code);
            } else {
                // Any other name would be an entity someone declared: none is.
                fail("undeclared entity");
            }
            // The loop's increment then moves past the ';'.
            i = semicolon;
        } else if (c == '\r') {
            out += attribute ? ' ' : '\n';
            if (i + 1 < raw.size() && raw[i + 1] == '\n')
                ++i;
        } else if (attribute && (c == '\t' || c == '\n')) {
            out += ' ';
        } else if (c == '<') {
            // Only attribute values reach this with '<', since text runs stop before it.
            fail("'<' in an attribute value");
        } else if (c == ']' && !attribute && raw.substr(i, 3) == "]]>") {
            fail("']]>' in text");
        } else if (c < 0x20 && c != '\t' && c != '\n') {
            fail("control character");
        } else {
            out += char(c);
        }
    }
}

// A declaration without "encoding" is accepted as UTF-8. The word is searched anywhere in the
// declaration, and its value is the next quoted run after it.
void SheetXmlScanner::checkProlog(std::string_view declaration) const
{
    // Only the encoding matters: these parts are read as UTF-8.
    const std::size_t at = declaration.find("encoding");
    if (at == std::string_view::npos)
        return;
    std::size_t i = declaration.find_first_of("\"'", at);
    if (i == std::string_view::npos)
        fail("encoding without a value");
    const std::size_t close = declaration.find(declaration[i], i + 1);
    if (close == std::string_view::npos)
        fail("encoding without a value");
    const std::string_view encoding = declaration.substr(i + 1, close - i - 1);
    if (!equalsNoCase(encoding, "UTF-8") && !equalsNoCase(encoding, "UTF8"))
        fail("an encoding other than UTF-8");
}

// Finds the first attribute with this local name in the current start tag. A missing attribute and
// an empty one both give an empty view, which hasAttribute tells apart; the view holds until the
// next call of next().
std::string_view SheetXmlScanner::attribute(std::string_view localName) const
{
    for (const Attribute &a : m_attributes) {
        if (a.localName == localName)
            return a.decoded ? std::string_view(m_values).substr(a.valueOffset, a.valueSize)
                             : a.raw;
    }
    return {};
}

bool SheetXmlScanner::hasAttribute(std::string_view localName) const
{
    for (const Attribute &a : m_attributes)
        if (a.localName == localName)
            return true;
    return false;
}

} // namespace quorvel
