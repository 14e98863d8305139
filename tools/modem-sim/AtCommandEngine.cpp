/*
 * Simulates a modem's AT command interpreter over a byte stream. receive() gathers command lines,
 * or a message body after a "> " prompt, and commandLine() runs each parsed command through
 * runBasic() or runExtended(), whose handlers append information lines to a Reply and set its
 * final result. emit() frames that reply by the S3/S4 characters and the V and Q settings and
 * hands it to the Output callback with a delay. deliver() stores or forwards messages from the
 * network and raises unsolicited lines, which are held while a message is typed unless the profile
 * interleaves them; misbehaviour counters inject refusals, failures and delays.
 */
#include "AtCommandEngine.h"

#include "modem/GsmAlphabet.h"
#include "modem/PduCodec.h"
#include "modem/TBFSMS.h"
#include "modem/TextConversion.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <stdexcept>

namespace modemsim {

namespace {

// "(0-2),(0-3),(0,2)" to one set of values per group.
std::vector<std::set<int>> parseGroups(const std::string &text)
{
    // Each "(...)" becomes one set: "(0-2),(0,2)" gives {0,1,2} and {0,2}; text outside
    // parentheses is skipped.
    std::vector<std::set<int>> groups;
    size_t pos = 0;
    while ((pos = text.find('(', pos)) != std::string::npos) {
        size_t end = text.find(')', pos);
        // An unclosed group ends parsing; the groups before it are kept.
        if (end == std::string::npos)
            break;
        std::set<int> values;
        std::string inner = text.substr(pos + 1, end - pos - 1);
        for (const std::string &item : AtCommandParser::splitArgs(inner)) {
            size_t dash = item.find('-');
            auto lo = AtCommandParser::toInt(item.substr(0, dash));
            // An item without '-' is a single value, used as both lo and hi.
            auto hi
                = dash == std::string::npos ? lo : AtCommandParser::toInt(item.substr(dash + 1));
            // Items that are not numbers add nothing; an empty group then allows no explicit value
            // at its position.
            if (lo && hi) {
                // Values stop below 1000, which bounds a wide range such as "0-99999".
                for (long v = *lo; v <= *hi && v < 1000; ++v)
                    values.insert(int(v));
            }
        }
        groups.push_back(values);
        pos = end + 1;
    }
    return groups;
}

// Indexed by a stored message's status, 0 to 3.
const char *const kTextStats[] = { "REC UNREAD", "REC READ", "STO UNSENT", "STO SENT" };

// Reads the two hex digits at pos; a short PDU throws out_of_range and non-hex digits make
// std::stoi throw invalid_argument, and textEntry() catches both.
int hexOctet(const std::string &pdu, size_t pos)
{
    if (pos + 2 > pdu.size())
        throw std::out_of_range("PDU too short");
    return std::stoi(pdu.substr(pos, 2), nullptr, 16);
}

// A 7-octet time stamp as text mode writes it: "yy/MM/dd,hh:mm:ss+zz" (zone in quarters).
std::string timeStampText(const std::string &pdu, size_t pos)
{
    if (pos + 14 > pdu.size())
        throw std::out_of_range("PDU too short");
    std::string out;
    const char *separators = "//,::";
    for (int i = 0; i < 6; ++i) {
        out += pdu[pos + 2 * i + 1];
        out += pdu[pos + 2 * i];
        if (i < 5)
            out += separators[i];
    }
    // The zone octet is swapped too: bits 0–2 give the tens, the high nibble the units and bit 3
    // the sign. Octet 0x21 gives "+12"; 0x4A gives "-24".
    int zone = hexOctet(pdu, pos + 12);
    int quarters = (zone & 0x07) * 10 + (zone >> 4);
    char buf[8];
    std::snprintf(buf, sizeof buf, "%c%02d", (zone & 0x08) ? '-' : '+', quarters % 100);
    return out + buf;
}

// Where the fields of an SMS-DELIVER or SMS-STATUS-REPORT start: the address type octet and
// the service centre time stamp.
void locateFields(const std::string &pdu, bool report, size_t &addressType, size_t &timeStamp)
{
    size_t pos = 2 + size_t(hexOctet(pdu, 0)) * 2 + 2; // centre field, first octet
    if (report)
        pos += 2; // message reference
    int digits = hexOctet(pdu, pos);
    addressType = pos + 2;
    pos += 4 + size_t((digits + 1) / 2) * 2;
    if (!report)
        pos += 4; // protocol identifier, data coding
    timeStamp = pos;
}

// Lines are joined by '\n'; formatInfo() later turns each into the S3 S4 pair.
void addLine(std::string &info, const std::string &line)
{
    if (!info.empty())
        info += '\n';
    info += line;
}

std::string upper(std::string s)
{
    for (char &c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool isHex(const std::string &s)
{
    for (char c : s) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

// Texts shown under +CMEE=2; codes without one stay numeric.
const char *cmsText(int code)
{
    switch (code) {
    case 300:
        return "ME failure";
    case 302:
        return "operation not allowed";
    case 303:
        return "operation not supported";
    case 304:
        return "invalid PDU mode parameter";
    case 305:
        return "invalid text mode parameter";
    case 311:
        return "SIM PIN required";
    case 321:
        return "invalid memory index";
    case 322:
        return "memory full";
    case 330:
        return "SMSC address unknown";
    case 500:
        return "unknown error";
    default:
        return nullptr;
    }
}

const char *cmeText(int code)
{
    switch (code) {
    case 3:
        return "operation not allowed";
    case 4:
        return "operation not supported";
    case 11:
        return "SIM PIN required";
    case 16:
        return "incorrect password";
    case 21:
        return "invalid index";
    default:
        return nullptr;
    }
}

// A text of single-byte characters as UCS2 hexadecimal, four digits a character.
std::string ucs2Hex(const std::string &text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        out += "00";
        out += digits[c >> 4];
        out += digits[c & 0x0F];
    }
    return out;
}

// UCS2 hexadecimal back to single-byte characters; false when it is not that.
bool fromUcs2Hex(const std::string &hex, std::string &text)
{
    if (hex.size() % 4 != 0 || !isHex(hex))
        return false;
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 4) {
        const int unit = std::stoi(hex.substr(i, 4), nullptr, 16);
        if (unit > 0xFF)
            return false;
        out += char(unit);
    }
    text = out;
    return true;
}

std::string digitsOnly(const std::string &number)
{
    std::string d;
    for (char c : number)
        if (c >= '0' && c <= '9')
            d += c;
    return d;
}

// The destination's digits of a submitted PDU (empty for an alphanumeric one).
std::string destinationDigits(const std::string &pdu)
{
    // Reading past the end gives -1 rather than throwing.
    auto octet = [&](std::size_t at) {
        return at + 2 <= pdu.size() ? std::stoi(pdu.substr(at, 2), nullptr, 16) : -1;
    };
    const int scaLength = octet(0);
    if (scaLength < 0)
        return {};
    const std::size_t first = 2 + std::size_t(scaLength) * 2;
    const int count = octet(first + 4);
    const int type = octet(first + 6);
    // A type whose bits 4–6 are 101 is alphanumeric and has no digits to compare.
    if (count <= 0 || type < 0 || (type & 0x70) == 0x50)
        return {};
    std::string digits;
    const std::size_t from = first + 8;
    for (int i = 0; i < count && from + (i ^ 1) < pdu.size(); ++i)
        digits += pdu[from + std::size_t(i ^ 1)];
    return digits;
}

// The refusal a network gives a submitted PDU for its destination: an empty address (+CMS
// ERROR 96, a mandatory element missing) or more than 20 digits (+CMS ERROR 1, no such
// number); 0 when the address passes. Alphanumeric addresses are not judged.
int destinationRefusal(const std::string &pdu)
{
    auto octet = [&](std::size_t at) {
        return at + 2 <= pdu.size() ? std::stoi(pdu.substr(at, 2), nullptr, 16) : -1;
    };
    const int scaLength = octet(0);
    if (scaLength < 0)
        return 0;
    const std::size_t first = 2 + std::size_t(scaLength) * 2;
    // First octet, message reference, then the address length in digits and its type.
    const int digits = octet(first + 4);
    const int type = octet(first + 6);
    // A missing type octet still lets the length be judged; only an alphanumeric type skips the
    // check. A length of 21 gives 1, a length of 20 gives 0.
    if (digits < 0 || (type >= 0 && (type & 0x70) == 0x50))
        return 0;
    if (digits == 0)
        return 96;
    return digits > 20 ? 1 : 0;
}

} // namespace

// The PIN starts locked only when the profile has one.
AtCommandEngine::AtCommandEngine(ModemProfile profile, Output output)
    : m_profile(std::move(profile))
    , m_output(std::move(output))
    , m_memory(m_profile.simCapacity, m_profile.phoneCapacity)
    , m_serviceCentre(m_profile.serviceCentre)
    , m_pinLocked(!m_profile.pin.empty())
{
    // The allowed CNMI values come from the same text AT+CNMI=? shows, so the test answer and the
    // checks agree.
    m_cnmiAllowed = parseGroups(m_profile.cnmiGroups);
    // reset() runs last, reading the profile already moved into m_profile.
    reset();
}

// What ATZ and AT&F restore; PIN state, service centre, CFUN level, the next reference, stored
// messages and misbehaviour are left as they are.
void AtCommandEngine::reset()
{
    m_echo = m_profile.echoable;
    m_verbose = true;
    m_quiet = false;
    m_cmee = 0;
    m_cmgf = 0;
    m_cnmi = { 0, 0, 0, 0, 0 };
    m_cmec = { 0, 0, 0 };
    m_cmer = { 0, 0, 0, 0, 0 };
    m_creg = 0;
    m_csms = 0;
    m_cscs = m_profile.charset;
    // textComplete() reads bit 0x20 of the first field for a status report, the second field as
    // the validity and the fourth as the data coding.
    m_csmp = { 17, 167, 0, 0 };
    m_csdh = 0;
    // S3, S4 and S5: the characters receive() treats as carriage return, line feed and backspace,
    // 13, 10 and 8.
    m_sRegisters = { 13, 10, 8 };
    // Read, write and receive storage all start on the profile's storage.
    m_memory.select({ m_profile.storage, m_profile.storage, m_profile.storage });
}

// Sets a new PIN at run time and restores three tries; an empty pin unlocks the SIM.
void AtCommandEngine::lockPin(const std::string &pin)
{
    m_profile.pin = pin;
    m_pinLocked = !pin.empty();
    m_pinTriesLeft = 3;
}

// Out-of-range values restart at 1: 0 or 300 give 1.
void AtCommandEngine::setNextReference(int reference)
{
    m_nextReference = reference < 1 || reference > 255 ? 1 : reference;
}

// Drops a half-typed line or message and the held indications, leaving settings as they are;
// powerOn() also resets the settings.
void AtCommandEngine::endSession()
{
    m_mode = InputMode::Command;
    m_line.clear();
    m_pdu.clear();
    m_deferred.clear();
}

void AtCommandEngine::powerOn()
{
    endSession();
    reset();
}

void AtCommandEngine::receive(std::string_view bytes)
{
    if (silent())
        return;
    // Read once per call, so a change of S3–S5 made by a command in this buffer applies from the
    // next receive() call.
    const char cr = char(m_sRegisters[0]);
    const char lf = char(m_sRegisters[1]);
    const char bs = char(m_sRegisters[2]);
    for (char c : bytes) {
        // Checked again for each byte, since commands run earlier in this buffer can change the
        // engine's state.
        if (silent())
            return;
        // Text mode collects a message body after AT+CMGS; CR is not echoed, as the new prompt
        // follows it.
        if (m_mode == InputMode::Text) {
            if (m_echo && c != cr)
                m_output(std::string(1, c), 0);
            // Ctrl-Z (26) sends and Escape (27) cancels with OK and no send; LF is dropped and the
            // body stops growing at 4096 characters.
            if (c == 26) {
                textComplete();
            } else if (c == 27) {
                m_mode = InputMode::Command;
                m_pdu.clear();
                emit(Reply { "", "OK" }, m_misbehaviour.latencyMs);
            } else if (c == cr) {
                // A line of the message: the prompt asks for the next one.
                m_pdu += '\n';
                m_output("\r\n> ", 0);
            } else if (c == bs) {
                if (!m_pdu.empty())
                    m_pdu.pop_back();
            } else if (c != lf && m_pdu.size() < 4096) {
                m_pdu += c;
            }
            continue;
        }
        // PDU mode keeps CR and LF as typed; pduComplete() strips them along with spaces.
        if (m_mode == InputMode::Pdu) {
            if (m_echo)
                m_output(std::string(1, c), 0);
            if (c == 26) {
                pduComplete();
            } else if (c == 27) {
                // Escape abandons the message without sending it.
                m_mode = InputMode::Command;
                m_pdu.clear();
                emit(Reply { "", "OK" }, m_misbehaviour.latencyMs);
            } else if (c == bs) {
                if (!m_pdu.empty())
                    m_pdu.pop_back();
            } else if (m_pdu.size() < 4096) {
                m_pdu += c;
            }
            continue;
        }
        // Command mode: CR ends the line; LF is skipped only when the line is empty, so inside a
        // line it is kept as a character; characters past 1024 are dropped.
        if (m_echo)
            m_output(std::string(1, c), 0);
        if (c == cr) {
            std::string line;
            // The swap empties m_line before commandLine(), which may switch to a message mode.
            line.swap(m_line);
            commandLine(line);
        } else if (c == lf && m_line.empty()) {
            // The LF of a CR LF pair.
        } else if (c == bs) {
            if (!m_line.empty())
                m_line.pop_back();
        } else if (m_line.size() < 1024) {
            m_line += c;
        }
    }
}

void AtCommandEngine::commandLine(const std::string &line)
{
    std::optional<std::vector<AtCommand>> commands;
    Reply reply;
    try {
        commands = AtCommandParser::parse(line);
        // A line with no command gets no reply at all.
        if (!commands)
            return; // not a command: a modem ignores it
    } catch (const std::invalid_argument &) {
        // A line that fails to parse gets ERROR and runs nothing; commands is made empty so the
        // later dereference is valid.
        commands.emplace();
        error(reply);
    }
    // Every parsed line, an erroneous one included, counts down silentAfter.
    if (m_misbehaviour.silentAfter > 0)
        --m_misbehaviour.silentAfter;
    if (reply.final.empty()) {
        // Commands run in order until one fails; its final result replaces OK, and the information
        // lines of the commands before it still go out.
        for (const AtCommand &cmd : *commands) {
            const size_t before = reply.info.size();
            if (!run(cmd, reply))
                break;
            // Each command's information response is framed on its own (CR LF before and
            // after), so two responses on one line are parted by an empty line.
            if (m_verbose && before > 0 && reply.info.size() > before)
                reply.info.insert(before, "\n");
            // A command that opened a message prompt ends the line: later commands are not run, no
            // final result is sent and the reply gathered so far is not emitted; pduComplete() or
            // textComplete() answers later.
            if (m_mode != InputMode::Command) {
                // The prompt ends the line; the answer comes after the message.
                m_output(m_verbose ? "\r\n> " : "> ", m_misbehaviour.latencyMs);
                if (m_profile.urcChatter)
                    m_output("\r\n^RSSI:17\r\n", m_misbehaviour.latencyMs + 30);
                return;
            }
        }
    }
    if (reply.final.empty())
        reply.final = "OK";
    emit(reply, m_misbehaviour.latencyMs);
}

bool AtCommandEngine::run(const AtCommand &cmd, Reply &reply)
{
    // Names starting with '+' go to the extended set, all others to the basic one.
    if (cmd.name[0] == '+')
        return runExtended(cmd, reply);
    return runBasic(cmd, reply);
}

// Verbose: info, then CR LF, the final result and CR LF. Numeric: 0 for OK, 4 for ERROR, any other
// final such as +CMS ERROR as text followed by CR. Quiet: the info alone.
void AtCommandEngine::emit(const Reply &reply, int delayMs)
{
    std::string out = formatInfo(reply.info);
    if (!m_quiet) {
        const std::string cr(1, char(m_sRegisters[0]));
        const std::string lf(1, char(m_sRegisters[1]));
        if (m_verbose) {
            out += cr + lf + reply.final + cr + lf;
        } else if (reply.final == "OK") {
            out += "0" + cr;
        } else if (reply.final == "ERROR") {
            out += "4" + cr;
        } else {
            out += reply.final + cr;
        }
    }
    m_output(out, delayMs);
    // Held indications go out after a reply once the engine is back in command mode; the swap
    // leaves m_deferred empty before they are replayed.
    if (m_mode == InputMode::Command && !m_deferred.empty()) {
        std::vector<std::string> held;
        held.swap(m_deferred);
        for (const std::string &text : held)
            indication(text);
    }
}

// Verbose with CR LF, "A\nB" gives "\r\nA\r\nB\r\n"; non-verbose gives "A\r\nB\r\n".
std::string AtCommandEngine::formatInfo(const std::string &lines) const
{
    if (lines.empty())
        return {};
    const std::string crlf { char(m_sRegisters[0]), char(m_sRegisters[1]) };
    std::string body;
    size_t start = 0;
    for (;;) {
        // At the last line nl is npos, and substr(start, npos - start) takes the rest.
        size_t nl = lines.find('\n', start);
        body += lines.substr(start, nl - start);
        if (nl == std::string::npos)
            break;
        body += crlf;
        start = nl + 1;
    }
    if (m_verbose)
        return crlf + body + crlf;
    return body + crlf;
}

void AtCommandEngine::indication(const std::string &text)
{
    if (silent())
        return;
    // While a message is being typed, indications wait in m_deferred unless the profile
    // interleaves them (urcChatter); emit() sends them later.
    if (m_mode != InputMode::Command && !m_profile.urcChatter) {
        m_deferred.push_back(text);
        return;
    }
    m_output(formatInfo(text), 0);
}

// ---- errors

bool AtCommandEngine::error(Reply &reply) const
{
    reply.final = "ERROR";
    return false;
}

// Unlike +CME, +CMS ERROR is sent even at +CMEE=0. At +CMEE=2 a known code shows as text: 304
// gives "invalid PDU mode parameter", while 96 stays "96".
bool AtCommandEngine::cmsError(Reply &reply, int code) const
{
    const char *text = cmsText(code);
    reply.final = "+CMS ERROR: " + (m_cmee == 2 && text ? std::string(text) : std::to_string(code));
    return false;
}

bool AtCommandEngine::cmeError(Reply &reply, int code) const
{
    // +CMEE=0 hides the code behind a plain ERROR.
    if (m_cmee == 0)
        return error(reply);
    const char *text = cmeText(code);
    reply.final = "+CME ERROR: " + (m_cmee == 2 && text ? std::string(text) : std::to_string(code));
    return false;
}

// True when the SIM is unlocked; otherwise sets SIM PIN required, as +CMS 311 for SMS commands or
// +CME 11 for others, and returns false.
bool AtCommandEngine::needPin(Reply &reply, bool sms) const
{
    if (!m_pinLocked)
        return true;
    return sms ? cmsError(reply, 311) : cmeError(reply, 11);
}

// ---- basic commands

bool AtCommandEngine::runBasic(const AtCommand &cmd, Reply &reply)
{
    const std::string &n = cmd.name;
    // Basic flags accept only the action form with "", "0" or "1"; anything else is ERROR and
    // leaves the target unchanged.
    auto flag = [&](bool &target) {
        if (cmd.form != AtCommand::Form::Action)
            return error(reply);
        if (cmd.args.empty() || cmd.args == "0")
            target = false;
        else if (cmd.args == "1")
            target = true;
        else
            return error(reply);
        return true;
    };
    if (n == "Z" || n == "&F") {
        // Z and &F take only an empty or 0 argument; failReset makes ATZ fail but not AT&F.
        if (cmd.form != AtCommand::Form::Action || (cmd.args != "" && cmd.args != "0"))
            return error(reply);
        if (n == "Z" && m_misbehaviour.failReset)
            return error(reply);
        reset();
        return true;
    }
    if (n == "E") {
        const bool ok = flag(m_echo);
        // Echo cannot be switched on for a profile that is not echoable; the command still answers
        // OK.
        m_echo = m_echo && m_profile.echoable;
        return ok;
    }
    if (n == "V")
        return flag(m_verbose);
    if (n == "Q")
        return flag(m_quiet);
    // ATI gives two lines: maker and model, then the revision.
    if (n == "I") {
        if (cmd.form != AtCommand::Form::Action)
            return error(reply);
        addLine(reply.info,
            m_profile.manufacturer + " " + m_profile.model + "\nRevision: " + m_profile.revision);
        return true;
    }
    if (n == "S") {
        size_t comma = cmd.args.find(',');
        auto reg = AtCommandParser::toInt(cmd.args.substr(0, comma));
        // Only S3–S5 exist, kept at indexes 0–2.
        if (!reg || *reg < 3 || *reg > 5)
            return error(reply);
        int &value = m_sRegisters[*reg - 3];
        if (cmd.form == AtCommand::Form::Query) {
            std::string v = std::to_string(value);
            // Queries are padded to three digits: 13 shows as "013".
            addLine(reply.info, std::string(3 - v.size(), '0') + v);
            return true;
        }
        auto v = AtCommandParser::toInt(cmd.args.substr(comma + 1));
        // New values must lie in 1–127.
        if (!v || *v < 1 || *v > 127)
            return error(reply);
        value = int(*v);
        return true;
    }
    return error(reply);
}

// ---- extended commands

bool AtCommandEngine::setValues(const AtCommand &cmd, Reply &reply,
    const std::vector<std::set<int>> &allowed, int *values, bool sms)
{
    std::vector<std::string> args = AtCommandParser::splitArgs(cmd.args);
    if (args.empty() || args.size() > allowed.size())
        return error(reply);
    std::vector<int> parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i].empty()) {
            parsed.push_back(values[i]);
            continue;
        }
        auto v = AtCommandParser::toInt(args[i]);
        if (!v)
            return error(reply);
        // A number outside its set gives +CMS 303 for SMS commands and +CME 4 for others; a
        // non-number gives ERROR.
        if (!allowed[i].count(int(*v)))
            return sms ? cmsError(reply, 303) : cmeError(reply, 4);
        parsed.push_back(int(*v));
    }
    for (size_t i = 0; i < parsed.size(); ++i)
        values[i] = parsed[i];
    return true;
}

