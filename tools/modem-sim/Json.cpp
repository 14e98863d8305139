/*
 * Implements Json. A recursive-descent Parser turns text into values, dumpValue and dumpString
 * write them back compactly, and the accessors give typed access that throws JsonError on a type
 * mismatch. Arrays and objects sit behind shared_ptr, and set and push copy that storage first
 * when it is shared with another Json. Objects are lists of key-value pairs kept in insertion
 * order and searched linearly. Parsing builds objects through set, so a duplicate key keeps the
 * last value at the first key's position.
 */
#include "Json.h"

#include <cmath>
#include <cstdio>

namespace modemsim {

namespace {

// Reads from a reference to the caller's text. Each parse function starts at m_pos and leaves it
// just past what it read.
class Parser
{
public:
    explicit Parser(const std::string &text)
        : m_text(text)
    { }

    Json parseDocument()
    {
        Json v = parseValue(0);
        skipSpace();
        // The text must hold exactly one value; whitespace may follow it, but "1 2" fails here.
        if (m_pos != m_text.size())
            fail("trailing characters");
        return v;
    }

private:
    [[noreturn]] void fail(const std::string &what) const
    {
        throw JsonError("invalid JSON at offset " + std::to_string(m_pos) + ": " + what);
    }

    void skipSpace()
    {
        while (m_pos < m_text.size()
            && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' || m_text[m_pos] == '\n'
                || m_text[m_pos] == '\r'))
            ++m_pos;
    }

    // Matches a prefix only, so "truex" consumes "true" and the leftover "x" fails in the caller.
    // m_pos never passes the text size here, so compare does not throw.
    bool consume(const char *word)
    {
        std::string w(word);
        if (m_text.compare(m_pos, w.size(), w) == 0) {
            m_pos += w.size();
            return true;
        }
        return false;
    }

    Json parseValue(int depth)
    {
        // Each array or object level adds one to depth, so a value more than 64 levels below the
        // top fails.
        if (depth > 64)
            fail("nested too deeply");
        skipSpace();
        if (m_pos >= m_text.size())
            fail("unexpected end");
        char c = m_text[m_pos];
        if (c == '{')
            return parseObject(depth);
        if (c == '[')
            return parseArray(depth);
        if (c == '"')
            return Json(parseString());
        if (consume("true"))
            return Json(true);
        if (consume("false"))
            return Json(false);
        if (consume("null"))
            return Json();
        // A value may start only with "-" or a digit, so "+1" and ".5" fail as unexpected
        // characters.
        if (c == '-' || (c >= '0' && c <= '9'))
            return parseNumber();
        fail("unexpected character");
    }

    Json parseObject(int depth)
    {
        ++m_pos;
        Json obj { Json::Object {} };
        skipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == '}') {
            ++m_pos;
            return obj;
        }
        for (;;) {
            skipSpace();
            // A trailing comma such as {"a":1,} fails here, because the loop expects another
            // member name.
            if (m_pos >= m_text.size() || m_text[m_pos] != '"')
                fail("expected a member name");
            std::string key = parseString();
            skipSpace();
            if (m_pos >= m_text.size() || m_text[m_pos] != ':')
                fail("expected ':'");
            ++m_pos;
            obj.set(key, parseValue(depth + 1));
            skipSpace();
            if (m_pos < m_text.size() && m_text[m_pos] == ',') {
                ++m_pos;
                continue;
            }
            if (m_pos < m_text.size() && m_text[m_pos] == '}') {
                ++m_pos;
                return obj;
            }
            fail("expected ',' or '}'");
        }
    }

