/*
 * Parses the text replies of AT commands and the indication lines in the receive buffer. Replies
 * are cut into lines by splitLines, trimmed and upper-cased, then read field by field: a
 * non-throwing decimal reader backs parseDecimal, which throws ConversionError. Listing and read
 * replies become ListingEntry records, each a header plus the next line that can be a PDU; after
 * decoding, mergeParts gathers the parts of a concatenated message under its first part.
 * scanIndications runs on the receive buffer: it removes complete +CMTI, +CDSI and +CKEV lines and
 * reports each through the post callback as (notification code, value, value).
 */
#include "modem/AtParsers.h"

#include "modem/ConversionError.h"
#include "modem/TBFSMS.h"
#include "modem/TBFSMSes.h"

#include "core/IntegerText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

namespace modem {

namespace {

bool isBlank(char c)
{
    // Every control character counts as blank, so tabs, CR and LF are trimmed too; the unsigned
    // cast keeps bytes of 0x80 and above (UTF-8) from counting as blank.
    return static_cast<unsigned char>(c) <= ' ';
}

// Text after the first occurrence of what (empty when absent).
std::string_view after(std::string_view text, std::string_view what)
{
    const std::size_t p = text.find(what);
    return p == std::string_view::npos ? std::string_view() : text.substr(p + what.size());
}

// Text before the first occurrence of what (all of it when absent).
std::string_view before(std::string_view text, std::string_view what)
{
    const std::size_t p = text.find(what);
    return p == std::string_view::npos ? text : text.substr(0, p);
}

bool parseDecimalNoThrow(std::string_view text, int &value)
{
    // The value is range-checked against int, so an overlong number fails instead of wrapping.
    const std::optional<long long> v = core::parseInteger(trimmed(text));
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(*v);
    return true;
}

} // namespace

// CR, LF or CRLF each end a line, and empty lines between terminators are kept: "A\r\n\r\nB" gives
// "A", "", "B". A trailing terminator adds no empty last line, and LF followed by CR counts as two
// terminators.
std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

std::string trimmed(std::string_view text)
{
    std::size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b]))
        ++b;
    while (e > b && isBlank(text[e - 1]))
        --e;
    return std::string(text.substr(b, e - b));
}

std::string upperCased(std::string_view text)
{
    std::string s(text);
    for (char &c : s) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}

int parseDecimal(std::string_view text)
{
    int value = 0;
    if (!parseDecimalNoThrow(text, value))
        throw ConversionError(core::notAnIntegerMessage(text));
    return value;
}

// Each pass replaces one digit-dash-digit run with the listed digits ("0-3" becomes "0,1,2,3"), so
// every pass removes one dash and the loop ends. If any dash lacks a digit on either side, the
// whole group comes back unexpanded, including ranges already expanded.
std::string ExpandRanges(const std::string &group)
{
    std::string g = group;
    for (std::size_t dash = g.find('-'); dash != std::string::npos; dash = g.find('-')) {
        if (dash == 0 || dash + 1 >= g.size())
            return group;
        const char a = g[dash - 1], b = g[dash + 1];
        if (a < '0' || a > '9' || b < '0' || b > '9')
            return group;
        std::string list;
        for (char v = a; v <= b; ++v) {
            if (!list.empty())
                list += ',';
            list += v;
        }
        g.replace(dash - 1, 3, list);
    }
    return g;
}