bool AtCommandEngine::runExtended(const AtCommand &cmd, Reply &reply)
{
    using F = AtCommand::Form;
    const std::string &n = cmd.name;
    auto info = [&](const std::string &line) {
        addLine(reply.info, line);
        return true;
    };
    // Identity commands answer the test form with OK alone and the action form with their value.
    auto identity = [&](const std::string &value) {
        if (cmd.form == F::Test)
            return true;
        if (cmd.form != F::Action)
            return error(reply);
        return info(value);
    };

    if (n == "+CGMI")
        return identity(m_profile.manufacturer);
    if (n == "+CGMM")
        return identity(m_profile.model);
    if (n == "+CGMR")
        return identity(m_profile.revision);
    if (n == "+CGSN")
        return identity(m_profile.imei);
    if (n == "+CIMI") {
        // Only the action form requires an unlocked SIM.
        if (cmd.form == F::Action && !needPin(reply, false))
            return false;
        return identity(m_profile.imsi);
    }
    if (n == "+CSQ") {
        if (cmd.form == F::Test)
            return info("+CSQ: (0-31,99),(0-7,99)");
        if (cmd.form != F::Action)
            return error(reply);
        return info("+CSQ: 21,99");
    }
    if (n == "+CREG") {
        switch (cmd.form) {
        case F::Test:
            return info("+CREG: (0-2)");
        case F::Query:
            // The query shows the value last set and a fixed 1 as second field.
            return info("+CREG: " + std::to_string(m_creg) + ",1");
        case F::Set:
            return setValues(cmd, reply, { { 0, 1, 2 } }, &m_creg, false);
        default:
            return error(reply);
        }
    }
    if (n == "+CMEE") {
        switch (cmd.form) {
        case F::Test:
            return info("+CMEE: (0-2)");
        case F::Query:
            return info("+CMEE: " + std::to_string(m_cmee));
        case F::Set:
            return setValues(cmd, reply, { { 0, 1, 2 } }, &m_cmee, false);
        default:
            return error(reply);
        }
    }
    if (n == "+CSCS") {
        const std::vector<std::string> &sets = m_profile.charsets;
        switch (cmd.form) {
        case F::Test: {
            std::string list;
            for (const std::string &set : sets)
                list += (list.empty() ? "\"" : ",\"") + set + "\"";
            return info("+CSCS: (" + list + ")");
        }
        case F::Query:
            return info("+CSCS: \"" + m_cscs + "\"");
        case F::Set: {
            // The name is upper-cased before the profile's list is searched, so lower case is
            // accepted.
            std::string name = upper(AtCommandParser::unquote(cmd.args));
            if (std::find(sets.begin(), sets.end(), name) == sets.end())
                return cmeError(reply, 4);
            m_cscs = name;
            return true;
        }
        default:
            return error(reply);
        }
    }
    if (n == "+CFUN") {
        switch (cmd.form) {
        case F::Test:
            return info("+CFUN: (0,1,4),(0,1)");
        case F::Query:
            return info("+CFUN: " + std::to_string(m_cfun));
        case F::Set: {
            // The second argument is checked but not kept; only the first is stored.
            int values[2] = { m_cfun, 0 };
            if (!setValues(cmd, reply, { { 0, 1, 4 }, { 0, 1 } }, values, false))
                return false;
            m_cfun = values[0];
            return true;
        }
        default:
            return error(reply);
        }
    }
    if (n == "+CSMS") {
        switch (cmd.form) {
        case F::Test:
            return info("+CSMS: (0,1)");
        case F::Query:
            return info("+CSMS: " + std::to_string(m_csms) + ",1,1,1");
        case F::Set:
            if (!setValues(cmd, reply, { { 0, 1 } }, &m_csms, true))
                return false;
            return info("+CSMS: 1,1,1");
        default:
            return error(reply);
        }
    }
    if (n == "+CMGF") {
        switch (cmd.form) {
        case F::Test:
            return info(m_profile.textMode ? "+CMGF: (0,1)" : "+CMGF: (0)");
        case F::Query:
            return info("+CMGF: " + std::to_string(m_cmgf));
        case F::Set: {
            auto v = AtCommandParser::toInt(cmd.args);
            // v is an optional, so a non-number equals neither 0 nor 1 and gives ERROR.
            // refusePduMode makes even mode 0 fail; mode 1 needs a profile with text mode.
            if (v == 0L && !m_misbehaviour.refusePduMode) {
                m_cmgf = 0;
                return true;
            }
            if (v == 1L && m_profile.textMode) {
                m_cmgf = 1;
                return true;
            }
            return error(reply);
        }
        default:
            return error(reply);
        }
    }
    if (n == "+CSMP") {
        switch (cmd.form) {
        case F::Test:
            return true;
        case F::Query:
            return info("+CSMP: " + std::to_string(m_csmp[0]) + "," + std::to_string(m_csmp[1])
                + "," + std::to_string(m_csmp[2]) + "," + std::to_string(m_csmp[3]));
        case F::Set: {
            // Each CSMP field accepts any value from 0 to 255.
            std::set<int> octet;
            for (int i = 0; i < 256; ++i)
                octet.insert(i);
            return setValues(cmd, reply, { octet, octet, octet, octet }, m_csmp.data(), true);
        }
        default:
            return error(reply);
        }
    }
    if (n == "+CSDH") {
        switch (cmd.form) {
        case F::Test:
            return info("+CSDH: (0,1)");
        case F::Query:
            return info("+CSDH: " + std::to_string(m_csdh));
        case F::Set:
            return setValues(cmd, reply, { { 0, 1 } }, &m_csdh, true);
        default:
            return error(reply);
        }
    }
    if (n == "+CNMI")
        return cnmi(cmd, reply);
    if (n == "+CSCA")
        return csca(cmd, reply);
    if (n == "+CPMS")
        return cpms(cmd, reply);
    if (n == "+CMGS")
        return cmgs(cmd, reply, false);
    if (n == "+CMGW")
        return cmgs(cmd, reply, true);
    if (n == "+CMGL")
        return cmgl(cmd, reply);
    if (n == "+CMGR")
        return cmgr(cmd, reply);
    if (n == "+CMGD")
        return cmgd(cmd, reply);
    if (n == "+CPIN")
        return cpin(cmd, reply);
    // Key presses are checked for shape only: one to three arguments, the first a non-empty key
    // string; nothing else happens.
    if (n == "+CKPD") {
        if (!m_profile.keypad)
            return error(reply);
        if (cmd.form == F::Test)
            return true;
        if (cmd.form != F::Set)
            return error(reply);
        std::vector<std::string> args = AtCommandParser::splitArgs(cmd.args);
        if (args.empty() || args.size() > 3 || AtCommandParser::unquote(args[0]).empty())
            return error(reply);
        return true;
    }
    if (n == "+CMEC") {
        if (!m_profile.keypad)
            return error(reply);
        switch (cmd.form) {
        case F::Test:
            return info("+CMEC: (0-2),(0-2),(0-2)");
        case F::Query:
            return info("+CMEC: " + std::to_string(m_cmec[0]) + "," + std::to_string(m_cmec[1])
                + "," + std::to_string(m_cmec[2]));
        case F::Set:
            return setValues(
                cmd, reply, { { 0, 1, 2 }, { 0, 1, 2 }, { 0, 1, 2 } }, m_cmec.data(), false);
        default:
            return error(reply);
        }
    }
    if (n == "+CMER")
        return cmer(cmd, reply);
    return error(reply);
}