    Json parseArray(int depth)
    {
        ++m_pos;
        Json arr { Json::Array {} };
        skipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == ']') {
            ++m_pos;
            return arr;
        }
        for (;;) {
            // A trailing comma in an array reaches parseValue with "]" and fails as an unexpected
            // character.
            arr.push(parseValue(depth + 1));
            skipSpace();
            if (m_pos < m_text.size() && m_text[m_pos] == ',') {
                ++m_pos;
                continue;
            }
            if (m_pos < m_text.size() && m_text[m_pos] == ']') {
                ++m_pos;
                return arr;
            }
            fail("expected ',' or ']'");
        }
    }

    Json parseNumber()
    {
        // The grammar is checked by hand, then the validated text is handed to stod. Leading zeros
        // pass: "01" reads as 1.
        size_t start = m_pos;
        if (m_text[m_pos] == '-')
            ++m_pos;
        auto digits = [&] {
            size_t s = m_pos;
            while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9')
                ++m_pos;
            return m_pos > s;
        };
        if (!digits())
            fail("bad number");
        if (m_pos < m_text.size() && m_text[m_pos] == '.') {
            ++m_pos;
            if (!digits())
                fail("bad number");
        }
        if (m_pos < m_text.size() && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E')) {
            ++m_pos;
            if (m_pos < m_text.size() && (m_text[m_pos] == '+' || m_text[m_pos] == '-'))
                ++m_pos;
            if (!digits())
                fail("bad number");
        }
        return Json(std::stod(m_text.substr(start, m_pos - start)));
    }

    // Reads exactly four hex digits of either case: "00e9" gives 0xE9.
    unsigned hex4()
    {
        if (m_pos + 4 > m_text.size())
            fail("bad \\u escape");
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            char c = m_text[m_pos++];
            v <<= 4;
            if (c >= '0' && c <= '9')
                v |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                v |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                v |= unsigned(c - 'A' + 10);
            else
                fail("bad \\u escape");
        }
        return v;
    }

    // Writes a code point as UTF-8. U+00E9 is below 0x800, so it becomes 0xC0|(0xE9>>6)=0xC3, then
    // 0x80|(0xE9&0x3F)=0xA9.
    static void appendUtf8(std::string &out, unsigned cp)
    {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }

    std::string parseString()
    {
        ++m_pos; // opening quote
        std::string out;
        for (;;) {
            if (m_pos >= m_text.size())
                fail("unterminated string");
            char c = m_text[m_pos++];
            if (c == '"')
                return out;
            // Raw control characters must be escaped. Bytes from 0x80 up are copied as they are,
            // so UTF-8 text passes through unchanged.
            if (static_cast<unsigned char>(c) < 0x20)
                fail("control character in string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_pos >= m_text.size())
                fail("unterminated string");
            char e = m_text[m_pos++];
            switch (e) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                unsigned cp = hex4();
                if (cp >= 0xD800 && cp < 0xDC00) {
                    if (!consume("\\u"))
                        fail("lone surrogate");
                    unsigned lo = hex4();
                    if (lo < 0xDC00 || lo >= 0xE000)
                        fail("lone surrogate");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                } else if (cp >= 0xDC00 && cp < 0xE000) {
                    fail("lone surrogate");
                }
                appendUtf8(out, cp);
                break;
            }
            default:
                fail("bad escape");
            }
        }
    }

    const std::string &m_text;
    size_t m_pos = 0;
};

void dumpString(std::string &out, const std::string &s)
{
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += char(c);
            }
        }
    }
    out += '"';
}

void dumpValue(std::string &out, const Json &v)
{
    switch (v.type()) {
    case Json::Type::Null:
        out += "null";
        break;
    case Json::Type::Bool:
        out += v.toBool() ? "true" : "false";
        break;
    case Json::Type::Number: {
        double d = v.toNumber();
        // Whole numbers below 1e15 print without a fraction, so 3.0 gives "3". Other finite
        // numbers use %.17g, enough digits to read back the same double. NaN and infinity have no
        // JSON form and print as null.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
            out += std::to_string((long long)d);
        } else if (std::isfinite(d)) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.17g", d);
            out += buf;
        } else {
            out += "null";
        }
        break;
    }
    case Json::Type::String:
        dumpString(out, v.toString());
        break;
    case Json::Type::Array: {
        out += '[';
        bool first = true;
        for (const Json &item : v.toArray()) {
            if (!first)
                out += ',';
            first = false;
            dumpValue(out, item);
        }
        out += ']';
        break;
    }
    case Json::Type::Object: {
        out += '{';
        bool first = true;
        for (const auto &[key, item] : v.toObject()) {
            if (!first)
                out += ',';
            first = false;
            dumpString(out, key);
            out += ':';
            dumpValue(out, item);
        }
        out += '}';
        break;
    }
    }
}

