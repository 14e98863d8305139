#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// A small streaming XML scanner for the two big parts of a workbook (the sheet and its shared
// strings), several times faster than a general reader because it does only what they need:
// elements, attributes, text with the five predefined entities and character references, CDATA;
// comments and processing instructions are skipped, prefixes are kept but not resolved. The
// bytes come from a source chunk by chunk, so a part is never held whole; only one token is.
// Anything else a general reader might accept or expand (a document type, entity declarations,
// markup it cannot close, a document cut short, nesting beyond maxDepth, text in UTF-16) throws
// Malformed: these parts never need it and hostile files do.
class SheetXmlScanner
{
public:
    class Malformed : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };

    enum class Token { StartElement, EndElement, Text, EndDocument };

    // Fills 'buffer' with up to 'capacity' further bytes and returns their count; 0 at the end.
    using Source = std::function<std::size_t(char *buffer, std::size_t capacity)>;

    static constexpr int DefaultMaxDepth = 256;
    // Attributes one element may have: real parts use a dozen; the bound keeps the check for
    // repeated names from growing with the square of a hostile element.
    static constexpr std::size_t MaxAttributes = 128;
    static constexpr std::size_t DefaultChunk = 1 << 16;

    // 'chunk': the bytes asked of the source at a time, more while a token outgrows them.
    explicit SheetXmlScanner(
        Source source, int maxDepth = DefaultMaxDepth, std::size_t chunk = DefaultChunk);

    // The next token. An empty element gives a start and an end; text may come in several
    // tokens (around a comment or CDATA section). EndDocument once the root has closed and the
    // source is spent; after it, further calls return EndDocument again.
    Token next();

    // The name of the current start or end element, without its prefix ("c" for "x:c").
    std::string_view name() const { return m_localName; }
    std::string_view qualifiedName() const { return m_name; }
    // The current text, entities and references replaced, line ends as "\n".
    std::string_view text() const { return m_textView; }
    // The value of the current start element's attribute of that name (without prefix);
    // empty when it has none.
    std::string_view attribute(std::string_view localName) const;
    bool hasAttribute(std::string_view localName) const;
    // Elements open around the current token (a start element counts itself).
    int depth() const { return int(m_open.size()); }

private:
    struct Attribute
    {
        std::string_view localName;
        std::string_view qualifiedName;
        // The value is either in the buffer as it was written or, once entities are replaced,
        // in m_values from valueOffset.
        std::string_view raw;
        bool decoded = false;
        std::size_t valueOffset = 0;
        std::size_t valueSize = 0;
    };

    // Outcome of one attempt at the token at m_pos: done, or it runs past the buffered bytes.
    enum class Step { Done, NeedMore };

    Step scanStartTag(std::size_t at, Token &token);
    Step scanEndTag(std::size_t at, Token &token);
    Step scanSpecial(std::size_t at, Token &token, bool &skipped);
    Step scanText(std::size_t at, Token &token, bool &skipped);

    // Reads more bytes, keeping the unscanned ones; false when the source is spent.
    bool refill();
    std::size_t scanName(std::size_t at) const;
    void decodeInto(std::string &out, std::string_view raw, bool attribute) const;
    void checkProlog(std::string_view declaration) const;
    [[noreturn]] static void fail(const char *what);

    Source m_source;
    int m_maxDepth;
    std::string m_buffer;
    std::size_t m_pos = 0;
    std::size_t m_chunk;
    bool m_sourceEnded = false;
    bool m_started = false;
    bool m_rootSeen = false;
    bool m_finished = false;
    // Whether a token came before: the XML declaration may only come first.
    bool m_anyToken = false;
    // An empty element's end, owed after its start.
    bool m_pendingEnd = false;

    std::vector<std::string> m_open;
    std::string_view m_name;
    std::string_view m_localName;
    std::vector<Attribute> m_attributes;
    std::string m_values;
    std::string m_text;
    std::string_view m_textView;
};

} // namespace quorvel