bool AtCommandEngine::cmer(const AtCommand &cmd, Reply &reply)
{
    using F = AtCommand::Form;
    // Keypad commands exist only on profiles with a keypad.
    if (!m_profile.keypad)
        return error(reply);
    switch (cmd.form) {
    case F::Test:
        return (addLine(reply.info, "+CMER: (0-3),(0-2),(0),(0-2),(0,1)"), true);
    case F::Query: {
        std::string s = "+CMER: ";
        for (size_t i = 0; i < m_cmer.size(); ++i)
            s += (i ? "," : "") + std::to_string(m_cmer[i]);
        addLine(reply.info, s);
        return true;
    }
    case F::Set:
        // The third field takes only 0.
        return setValues(cmd, reply, { { 0, 1, 2, 3 }, { 0, 1, 2 }, { 0 }, { 0, 1, 2 }, { 0, 1 } },
            m_cmer.data(), false);
    default:
        return error(reply);
    }
}

// AT+CNMI=[<mode>[,<mt>[,<bm>[,<ds>[,<bfr>]]]]], checked against the groups of AT+CNMI=?.
bool AtCommandEngine::cnmi(const AtCommand &cmd, Reply &reply)
{
    using F = AtCommand::Form;
    switch (cmd.form) {
    case F::Test:
        addLine(reply.info, "+CNMI: " + m_profile.cnmiGroups);
        return true;
    case F::Query: {
        std::string s = "+CNMI: ";
        for (size_t i = 0; i < m_cnmi.size(); ++i)
            s += (i ? "," : "") + std::to_string(m_cnmi[i]);
        addLine(reply.info, s);
        return true;
    }
    case F::Set: {
        // Positions the profile's groups do not cover allow only 0: with "(0-2),(0-3)", bm, ds and
        // bfr accept only 0.
        std::vector<std::set<int>> allowed = m_cnmiAllowed;
        allowed.resize(5, std::set<int> { 0 });
        return setValues(cmd, reply, allowed, m_cnmi.data(), true);
    }
    default:
        return error(reply);
    }
}

