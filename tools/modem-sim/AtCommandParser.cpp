/*
 * Turns one AT command line into a list of AtCommand records. normalise first removes blanks
 * outside quotes and upper-cases everything else. parse then walks the text after "AT", choosing a
 * branch by the first character of each command: an extended prefix, "&", "D", "S" or another
 * letter. Extended commands end at a ";" outside quotes, while basic ones run together. splitArgs,
 * unquote and toInt take apart one command's args for its handler, and a malformed line throws
 * std::invalid_argument instead of giving a partial list.
 */
#include "AtCommandParser.h"

#include <cctype>
#include <stdexcept>

namespace modemsim {

namespace {

// Characters allowed in an extended command name after its prefix: letters, digits and the listed
// punctuation.
bool isNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '!' || c == '%' || c == '-'
        || c == '.' || c == '/' || c == ':' || c == '_';
}

// Upper-cases and drops blanks outside double quotes, as the command line is read.
std::string normalise(const std::string &line)
{
    std::string out;
    bool quoted = false;
    // The quote flag flips before the test below, so both quote characters are kept. Quoted text
    // keeps its case and blanks: at+csca = "+1 2" becomes AT+CSCA="+1 2".
    for (char c : line) {
        if (c == '"')
            quoted = !quoted;
        if (quoted || c == '"')
            out += c;
        else if (c != ' ' && c != '\t')
            out += char(std::toupper(static_cast<unsigned char>(c)));
    }
    // An odd number of quotes makes the whole line malformed, so the modem answers ERROR.
    if (quoted)
        throw std::invalid_argument("unterminated string");
    return out;
}

} // namespace

std::optional<std::vector<AtCommand>> AtCommandParser::parse(const std::string &line)
{
    // The AT check runs on the normalised text, so "at" and "a t" also pass. A line shorter than
    // two characters or not starting with AT gives nullopt, and "AT" alone gives an empty list.
    std::string s = normalise(line);
    if (s.size() < 2 || s[0] != 'A' || s[1] != 'T')
        return std::nullopt;
    std::vector<AtCommand> commands;
    size_t i = 2;
    while (i < s.size()) {
        char c = s[i];
        AtCommand cmd;
        // Stray separators are skipped, so "AT;;E1" reads as E1.
        if (c == ';') {
            ++i;
            continue;
        }
        if (c == '+' || c == '^' || c == '$' || c == '*' || c == '#') {
            size_t start = i++;
            while (i < s.size() && isNameChar(s[i]))
                ++i;
            cmd.name = s.substr(start, i - start);
            // A prefix with no name characters after it, as in "AT+=1", leaves a one-character
            // name.
            if (cmd.name.size() < 2)
                throw std::invalid_argument("empty command name");
            // "=?" is tried before "=" so a test command is not read as a set command with the
            // argument "?".
            if (i + 1 < s.size() && s[i] == '=' && s[i + 1] == '?') {
                cmd.form = AtCommand::Form::Test;
                i += 2;
            } else if (i < s.size() && s[i] == '=') {
                cmd.form = AtCommand::Form::Set;
                size_t argStart = ++i;
                bool quoted = false;
                // The arguments run to the next ";" outside quotes and keep their quotes:
                // +CSCA="A;B",145;E0 gives args "\"A;B\",145", then E0 is parsed next.
                while (i < s.size() && (quoted || s[i] != ';')) {
                    if (s[i] == '"')
                        quoted = !quoted;
                    ++i;
                }
                cmd.args = s.substr(argStart, i - argStart);
            } else if (i < s.size() && s[i] == '?') {
                cmd.form = AtCommand::Form::Query;
                ++i;
            }
            // After the form only ";" or the end of line may follow, so "+CMGF?1" throws.
            if (i < s.size() && s[i] != ';')
                throw std::invalid_argument("junk after " + cmd.name);
        } else if (c == '&') {
            // An ampersand command is "&" plus one letter, then optional digits as its args: &W0
            // gives name "&W", args "0".
            if (i + 1 >= s.size() || !std::isalpha(static_cast<unsigned char>(s[i + 1])))
                throw std::invalid_argument("bad & command");
            cmd.name = s.substr(i, 2);
            i += 2;
            size_t start = i;
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
                ++i;
            cmd.args = s.substr(start, i - start);
        } else if (c == 'D') {
            // Dial takes the rest of the line.
            cmd.name = "D";
            // Everything after D, a ";" included, belongs to the dial string, and parsing stops
            // there.
            cmd.args = s.substr(i + 1);
            i = s.size();
        } else if (c == 'S') {
            cmd.name = "S";
            ++i;
            size_t start = i;
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
                ++i;
            std::string reg = s.substr(start, i - start);
            // S0=1 gives args "0,1" and S3? gives "3". "S3=" with no digits gives "3," with an
            // empty value.
            if (reg.empty())
                throw std::invalid_argument("S without a register");
            if (i < s.size() && s[i] == '?') {
                cmd.form = AtCommand::Form::Query;
                cmd.args = reg;
                ++i;
            } else if (i < s.size() && s[i] == '=') {
                ++i;
                size_t vs = i;
                while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
                    ++i;
                cmd.form = AtCommand::Form::Set;
                cmd.args = reg + "," + s.substr(vs, i - vs);
            } else {
                throw std::invalid_argument("S register without ? or =");
            }
        } else if (std::isalpha(static_cast<unsigned char>(c))) {
            // Any other letter is a one-letter basic command with optional digits, so "E1V0" gives
            // E with "1", then V with "0".
            cmd.name = std::string(1, c);
            ++i;
            size_t start = i;
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
                ++i;
            cmd.args = s.substr(start, i - start);
            if (i < s.size() && s[i] == '?') {
                cmd.form = AtCommand::Form::Query;
                ++i;
            }
        } else {
            // A digit or punctuation where a command should start makes the line malformed.
            throw std::invalid_argument(std::string("unexpected character ") + c);
        }
        commands.push_back(std::move(cmd));
    }
    return commands;
}

std::vector<std::string> AtCommandParser::splitArgs(const std::string &args)
{
    std::vector<std::string> out;
    // Empty args give no arguments at all rather than one empty string.
    if (args.empty())
        return out;
    std::string cur;
    bool quoted = false;
    for (char c : args) {
        if (c == '"')
            quoted = !quoted;
        // Commas inside quotes stay in the argument, and the quotes are kept. "1,,2" gives three
        // arguments with an empty middle one.
        if (c == ',' && !quoted) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

std::string AtCommandParser::unquote(const std::string &arg)
{
    // The size check keeps a lone '"' as it is instead of stripping it twice.
    if (arg.size() >= 2 && arg.front() == '"' && arg.back() == '"')
        return arg.substr(1, arg.size() - 2);
    return arg;
}

std::optional<long> AtCommandParser::toInt(const std::string &arg)
{
    // At most nine digits, so the value is at most 999999999 and fits a long even where it is 32
    // bits. A sign such as "-1" is refused by the digit test below.
    if (arg.empty() || arg.size() > 9)
        return std::nullopt;
    long v = 0;
    for (char c : arg) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

} // namespace modemsim