// Works from an "AT+CNMI=?" reply such as "+CNMI: (0-2),(0-3),(0,2),(0,1),(0,1)". Here mode
// "0,1,2" holds 2 and mt holds 1, and ds "0,1" lacks 2, so the result is "AT+CNMI=2,1,0,0". The bm
// group is read only to step past it. The result is empty when the mode group offers neither 1 nor
// 2.
std::string cnmiCommandFor(const std::string &reply)
{
    std::string rest = upperCased(trimmed(reply));
    std::string groups[4];
    for (std::string &group : groups) {
        const std::size_t open = rest.find('(');
        if (open == std::string::npos) {
            // With no "(" left, this group and every later group stay empty.
            rest.clear();
        } else {
            rest.erase(0, open + 1);
        }
        group = ExpandRanges(std::string(before(rest, ")")));
    }
    const std::string &mode = groups[0], &mt = groups[1], &ds = groups[3];
    std::string command = "AT+CNMI=";
    if (mode.find('2') != std::string::npos)
        command += '2';
    else if (mode.find('1') != std::string::npos)
        command += '1';
    else
        return {};
    command += mt.find('1') != std::string::npos ? ",1" : ",0";
    command += ",0";
    command += ds.find('2') != std::string::npos ? ",2" : ",0";
    return command;
}

// For a reply of '+CSCA: "491234",145' the result is "+491234". Type 145 anywhere in the reply
// marks the number as international. The result is empty when there is no "+CSCA: " header.
std::string parseServiceCenter(const std::string &reply)
{
    const std::string s = upperCased(trimmed(reply));
    const bool international
        = s.find(",145") != std::string::npos || s.find(", 145") != std::string::npos;
    const std::size_t head = s.find("+CSCA: ");
    if (head == std::string::npos)
        return {};
    std::string_view rest = after(std::string_view(s).substr(head), "\"");
    // A modem in the UCS2 character set writes the number as hexadecimal.
    std::string number = decodeUcs2Number(std::string(before(rest, "\"")));
    if (international && !number.empty() && number.find('+') == std::string::npos)
        number.insert(number.begin(), '+');
    return number;
}

TBFSMSMemory memoryFromName(std::string_view name)
{
    const std::string n = upperCased(trimmed(name));
    if (n == "SM")
        return mmSIM;
    if (n == "ME")
        return mmDevice;
    if (n == "MT")
        return mmBoth;
    return mmUnknown;
}

// Every value other than mmBoth and mmDevice, including mmUnknown, is written as "SM".
std::string memoryName(TBFSMSMemory memory)
{
    switch (memory) {
    case mmBoth:
        return "MT";
    case mmDevice:
        return "ME";
    default:
        return "SM";
    }
}

namespace {

// The quoted storage names of a text, in order, trimmed and upper-cased: at most maxNames.
std::vector<std::string> quotedNames(std::string_view text, std::size_t maxNames)
{
    std::vector<std::string> names;
    // An unpaired quote ends the scan, so a text that is cut short gives only its complete names.
    while (names.size() < maxNames) {
        const std::size_t open = text.find('"');
        if (open == std::string_view::npos)
            break;
        text.remove_prefix(open + 1);
        const std::size_t close = text.find('"');
        if (close == std::string_view::npos)
            break;
        names.push_back(upperCased(trimmed(text.substr(0, close))));
        text.remove_prefix(close + 1);
    }
    return names;
}

} // namespace

// For '+CPMS: "SM",5,30,"ME",0,100,"MT",5,130', slot 1 gives mmDevice. A negative slot, or one
// beyond the names found, gives mmUnknown.
TBFSMSMemory parseMemory(const std::string &reply, int slot)
{
    const std::vector<std::string> names = quotedNames(reply, 3);
    if (slot < 0 || static_cast<std::size_t>(slot) >= names.size())
        return mmUnknown;
    return memoryFromName(names[static_cast<std::size_t>(slot)]);
}

// Only the first line holding "CMGS:" is read, so if its number does not parse, later lines are
// not tried. For "+CMGS: 12,..." the reference is 12. The "OK" cut handles a final result joined
// to the number.
bool parseCmgsReference(const std::string &reply, int &reference)
{
    for (const std::string &raw : splitLines(reply)) {
        const std::string line = upperCased(raw);
        const std::size_t head = line.find("CMGS:");
        if (head == std::string::npos)
            continue;
        // A modem in phase 2+ may add the service centre time stamp after a comma.
        const std::string rest = trimmed(std::string_view(line).substr(head + 5));
        int value = 0;
        if (!parseDecimalNoThrow(before(before(rest, ","), "OK"), value))
            return false;
        reference = value;
        return true;
    }
    return false;
}