// AT+CSCA? gives +CSCA: "<number>",<type>; AT+CSCA="<number>"[,<type>].
bool AtCommandEngine::csca(const AtCommand &cmd, Reply &reply)
{
    using F = AtCommand::Form;
    switch (cmd.form) {
    case F::Test:
        return true;
    case F::Query: {
        if (!needPin(reply, true))
            return false;
        // Type 145 when the number starts with '+', otherwise 129.
        int type = !m_serviceCentre.empty() && m_serviceCentre[0] == '+' ? 145 : 129;
        // Strings follow the character set: in UCS2 each character is four hexadecimal digits.
        addLine(reply.info,
            "+CSCA: \"" + (m_cscs == "UCS2" ? ucs2Hex(m_serviceCentre) : m_serviceCentre) + "\","
                + std::to_string(type));
        return true;
    }
    case F::Set: {
        if (!needPin(reply, true))
            return false;
        std::vector<std::string> args = AtCommandParser::splitArgs(cmd.args);
        // The number must be quoted; an unquoted one is ERROR.
        if (args.empty() || args.size() > 2 || args[0].size() < 2 || args[0].front() != '"'
            || args[0].back() != '"')
            return error(reply);
        std::string number = AtCommandParser::unquote(args[0]);
        if (m_cscs == "UCS2" && !fromUcs2Hex(number, number))
            return error(reply);
        bool plus = !number.empty() && number[0] == '+';
        std::string digits = plus ? number.substr(1) : number;
        // Up to 20 characters after an optional '+', each a digit, '*' or '#'.
        if (digits.size() > 20)
            return error(reply);
        for (char c : digits) {
            if (!std::isdigit(static_cast<unsigned char>(c)) && c != '*' && c != '#')
                return error(reply);
        }
        int type = plus ? 145 : 129;
        if (args.size() == 2) {
            auto t = AtCommandParser::toInt(args[1]);
            if (!t || (*t != 145 && *t != 129))
                return error(reply);
            type = int(*t);
        }
        // The stored number follows the type rather than the text: "+123",129 stores "123", and
        // "123",145 stores "+123".
        m_serviceCentre = (type == 145 && !digits.empty() ? "+" : "") + digits;
        return true;
    }
    default:
        return error(reply);
    }
}