// A lasting null that operator[] can return by reference for a missing key.
const Json &nullJson()
{
    static const Json n;
    return n;
}

} // namespace

Json::Json(Array a)
    : m_type(Type::Array)
    , m_array(std::make_shared<Array>(std::move(a)))
{ }

Json::Json(Object o)
    : m_type(Type::Object)
    , m_object(std::make_shared<Object>(std::move(o)))
{ }

Json Json::parse(const std::string &text)
{
    return Parser(text).parseDocument();
}

std::string Json::dump() const
{
    std::string out;
    dumpValue(out, *this);
    return out;
}

// Each accessor returns its member only for the matching type and never converts between types.
bool Json::toBool() const
{
    if (m_type != Type::Bool)
        throw JsonError("a boolean was expected");
    return m_bool;
}

double Json::toNumber() const
{
    if (m_type != Type::Number)
        throw JsonError("a number was expected");
    return m_number;
}

long long Json::toInt() const
{
    double d = toNumber();
    // 9e15 is below 2^53, so every accepted value is an exact integer in the double. 2.5 throws.
    if (d != std::floor(d) || std::fabs(d) > 9e15)
        throw JsonError("an integer was expected");
    return (long long)d;
}

const std::string &Json::toString() const
{
    if (m_type != Type::String)
        throw JsonError("a string was expected");
    return m_string;
}

const Json::Array &Json::toArray() const
{
    if (m_type != Type::Array)
        throw JsonError("an array was expected");
    return *m_array;
}

const Json::Object &Json::toObject() const
{
    if (m_type != Type::Object)
        throw JsonError("an object was expected");
    return *m_object;
}

const Json &Json::operator[](const std::string &key) const
{
    // A non-object also yields null, so chained lookups such as a["x"]["y"] never throw; the first
    // matching key wins.
    if (m_type == Type::Object) {
        for (const auto &[k, v] : *m_object) {
            if (k == key)
                return v;
        }
    }
    return nullJson();
}

bool Json::contains(const std::string &key) const
{
    if (m_type != Type::Object)
        return false;
    for (const auto &[k, v] : *m_object) {
        if (k == key)
            return true;
    }
    return false;
}

void Json::set(const std::string &key, Json value)
{
    // Turns any non-object into an empty object, dropping what it held. Shared storage is copied
    // first so other holders do not see the change. An existing key is replaced in place and keeps
    // its position; a new key goes at the end.
    if (m_type != Type::Object) {
        m_type = Type::Object;
        m_object = std::make_shared<Object>();
    } else if (m_object.use_count() > 1) {
        m_object = std::make_shared<Object>(*m_object);
    }
    for (auto &[k, v] : *m_object) {
        if (k == key) {
            v = std::move(value);
            return;
        }
    }
    m_object->emplace_back(key, std::move(value));
}

void Json::push(Json value)
{
    // Same rules as set: a non-array becomes an empty array, and shared storage is copied before
    // appending.
    if (m_type != Type::Array) {
        m_type = Type::Array;
        m_array = std::make_shared<Array>();
    } else if (m_array.use_count() > 1) {
        m_array = std::make_shared<Array>(*m_array);
    }
    m_array->push_back(std::move(value));
}

std::string Json::stringOr(const std::string &key, const std::string &def) const
{
    const Json &v = (*this)[key];
    // A missing key and an explicit null both give the default; present with another type, it
    // throws naming the key.
    if (v.isNull())
        return def;
    if (!v.isString())
        throw JsonError("\"" + key + "\" must be a string");
    return v.toString();
}

long long Json::intOr(const std::string &key, long long def) const
{
    const Json &v = (*this)[key];
    if (v.isNull())
        return def;
    if (!v.isNumber())
        throw JsonError("\"" + key + "\" must be a number");
    // toInt's error is rethrown under the key's name, so {"delay":1.5} gives "\"delay\" must be an
    // integer".
    try {
        return v.toInt();
    } catch (const JsonError &) {
        throw JsonError("\"" + key + "\" must be an integer");
    }
}

bool Json::boolOr(const std::string &key, bool def) const
{
    const Json &v = (*this)[key];
    if (v.isNull())
        return def;
    if (!v.isBool())
        throw JsonError("\"" + key + "\" must be true or false");
    return v.toBool();
}

} // namespace modemsim