std::vector<std::vector<std::string>> parseMemoryTest(const std::string &reply)
{
    std::vector<std::vector<std::string>> slots;
    // The header is found in an upper-cased copy of the same length, so its position is valid in
    // reply itself.
    const std::size_t head = upperCased(reply).find("+CPMS:");
    if (head == std::string::npos)
        return slots;
    std::string_view rest = std::string_view(reply).substr(head + 6);
    // Only the first line after the header is read.
    const std::string line(before(before(rest, "\r"), "\n"));
    const auto namesIn = [](std::string_view group) { return quotedNames(group, SIZE_MAX); };
    std::string_view l = line;
    if (l.find('(') == std::string_view::npos) {
        // No groups: the one list holds for every slot.
        slots.assign(3, namesIn(l));
        return slots;
    }
    // For '("SM","ME"),("SM"),("SM","ME","MT")' this gives three slots of two, one and three
    // names. A reply with fewer groups gives fewer slots.
    while (slots.size() < 3) {
        const std::size_t open = l.find('(');
        if (open == std::string_view::npos)
            break;
        const std::size_t close = l.find(')', open);
        if (close == std::string_view::npos)
            break;
        slots.push_back(namesIn(l.substr(open + 1, close - open - 1)));
        l.remove_prefix(close + 1);
    }
    return slots;
}

// "+CPIN: SIM PIN" gives "SIM PIN", and "+CPIN: READY" gives "READY". The result is empty when no
// line starts with "+CPIN:".
std::string parsePinState(const std::string &reply)
{
    for (const std::string &raw : splitLines(reply)) {
        const std::string line = trimmed(raw);
        if (upperCased(line).rfind("+CPIN:", 0) == 0)
            return upperCased(trimmed(std::string_view(line).substr(6)));
    }
    return {};
}

std::string decodeUcs2Number(const std::string &text)
{
    // Only a text of two or more whole four-digit units is decoded. Any unit that is not
    // hexadecimal or not a dial character returns the text unchanged: "002B0031" gives "+1", while
    // "12345678" has units 0x1234 and 0x5678 and stays as it is.
    if (text.size() < 8 || text.size() % 4 != 0)
        return text;
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int unit = 0;
        const auto [end, ec] = std::from_chars(text.data() + i, text.data() + i + 4, unit, 16);
        if (ec != std::errc() || end != text.data() + i + 4)
            return text;
        const bool dialChar
            = (unit >= '0' && unit <= '9') || unit == '+' || unit == '*' || unit == '#';
        if (!dialChar)
            return text;
        out += static_cast<char>(unit);
    }
    return out;
}

// Each byte becomes four hexadecimal digits with a "00" high octet: "+1" gives "002B0031".
std::string encodeUcs2Number(const std::string &number)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : number) {
        out += "00";
        out += digits[c >> 4];
        out += digits[c & 0x0F];
    }
    return out;
}