// AT+CPMS? gives +CPMS: "<mem1>",<used>,<total>,"<mem2>",...;
// AT+CPMS="<mem1>"[,"<mem2>"[,"<mem3>"]] answers +CPMS:
// <used1>,<total1>,<used2>,<total2>,<used3>,<total3>.
bool AtCommandEngine::cpms(const AtCommand &cmd, Reply &reply)
{
    using F = AtCommand::Form;
    // "used,total" for one storage.
    auto counts = [&](const std::string &name) {
        return std::to_string(m_memory.used(name)) + "," + std::to_string(m_memory.total(name));
    };
    switch (cmd.form) {
    case F::Test:
        addLine(reply.info,
            m_profile.phoneStorage
                ? "+CPMS: (\"ME\",\"SM\",\"MT\"),(\"ME\",\"SM\",\"MT\"),(\"ME\",\"SM\",\"MT\")"
                : "+CPMS: (\"SM\"),(\"SM\"),(\"SM\")");
        return true;
    case F::Query: {
        if (!needPin(reply, true))
            return false;
        std::string s = "+CPMS: ";
        for (size_t i = 0; i < 3; ++i) {
            const std::string &name = m_memory.selected()[i];
            s += (i ? ",\"" : "\"") + name + "\"," + counts(name);
        }
        addLine(reply.info, s);
        return true;
    }
    case F::Set: {
        if (!needPin(reply, true))
            return false;
        std::vector<std::string> args = AtCommandParser::splitArgs(cmd.args);
        if (args.empty() || args.size() > 3)
            return error(reply);
        // Starts from the current selection, so empty or missing arguments keep their storage;
        // nothing is selected unless every name passes.
        std::array<std::string, 3> names = m_memory.selected();
        for (size_t i = 0; i < args.size(); ++i) {
            if (args[i].empty())
                continue;
            std::string name = upper(AtCommandParser::unquote(args[i]));
            // An unknown name, or anything but SM on a profile without phone storage, fails the
            // whole command with +CMS 302.
            if (!ModemMemory::isKnown(name) || (!m_profile.phoneStorage && name != "SM"))
                return cmsError(reply, 302);
            names[i] = name;
        }
        m_memory.select(names);
        addLine(reply.info,
            "+CPMS: " + counts(names[0]) + "," + counts(names[1]) + "," + counts(names[2]));
        return true;
    }
    default:
        return error(reply);
    }
}

bool AtCommandEngine::cpin(const AtCommand &cmd, Reply &reply)
{
    using F = AtCommand::Form;
    switch (cmd.form) {
    case F::Test:
        return true;
    case F::Query:
        // Once no tries are left the query reports SIM PUK.
        addLine(reply.info,
            std::string(!m_pinLocked     ? "+CPIN: READY"
                    : m_pinTriesLeft > 0 ? "+CPIN: SIM PIN"
                                         : "+CPIN: SIM PUK"));
        return true;
    case F::Set: {
        std::vector<std::string> args = AtCommandParser::splitArgs(cmd.args);
        if (args.empty() || args.size() > 2)
            return error(reply);
        // Entering a PIN while the SIM is unlocked gives +CME 3.
        if (!m_pinLocked)
            return cmeError(reply, 3);
        // Three wrong PINs block the SIM: it then wants its PUK, which this modem never takes.
        if (m_pinTriesLeft == 0)
            return cmeError(reply, 12);
        // Only the first argument is compared and a second one is ignored; a wrong PIN uses up a
        // try and gives +CME 16.
        if (AtCommandParser::unquote(args[0]) != m_profile.pin) {
            --m_pinTriesLeft;
            return cmeError(reply, 16);
        }
        // A right PIN restores all three tries.
        m_pinTriesLeft = 3;
        m_pinLocked = false;
        return true;
    }
    default:
        return error(reply);
    }
}

