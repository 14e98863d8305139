/*
 * Runs the built quorvel-pdu command-line tool through the shell and checks its exit code and
 * standard output. run pastes the arguments unquoted into a shell command, so tests can use shell
 * substitution, and drops standard error so only stdout is compared. Encode is expected to print
 * one line per part: the hex PDU, then the octet count cmgsLength gives. Decode prints one flat
 * JSON object, which members reads so that member order does not matter. Every error case must
 * exit non-zero with nothing on stdout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <sys/wait.h>

namespace {

struct ToolRun
{
    // The tool's exit code, or -1 when popen failed or the process did not exit normally.
    int status;
    std::string out;
};

ToolRun run(const std::string &args)
{
    const std::string command
        = std::string(QUORVEL_STAGE_DIR) + "/quorvel-pdu " + args + " 2>/dev/null";
    FILE *p = ::popen(command.c_str(), "r");
    ToolRun r { -1, {} };
    if (!p)
        return r;
    std::array<char, 4096> buf;
    // fread returns 0 at the end of the output, which ends the loop.
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p))
        r.out.append(buf.data(), n);
    const int st = ::pclose(p);
    // A process killed by a signal counts as -1, which the error test also treats as non-zero.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// The members of the one flat JSON object a decode prints, on a line of its own: each value as
// its JSON text ("\"ucs2\"", "42", "null"). Empty when the output is not such a line or names
// a member twice, so the order of the members is all a comparison leaves out.
std::map<std::string, std::string> members(const std::string &out)
{
    std::map<std::string, std::string> m;
    std::size_t i = 0;
    // Skips spaces and tabs only, so the newline after the object is left for the final check.
    auto blanks = [&] {
        while (i < out.size() && (out[i] == ' ' || out[i] == '\t'))
            ++i;
    };
    // A JSON string from its opening quote, escapes left as they are.
    auto string = [&](std::string &token) {
        if (i >= out.size() || out[i] != '"')
            return false;
        const std::size_t start = i++;
        while (i < out.size() && out[i] != '"')
            i += out[i] == '\\' ? 2 : 1;
        if (i >= out.size())
            return false;
        // The token keeps both quotes; the key's are stripped when it is stored.
        token = out.substr(start, ++i - start);
        return true;
    };
    blanks();
    if (i >= out.size() || out[i++] != '{')
        return {};
    for (;;) {
        blanks();
        std::string key;
        std::string value;
        if (!string(key))
            return {};
        blanks();
        if (i >= out.size() || out[i++] != ':')
            return {};
        blanks();
        if (i < out.size() && out[i] == '"') {
            if (!string(value))
                return {};
        } else {
            // A bare value (number, null) runs up to a comma, brace or blank; an empty run is
            // refused.
            const std::size_t end = out.find_first_of(",} \t", i);
            if (end == std::string::npos || end == i)
                return {};
            value = out.substr(i, end - i);
            i = end;
        }
        // The key is stored without its quotes, escapes unchanged; a repeated key empties the
        // result.
        if (!m.emplace(key.substr(1, key.size() - 2), value).second)
            return {};
        blanks();
        if (i < out.size() && out[i] == ',') {
            ++i;
            continue;
        }
        if (i < out.size() && out[i] == '}') {
            ++i;
            break;
        }
        return {};
    }
    // Exactly one newline must follow the closing brace.
    return out.substr(i) == "\n" ? m : std::map<std::string, std::string> {};
}

} // namespace

TEST(QuorvelPduTool, EncodesOneLinePerPart)
{
    // The same message as the codec's worked example, so the line is that PDU followed by the
    // octet count 17.
    ToolRun r = run("encode --number +33612345678 --text abc --status-report");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "0031000B913316325476F80000FF0361F118 17\n");

    // The shell builds 200 y characters, making two parts. In the first part's prefix, A7 is
    // validity 167 and A0 is 153 septets plus 7; the header carries reference 9, count 2 and part
    // 1.
    r = run("encode --number 0612345678 --text \"$(printf 'y%.0s' $(seq 1 200))\" --reference 9 "
            "--validity 167");
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2);
    EXPECT_EQ(r.out.substr(0, 42), "0051000A8160214365870000A7A0050003090201F2") << r.out;

    // A flash ucs2 message with a service centre. 11 is the octet count after the 16-character
    // service-centre field: (38 − 16) / 2.
    r = run("encode --number 1 --text é --encoding ucs2 --flash --smsc +33695000660");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "07913396050066F011000181F10018FF0200E9 11\n");
}

TEST(QuorvelPduTool, DecodesToJson)
{
    // Without --status the stored status is 0, reported as 1.
    ToolRun r = run("decode 00062A0B913316325476F8905070410300809070504103008000");
    EXPECT_EQ(r.status, 0);
    const std::map<std::string, std::string> expected = {
        { "type", R"("status-report")" },
        { "status", "1" },
        { "number", R"("+33612345678")" },
        { "service_centre", R"("")" },
        { "date", R"("2009-05-07 14:30:00")" },
        { "text", R"("05.07.09 14:30:00")" },
        { "encoding", R"("ucs2")" },
        { "reference", "42" },
        { "part_reference", "0" },
        { "part_count", "0" },
        { "part_number", "0" },
    };
    EXPECT_EQ(members(r.out), expected) << r.out;
    // --status 3 reads a stored SUBMIT, reported as status 4.
    r = run("decode --status 3 0011000B916407281553F80000AA0AE8329BFD4697D9EC37");
    EXPECT_EQ(r.status, 0);
    const auto submit = members(r.out);
    EXPECT_EQ(submit.count("type") ? submit.at("type") : "", R"("submit")") << r.out;
    EXPECT_EQ(submit.count("status") ? submit.at("status") : "", "4") << r.out;
}

TEST(QuorvelPduTool, ErrorsExitNonZero)
{
    // The cases are missing or unknown commands and arguments, bad hex, an out-of-range status, a
    // status that does not fit the PDU type, an unknown encoding, a bad number and empty text.
    for (const char *args : { "", "decode", "decode ZZ", "decode --status 9 00",
             "decode --status 0 0011000B916407281553F80000AA0AE8329BFD4697D9EC37",
             "encode --number 1", "encode --number 1 --text a --encoding 9bit",
             "encode --number 1x --text a", "encode --number 1 --text ''", "frobnicate" }) {
        SCOPED_TRACE(args);
        const ToolRun r = run(args);
        EXPECT_NE(r.status, 0);
        EXPECT_EQ(r.out, "");
    }
}