namespace {

// A line that answers no question of ours: an unsolicited result code ("+CREG: 1", "RING",
// "^RSSI:12") or a final result. Never taken for a PDU.
bool isUnsolicitedOrFinal(std::string_view line)
{
    if (line.empty())
        return false;
    return line.front() == '+' || line.front() == '^' || line == "RING" || line == "OK"
        || line == "NO CARRIER";
}

// The "<index>,<stat>" or "<stat>" fields after a header's colon.
std::string headerFields(std::string_view line)
{
    const std::size_t colon = line.find(':');
    return trimmed(colon == std::string_view::npos ? line : line.substr(colon + 1));
}

// The number in field n (from 0) of a header's fields. Every field read is followed by another
// in a whole header, so a header cut short before that comma raises ConversionError.
int headerNumber(std::string_view fields, int n)
{
    for (int i = 0; i < n; ++i) {
        const std::size_t comma = fields.find(',');
        fields = comma == std::string_view::npos ? std::string_view() : fields.substr(comma + 1);
    }
    const std::size_t comma = fields.find(',');
    return parseDecimal(
        comma == std::string_view::npos ? std::string_view() : fields.substr(0, comma));
}

// The entries behind every line that starts with the header, each with the next line that
// can be a PDU: blank lines and unsolicited lines in between are passed over.
template <typename ReadHeader>
std::vector<ListingEntry> entriesAfter(
    const std::string &reply, std::string_view prefix, ReadHeader readHeader)
{
    std::vector<ListingEntry> entries;
    const std::vector<std::string> lines = splitLines(reply);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string line = trimmed(lines[i]);
        if (line == "OK")
            break;
        if (line.rfind(prefix, 0) != 0)
            continue;
        ListingEntry e;
        readHeader(headerFields(line), e);
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            const std::string candidate = trimmed(lines[j]);
            if (candidate.rfind(prefix, 0) == 0 || candidate == "OK")
                break;
            if (candidate.empty() || isUnsolicitedOrFinal(candidate))
                continue;
            e.pdu = candidate;
            e.hasPdu = true;
            // Resuming after the PDU line keeps that line from being scanned again as a header.
            i = j;
            break;
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

} // namespace

std::vector<ListingEntry> parseListing(const std::string &reply)
{
    // "+CMGL: <index>,<stat>,[<alpha>],<length>"
    return entriesAfter(reply, "+CMGL:", [](const std::string &header, ListingEntry &e) {
        e.index = headerNumber(header, 0);
        e.status = headerNumber(header, 1);
    });
}

std::vector<ListingEntry> parseReadReply(const std::string &reply)
{
    // "+CMGR: <stat>,[<alpha>],<length>"
    std::vector<ListingEntry> entries = entriesAfter(reply, "+CMGR:",
        [](const std::string &header, ListingEntry &e) { e.status = headerNumber(header, 0); });
    // A reply without any "+CMGR:" header gives an empty list rather than this error.
    for (const ListingEntry &e : entries) {
        if (e.pdu.empty())
            throw ConversionError("The reply holds no PDU line.");
    }
    return entries;
}

// A text-mode listing: lines that do not start with "+CMGL:" (the message texts) are ignored, and
// a header whose index is not a number is skipped without error.
std::vector<int> parseTextListingIndexes(const std::string &reply)
{
    std::vector<int> indexes;
    for (const std::string &raw : splitLines(reply)) {
        const std::string line = trimmed(raw);
        if (line.rfind("+CMGL:", 0) != 0)
            continue;
        const std::string fields = headerFields(line);
        int index = 0;
        if (parseDecimalNoThrow(before(fields, ","), index))
            indexes.push_back(index);
    }
    return indexes;
}

// Messages are merged in the order the list holds them, so a first part's Parts follow list order,
// not part number. Among duplicate part numbers, the earliest in the list is taken.
void mergeParts(TBFSMSes &list)
{
    bool again = true;
    while (again) {
        again = false;
        for (int i = 0; i < list.Count() && !again; ++i) {
            TBFSMS &first = list.Items(i);
            // A first part that already has Parts is skipped, so each pass either merges something
            // new or ends the loop.
            if (first.PartReference == 0 || first.PartNumber != 1 || first.Parts.Count() != 0)
                continue;
            // Parts belong together only when everything that names the message agrees: the
            // sender, the whole reference and the part count. A part number out of range or
            // met twice is left where it is.
            std::vector<int> moved;
            // The flags are sized PartCount + 1, so any part number from 2 to PartCount indexes
            // them directly.
            std::vector<bool> seen(std::size_t(first.PartCount) + 1, false);
            for (int j = 0; j < list.Count(); ++j) {
                const TBFSMS &other = list.Items(j);
                if (j == i || other.PartReferenceFull != first.PartReferenceFull
                    || other.PartReference != first.PartReference
                    || other.PartCount != first.PartCount || other.Number != first.Number
                    || other.PartNumber < 2 || other.PartNumber > first.PartCount
                    || other.SMSType != first.SMSType || other.Status != first.Status
                    || seen[other.PartNumber])
                    continue;
                seen[other.PartNumber] = true;
                moved.push_back(j);
            }
            if (moved.empty())
                continue;
            for (int j : moved)
                first.Parts.Add(std::make_unique<TBFSMS>(list.Items(j)));
            // Deleting from the highest index down keeps the lower indexes of moved valid. The
            // scan then restarts, because i and the list's indexes have shifted.
            for (auto it = moved.rbegin(); it != moved.rend(); ++it)
                list.Delete(*it);
            again = true;
        }
    }
}

namespace {

void handleIndicationLine(
    std::string_view marker, std::string_view line, const std::function<void(int, int, int)> &post)
{
    // '+CKEV: "1",1' gives key1 and press 1, and the unquoted form "+CKEV: 1,1" reads the key
    // between the colon and the first comma. Code 4027 is the keypad notification, and a press
    // that is not a number drops the line.
    if (marker == "\r\n+CKEV:") {
        std::string key;
        const std::size_t quote = line.find('"');
        if (quote == std::string_view::npos) {
            key = std::string(before(upperCased(trimmed(after(line, ":"))), ","));
        } else {
            const std::string rest = upperCased(trimmed(line.substr(quote + 1)));
            key = std::string(before(rest, "\""));
        }
        int press = 0;
        if (!parseDecimalNoThrow(after(line, ","), press))
            return;
        post(4027, keyFromText(key), press);
        return;
    }
    // '+CMTI: "SM",3' posts (4028, mmSIM, 3), and a +CDSI line posts 4029. A line without a quoted
    // storage gives mmUnknown, and an index that is not a number drops the line.
    std::string storage;
    const std::size_t q1 = line.find('"');
    if (q1 != std::string_view::npos) {
        const std::size_t q2 = line.find('"', q1 + 1);
        if (q2 != std::string_view::npos)
            storage = trimmed(line.substr(q1 + 1, q2 - q1 - 1));
    }
    int index = 0;
    if (!parseDecimalNoThrow(after(line, ","), index))
        return;
    post(marker == "\r\n+CMTI:" ? 4028 : 4029, memoryFromName(storage), index);
}

} // namespace

void scanIndications(std::string &buffer, const std::function<void(int, int, int)> &post)
{
    // Each marker has its own pass, so indications are posted grouped by kind, not in arrival
    // order. The leading CRLF in each marker matches only at a line start.
    static constexpr std::string_view markers[] = { "\r\n+CMTI:", "\r\n+CDSI:", "\r\n+CKEV:" };
    for (std::string_view marker : markers) {
        std::size_t from = 0;
        for (;;) {
            const std::size_t start = buffer.find(marker, from);
            if (start == std::string::npos)
                break;
            // The search starts past the marker's own CRLF, so the line's terminator is found
            // rather than its opening. An incomplete line is left in the buffer for a later chunk
            // to finish.
            const std::size_t end = buffer.find("\r\n", start + 2);
            if (end == std::string::npos)
                break; // the line is not complete yet
            const std::string line = buffer.substr(start + 2, end - start - 2);
            // Both the leading CRLF and the terminator are cut, so the text on either side joins
            // with a single CRLF between.
            buffer.erase(start, end + 2 - start);
            // The join may itself form a marker that begins just before the cut.
            from = start >= marker.size() ? start - marker.size() + 1 : 0;
            if (!line.empty())
                handleIndicationLine(marker, line, post);
        }
    }
}

} // namespace modem