// AT+CMGS=<length> (and AT+CMGW=<length>[,<stat>]): the prompt, then the PDU up to Ctrl-Z.
bool AtCommandEngine::cmgs(const AtCommand &cmd, Reply &reply, bool write)
{
    using F = AtCommand::Form;
    if (cmd.form == F::Test)
        return true;
    if (cmd.form != F::Set)
        return error(reply);
    // Text mode sends through textCmgs(); AT+CMGW has no text form and gives +CMS 303.
    if (m_cmgf == 1) {
        if (write)
            return cmsError(reply, 303);
        return textCmgs(cmd, reply);
    }
    if (!needPin(reply, true))
        return false;
    std::vector<std::string> args = AtCommandParser::splitArgs(cmd.args);
    if (args.empty() || args.size() > (write ? 2u : 1u))
        return error(reply);
    auto length = AtCommandParser::toInt(args[0]);
    // The length counts TPDU octets and must lie in 7–175, else +CMS 304.
    if (!length || *length < 7 || *length > 175)
        return cmsError(reply, 304);
    int stat = StoredMessage::StoUnsent;
    if (write && args.size() == 2) {
        auto s = AtCommandParser::toInt(args[1]);
        // AT+CMGW's status must not exceed 3; without one the message is stored as unsent.
        if (!s || *s > 3)
            return cmsError(reply, 304);
        stat = int(*s);
    }
    // A full write storage is refused before the prompt, so no body is asked for.
    if (write && m_memory.used(m_memory.selected()[1]) >= m_memory.total(m_memory.selected()[1]))
        return cmsError(reply, 322);
    // From here receive() collects the PDU; the length and write details wait for pduComplete().
    m_mode = InputMode::Pdu;
    m_pdu.clear();
    m_pduLength = int(*length);
    m_pduWrite = write;
    m_pduWriteStat = stat;
    return true;
}

void AtCommandEngine::pduComplete()
{
    m_mode = InputMode::Command;
    std::string pdu;
    // Line breaks and spaces are dropped and the rest upper-cased, so the PDU may be typed over
    // several lines and in either case.
    for (char c : m_pdu) {
        if (c != '\r' && c != '\n' && c != ' ')
            pdu += char(std::toupper(static_cast<unsigned char>(c)));
    }
    m_pdu.clear();
    Reply reply;
    // The send latency applies only to sends, not to AT+CMGW.
    const int delay = m_misbehaviour.latencyMs + (m_pduWrite ? 0 : m_misbehaviour.sendLatencyMs);

    // The length given with the command counts the octets after the service centre field.
    bool valid = pdu.size() >= 4 && pdu.size() % 2 == 0 && isHex(pdu);
    int firstOctet = 0;
    if (valid) {
        int scaLength = std::stoi(pdu.substr(0, 2), nullptr, 16);
        // The centre field's length octet, its octets and the TPDU must fill the hex exactly: with
        // "00" and length 7 the PDU has (0+1+7)*2 = 16 digits.
        valid = size_t(scaLength + 1 + m_pduLength) * 2 == pdu.size();
        if (valid)
            firstOctet = std::stoi(pdu.substr(2 + scaLength * 2, 2), nullptr, 16);
    }
    // The two low bits of the first octet give the message type: a send must have 1, a write may
    // have anything but 3.
    const int mti = firstOctet & 0x03;
    if (!valid || (!m_pduWrite && mti != 1) || (m_pduWrite && mti == 3)) {
        cmsError(reply, 304);
        if (!m_pduWrite && m_onSubmit) {
            // Recorded as well: a malformed PDU is what a client's developer needs to see.
            SubmitEvent event;
            event.pdu = pdu;
            event.tpduLength = m_pduLength;
            event.errorCode = 304;
            m_onSubmit(event);
        }
        emit(reply, delay);
        return;
    }

    if (m_pduWrite) {
        const std::string &mem = m_memory.selected()[1];
        // Stored in the write storage; store() gives 0 when it is full, reported as +CMS 322.
        int index = m_memory.store(mem, StoredMessage { m_pduWriteStat, pdu, m_pduLength });
        if (!index) {
            cmsError(reply, 322);
        } else {
            reply.info = "+CMGW: " + std::to_string(index);
            reply.final = "OK";
        }
        emit(reply, delay);
        return;
    }

    // Bit 0x20 of the first octet marks a status report request.
    submit(pdu, m_pduLength, (firstOctet & 0x20) != 0, delay);
}

void AtCommandEngine::submit(const std::string &pdu, int tpduLength, bool statusReport, int delay)
{
    Reply reply;
    SubmitEvent event;
    event.pdu = pdu;
    event.tpduLength = tpduLength;
    event.statusReportRequested = statusReport;
    // Refusals are tried in order: an empty or over-long destination, then the configured failing
    // number, then the count of failing sends; only when none applies is the PDU accepted.
    if (const int refusal = destinationRefusal(pdu)) {
        event.errorCode = refusal;
        cmsError(reply, refusal);
    } else if (!m_misbehaviour.failNumber.empty()
        && destinationDigits(pdu) == digitsOnly(m_misbehaviour.failNumber)) {
        // The failing number matches by digits alone, so "+33 1 23" matches destination digits
        // "33123".
        event.errorCode = m_misbehaviour.failCode;
        cmsError(reply, m_misbehaviour.failCode);
    } else if (m_misbehaviour.failSends > 0) {
        --m_misbehaviour.failSends;
        event.errorCode = m_misbehaviour.failCode;
        cmsError(reply, m_misbehaviour.failCode);
    } else {
        event.accepted = true;
        // zeroReferences hands out reference 0 without advancing the counter.
        if (m_misbehaviour.zeroReferences > 0) {
            --m_misbehaviour.zeroReferences;
            event.reference = 0;
        } else {
            event.reference = m_nextReference;
            // References run from 1 to 255 and wrap: after 255 comes 1.
            m_nextReference = m_nextReference >= 255 ? 1 : m_nextReference + 1;
        }
        reply.info = "+CMGS: " + std::to_string(event.reference);
        reply.final = "OK";
        // The chatter goes out before the reply with the same delay, and one ^RSSI line is placed
        // inside the reply.
        if (m_profile.urcChatter) {
            // Network and signal news around the answer, and one line inside it.
            m_output("\r\n+CREG: 1\r\n\r\nRING\r\n", delay);
            reply.info += "\n^RSSI:15";
        }
    }
    // The observer sees every submission, accepted or refused, before the reply goes out.
    if (m_onSubmit)
        m_onSubmit(event);
    emit(reply, delay);
}

// AT+CMGL[=<stat>]: +CMGL: <index>,<stat>,,<length> then the PDU, for each message of the
// read storage with that status (4: all). Listed unread messages become read.
bool AtCommandEngine::cmgl(const AtCommand &cmd, Reply &reply)
{
    using F = AtCommand::Form;
    if (cmd.form == F::Test)
        return (addLine(reply.info, "+CMGL: (0-4)"), true);
    if (cmd.form != F::Set && cmd.form != F::Action)
        return error(reply);
    if (!needPin(reply, true))
        return false;
    if (m_cmgf == 1)
        return textCmgl(cmd, reply);
    // PDU listing must be offered by the profile, else +CMS 303.
    if (!m_profile.pduListing)
        return cmsError(reply, 303);
    // The action form lists status 0; 4 selects every status.
    long stat = 0;
    if (cmd.form == F::Set) {
        auto s = AtCommandParser::toInt(cmd.args);
        if (!s || *s > 4)
            return cmsError(reply, 304);
        stat = *s;
    }
    std::vector<StoredMessage *> listed;
    // Messages come from the read storage and are marked read only after the loop, so each is
    // listed with the status it had.
    for (auto [index, message] : m_memory.all(m_memory.selected()[0])) {
        if (stat != 4 && message->stat != stat)
            continue;
        addLine(reply.info,
            "+CMGL: " + std::to_string(index) + "," + std::to_string(message->stat) + ",,"
                + std::to_string(message->tpduLength) + "\n" + message->pdu);
        // Chattering profiles add one ^RSSI line after the first entry.
        if (m_profile.urcChatter && listed.empty())
            addLine(reply.info, "^RSSI:16");
        listed.push_back(message);
    }
    for (StoredMessage *message : listed) {
        if (message->stat == StoredMessage::RecUnread)
            message->stat = StoredMessage::RecRead;
    }
    return true;
}

// AT+CMGR=<index>: +CMGR: <stat>,,<length> then the PDU.
bool AtCommandEngine::cmgr(const AtCommand &cmd, Reply &reply)
{
    using F = AtCommand::Form;
    if (cmd.form == F::Test)
        return true;
    if (cmd.form != F::Set)
        return error(reply);
    if (!needPin(reply, true))
        return false;
    auto index = AtCommandParser::toInt(cmd.args);
    if (!index)
        return error(reply);
    // Looked up in the read storage; a missing index gives +CMS 321.
    StoredMessage *message = m_memory.find(m_memory.selected()[0], int(*index));
    if (!message)
        return cmsError(reply, 321);
    if (m_cmgf == 1) {
        std::string header, text;
        // A message that cannot be shown as text gives +CMS 500.
        if (!textEntry(*message, int(*index), header, text))
            return cmsError(reply, 500);
        // The text begins with '\n', so the body gets a line of its own.
        addLine(reply.info, "+CMGR: " + header + text);
        if (message->stat == StoredMessage::RecUnread)
            message->stat = StoredMessage::RecRead;
        return true;
    }
    addLine(reply.info,
        "+CMGR: " + std::to_string(message->stat) + ",," + std::to_string(message->tpduLength)
            + "\n" + message->pdu);
    // Marked read only after it is shown, so the first read still reports status 0.
    if (message->stat == StoredMessage::RecUnread)
        message->stat = StoredMessage::RecRead;
    return true;
}

// AT+CMGD=<index>[,<delflag>]: delflag 1 deletes the read messages, 2 also the sent ones,
// 3 also the unsent ones, 4 everything.
bool AtCommandEngine::cmgd(const AtCommand &cmd, Reply &reply)
{
    using F = AtCommand::Form;
    // Deletion works on the read storage.
    const std::string &mem = m_memory.selected()[0];
    if (cmd.form == F::Test) {
        std::string s = "+CMGD: (";
        bool first = true;
        // The test answer lists the indexes in use.
        for (auto [index, message] : m_memory.all(mem)) {
            s += (first ? "" : ",") + std::to_string(index);
            first = false;
        }
        addLine(reply.info, s + "),(0-4)");
        return true;
    }
    if (cmd.form != F::Set)
        return error(reply);
    if (!needPin(reply, true))
        return false;
    std::vector<std::string> args = AtCommandParser::splitArgs(cmd.args);
    if (args.empty() || args.size() > 2)
        return error(reply);
    long flag = 0;
    if (args.size() == 2) {
        auto f = AtCommandParser::toInt(args[1]);
        if (!f || *f > 4)
            return cmsError(reply, 304);
        flag = *f;
    }
    // Flag 0 deletes the one index and a missing index gives +CMS 321; with any other flag the
    // index is ignored.
    if (flag == 0) {
        auto index = AtCommandParser::toInt(args[0]);
        if (!index || !m_memory.erase(mem, int(*index)))
            return cmsError(reply, 321);
        return true;
    }
    for (auto [index, message] : m_memory.all(mem)) {
        int s = message->stat;
        // Flag 1 removes read messages, 2 also sent ones, 3 also unsent ones, and 4 everything,
        // unread included.
        bool remove = flag == 4 || s == StoredMessage::RecRead
            || (flag >= 2 && s == StoredMessage::StoSent)
            || (flag >= 3 && s == StoredMessage::StoUnsent);
        if (remove)
            m_memory.erase(mem, index);
    }
    return true;
}

// ---- text mode

// AT+CMGS="<da>"[,<toda>]: the prompt, then the text up to Ctrl-Z.
bool AtCommandEngine::textCmgs(const AtCommand &cmd, Reply &reply)
{
    if (!needPin(reply, true))
        return false;
    std::vector<std::string> args = AtCommandParser::splitArgs(cmd.args);
    // The destination must be quoted with at least one character inside, else +CMS 305.
    if (args.empty() || args.size() > 2 || args[0].size() < 3 || args[0].front() != '"')
        return cmsError(reply, 305);
    std::string number = AtCommandParser::unquote(args[0]);
    // A '+' is allowed only as the first character.
    if (!modem::isValidPhoneNumber(number) || number.find('+', 1) != std::string::npos)
        return cmsError(reply, 305);
    // Kept for textComplete(); the typed body collects in m_pdu.
    m_textDestination = number;
    m_mode = InputMode::Text;
    m_pdu.clear();
    return true;
}

void AtCommandEngine::textComplete()
{
    m_mode = InputMode::Command;
    std::string text;
    text.swap(m_pdu);
    // Text sends always add the send latency.
    const int delay = m_misbehaviour.latencyMs + m_misbehaviour.sendLatencyMs;
    Reply reply;
    try {
        if (m_cscs == "UCS2") {
            // The text is typed as hexadecimal UTF-16.
            std::u16string units;
            std::string hex;
            for (char c : text) {
                if (c != '\n')
                    hex += c;
            }
            // Line breaks are dropped first; the rest must be whole four-digit hex units, else the
            // catch below answers +CMS 305.
            if (hex.size() % 4 != 0 || !isHex(hex))
                throw std::invalid_argument("not UCS2 hexadecimal");
            for (size_t i = 0; i < hex.size(); i += 4)
                units += char16_t(std::stoi(hex.substr(i, 4), nullptr, 16));
            text = modem::utf16ToUtf8(units);
        }
        // Bits 2–3 of the DCS pick the coding: 8 in them gives UCS2, 4 gives 8-bit, 0 or 12 gives
        // the GSM 7-bit alphabet, into which the text is converted first.
        const int dcs = m_csmp[3];
        modem::TBFSMSEncoding encoding = (dcs & 0x0C) == 0x08 ? modem::seUnicode
            : (dcs & 0x0C) == 0x04                            ? modem::se8Bit
                                                              : modem::se7Bit;
        std::string coded = encoding == modem::se7Bit ? modem::AnsiToGsm(text) : text;
        const bool statusReport = (m_csmp[0] & 0x20) != 0;
        // The status report request comes from bit 0x20 of the CSMP first field and the validity
        // from its second field.
        modem::SubmitPdu submitted = modem::EncodeSubmitPDU("", m_textDestination, coded,
            (dcs & 0x13) == 0x10, false, statusReport, 0, 0, 0, encoding, std::uint8_t(m_csmp[1]));
        // submit() answers and reports the event; only an exception here, from the hex, the coding
        // or the encoder, gives +CMS 305.
        submit(submitted.pdu, submitted.cmgsLength(), statusReport, delay);
    } catch (const std::exception &) {
        cmsError(reply, 305);
        emit(reply, delay);
    }
}

// Builds the text-mode header and body of a stored message. Returns false when the PDU does not
// decode or its type has no text form; any exception from decoding or from reading past the PDU
// also gives false.
bool AtCommandEngine::textEntry(
    const StoredMessage &message, int index, std::string &header, std::string &text) const
{
    std::unique_ptr<modem::TBFSMS> sms;
    try {
        sms = modem::DecodePDU(message.pdu, index, message.stat);
        if (!sms)
            return false;
        // The status is masked to 0–3 to index kTextStats.
        const std::string stat = std::string("\"") + kTextStats[message.stat & 3] + "\"";
        // Under UCS2 a text shows as UTF-16 units of four upper-case hex digits each: "Hi" gives
        // "00480069".
        auto shown = [&](const std::string &utf8) {
            if (m_cscs != "UCS2")
                return utf8;
            std::string hex;
            char buf[8];
            for (char16_t u : modem::utf8ToUtf16(utf8)) {
                std::snprintf(buf, sizeof buf, "%04X", unsigned(u));
                hex += buf;
            }
            return hex;
        };
        size_t addressType = 0, timeStamp = 0;
        switch (sms->SMSType) {
        // A received message: status, number, an empty field and the centre time stamp.
        case modem::mtDeliver:
            locateFields(message.pdu, false, addressType, timeStamp);
            header = stat + ",\"" + sms->Number + "\",,\"" + timeStampText(message.pdu, timeStamp)
                + "\"";
            text = "\n" + shown(sms->Text);
            return true;
        case modem::mtSubmit:
            // A sent or unsent message has no time stamp.
            header = stat + ",\"" + sms->Number + "\",";
            text = "\n" + shown(sms->Text);
            return true;
        case modem::mtDeliverReport:
            locateFields(message.pdu, true, addressType, timeStamp);
            // A status report: a fixed field 6, the reference, the number, its type octet, then
            // two time stamps 14 hex digits apart and the status octet after them; no text line
            // follows.
            header = stat + ",6," + std::to_string(sms->Reference) + ",\"" + sms->Number + "\","
                + std::to_string(hexOctet(message.pdu, addressType)) + ",\""
                + timeStampText(message.pdu, timeStamp) + "\",\""
                + timeStampText(message.pdu, timeStamp + 14) + "\","
                + std::to_string(hexOctet(message.pdu, timeStamp + 28));
            text.clear();
            return true;
        default:
            return false;
        }
    } catch (const std::exception &) {
        return false;
    }
}

// AT+CMGL[="<stat>"]: +CMGL: <index>,<stat>,"<number>",,"<time stamp>" then the text.
bool AtCommandEngine::textCmgl(const AtCommand &cmd, Reply &reply)
{
    // Without an argument only unread messages are listed.
    int stat = StoredMessage::RecUnread;
    if (cmd.form == AtCommand::Form::Set) {
        // The name is case-insensitive: "ALL" or one of kTextStats, else +CMS 305.
        std::string name = upper(AtCommandParser::unquote(cmd.args));
        stat = -1;
        if (name == "ALL")
            stat = 4;
        for (int i = 0; i < 4; ++i) {
            if (name == kTextStats[i])
                stat = i;
        }
        if (stat < 0)
            return cmsError(reply, 305);
    }
    std::vector<StoredMessage *> listed;
    for (auto [index, message] : m_memory.all(m_memory.selected()[0])) {
        if (stat != 4 && message->stat != stat)
            continue;
        std::string header, text;
        // Messages that cannot be shown as text are skipped and stay unread.
        if (!textEntry(*message, index, header, text))
            continue;
        // A status report has no text line.
        addLine(reply.info, "+CMGL: " + std::to_string(index) + "," + header + text);
        listed.push_back(message);
    }
    for (StoredMessage *message : listed) {
        if (message->stat == StoredMessage::RecUnread)
            message->stat = StoredMessage::RecRead;
    }
    return true;
}

// ---- what arrives from the network

int AtCommandEngine::deliver(const std::string &pdu, int tpduLength, bool statusReport)
{
    // Messages follow the mt field of AT+CNMI and status reports the ds field; mode 0 announces
    // nothing and stores everything.
    const int routing = statusReport ? m_cnmi[3] : m_cnmi[1];
    const bool announce = m_cnmi[0] != 0;
    // mt 2 or ds 1 forwards the PDU itself as +CMT or +CDS and stores nothing; the return is then
    // -1.
    if (announce && routing == (statusReport ? 1 : 2)) {
        // Routed straight to the other side, not stored.
        indication(std::string(statusReport ? "+CDS: " : "+CMT: ,") + std::to_string(tpduLength)
            + "\n" + pdu);
        return -1;
    }
    const std::string &mem = m_memory.selected()[2];
    // Otherwise it is stored, unread, in the receive storage; 0 means that storage was full.
    int index = m_memory.store(mem, StoredMessage { StoredMessage::RecUnread, pdu, tpduLength });
    if (!index)
        return 0;
    // Stored messages are announced with +CMTI for mt 1 or 3, reports with +CDSI for ds 2: with
    // +CNMI=2,1 and SM as receive storage a message gives +CMTI: "SM",<index>.
    const bool wanted = statusReport ? routing == 2 : (routing == 1 || routing == 3);
    if (announce && wanted) {
        indication(std::string(statusReport ? "+CDSI: \"" : "+CMTI: \"") + mem + "\","
            + std::to_string(index));
    }
    return index;
}

bool AtCommandEngine::keyEvent(const std::string &key, int press)
{
    // Key events need both the CMER mode and keypad fields set; true means +CKEV was passed to
    // indication().
    if (m_cmer[0] == 0 || m_cmer[1] == 0)
        return false;
    indication("+CKEV: \"" + key + "\"," + std::to_string(press));
    return true;
}

// A JSON snapshot of the settings, PIN state, storages and misbehaviour counters; SM and ME are
// both reported whatever is selected.
Json AtCommandEngine::status() const
{
    Json s { Json::Object {} };
    s.set("profile", m_profile.name);
    s.set("echo", m_echo);
    s.set("charset", m_cscs);
    s.set("verbose", m_verbose);
    s.set("cmee", m_cmee);
    s.set("cmgf", m_cmgf);
    Json cnmi { Json::Array {} };
    for (int v : m_cnmi)
        cnmi.push(v);
    s.set("cnmi", cnmi);
    Json cmer { Json::Array {} };
    for (int v : m_cmer)
        cmer.push(v);
    s.set("cmer", cmer);
    s.set("service_centre", m_serviceCentre);
    s.set("pin_locked", m_pinLocked);
    s.set("pin_tries_left", m_pinTriesLeft);
    s.set("silent", silent());
    s.set("next_reference", m_nextReference);
    Json selected { Json::Array {} };
    for (const std::string &name : m_memory.selected())
        selected.push(name);
    s.set("cpms", selected);
    Json storages { Json::Object {} };
    for (const char *name : { "SM", "ME" }) {
        Json st { Json::Object {} };
        st.set("used", m_memory.used(name));
        st.set("total", m_memory.total(name));
        storages.set(name, st);
    }
    s.set("storages", storages);
    Json mis { Json::Object {} };
    mis.set("refuse_pdu_mode", m_misbehaviour.refusePduMode);
    mis.set("fail_reset", m_misbehaviour.failReset);
    mis.set("silent_after", m_misbehaviour.silentAfter);
    mis.set("fail_sends", m_misbehaviour.failSends);
    mis.set("fail_code", m_misbehaviour.failCode);
    mis.set("zero_references", m_misbehaviour.zeroReferences);
    mis.set("latency_ms", m_misbehaviour.latencyMs);
    mis.set("send_latency_ms", m_misbehaviour.sendLatencyMs);
    s.set("misbehaviour", mis);
    return s;
}

} // namespace modemsim
