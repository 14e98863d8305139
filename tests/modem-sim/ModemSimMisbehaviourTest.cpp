// The simulator's misbehaviours, its process manners and its client mode.

#include "SimHarness.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

using modemsim::Json;

namespace {

// Each expected reply is built as the echoed command, then its CR, then this trailer, because the
// simulator echoes by default.
const std::string Ok = "\r\nOK\r\n";
const std::string AbcPdu = "0031000B913316325476F80000FF0361F118";

// Counter behind uniqueName, so each simulator started in this process gets its own folder (m1,
// m2, …); SimProcess also adds the process id to the folder name.
int s_count = 0;

std::string uniqueName()
{
    return "m" + std::to_string(++s_count);
}

// Records a non-fatal failure showing the request and the answer. It returns true only when "ok"
// is a JSON boolean set to true, so callers can wrap it in ASSERT_TRUE and stop the test.
bool controlOk(SimProcess &sim, const std::string &request)
{
    Json answer = sim.control(request);
    EXPECT_TRUE(answer["ok"].toBool()) << request << " -> " << answer.dump();
    return answer["ok"].isBool() && answer["ok"].toBool();
}

// Sends AbcPdu with AT+CMGS and returns only the final result. If the exact echo-plus-prompt does
// not come back, it returns whatever did come back (an ERROR, for example), so a refused command
// still shows up in the expectation.
std::string sendAbc(PtyPort &port)
{
    std::string prompt = port.exchange("AT+CMGS=17");
    if (prompt != "AT+CMGS=17\r\r\n> ")
        return prompt;
    port.write(AbcPdu + "\x1a");
    // The reply starts with the echoed PDU and the Ctrl-Z (0x1a) that ends it, AbcPdu.size() + 1
    // characters in all; substr drops them so callers compare only the result lines.
    return port.readResult().substr(AbcPdu.size() + 1);
}

} // namespace

TEST(ModemSimMisbehaviour, RefusesPduModeAndResetOnRequest)
{
    SimProcess sim(uniqueName());
    ASSERT_TRUE(sim.start({ "--refuse-pdu-mode" })) << sim.error();
    PtyPort port;
    ASSERT_TRUE(port.open(sim.link()));
    // With --refuse-pdu-mode, the request for PDU mode gets a plain ERROR until the control socket
    // switches the refusal off.
    EXPECT_EQ(port.exchange("AT+CMGF=0"), "AT+CMGF=0\r\r\nERROR\r\n");
    ASSERT_TRUE(controlOk(sim, R"({"cmd":"refuse-pdu-mode","on":false})"));
    EXPECT_EQ(port.exchange("AT+CMGF=0"), "AT+CMGF=0\r" + Ok);

    EXPECT_EQ(port.exchange("ATZ"), "ATZ\r" + Ok);
    // fail-reset, sent without "on", switches ATZ failure on; sending "on":false switches it off
    // again.
    ASSERT_TRUE(controlOk(sim, R"({"cmd":"fail-reset"})"));
    EXPECT_EQ(port.exchange("ATZ"), "ATZ\r\r\nERROR\r\n");
    EXPECT_EQ(port.exchange("ATE1"), "ATE1\r" + Ok); // only the reset fails
    ASSERT_TRUE(controlOk(sim, R"({"cmd":"fail-reset","on":false})"));
    EXPECT_EQ(port.exchange("ATZ"), "ATZ\r" + Ok);
}

TEST(ModemSimMisbehaviour, FallsSilentAfterNCommands)
{
    SimProcess sim(uniqueName());
    // After two answered commands, the simulator goes silent from the third one on.
    ASSERT_TRUE(sim.start({ "--silent-after", "2" })) << sim.error();
    PtyPort port;
    ASSERT_TRUE(port.open(sim.link()));
    EXPECT_EQ(port.exchange("AT"), "AT\r" + Ok);
    EXPECT_EQ(port.exchange("ATE1"), "ATE1\r" + Ok);
    port.write("AT\r");
    // The third command gets no echo at all, and the one-second wait shows it is not just slow.
    EXPECT_EQ(port.readFor(1000), ""); // not even an echo
    // A message that arrives while the modem is silent produces no unsolicited output either, and
    // status reports the silence.
    ASSERT_TRUE(controlOk(sim, R"({"cmd":"receive","text":"unheard"})"));
    EXPECT_EQ(port.readFor(300), "");
    EXPECT_TRUE(sim.control(R"({"cmd":"status"})")["silent"].toBool());

    ASSERT_TRUE(controlOk(sim, R"({"cmd":"speak"})"));
    EXPECT_EQ(port.exchange("AT"), "AT\r" + Ok);
    // silence turns the mute on directly, with no command count; speak turns it off.
    ASSERT_TRUE(controlOk(sim, R"({"cmd":"silence"})"));
    port.write("AT\r");
    EXPECT_EQ(port.readFor(500), "");
}

TEST(ModemSimMisbehaviour, FailsSendsAndGivesReferenceZeroOnRequest)
{
    SimProcess sim(uniqueName());
    ASSERT_TRUE(sim.start({ "--no-reports" })) << sim.error();
    PtyPort port;
    ASSERT_TRUE(port.open(sim.link()));
    // count 2 makes the next two sends fail with the given code. The later request without count
    // fails exactly one send.
    ASSERT_TRUE(controlOk(sim, R"({"cmd":"fail-next-send","count":2,"code":500})"));
    EXPECT_EQ(sendAbc(port), "\r\n+CMS ERROR: 500\r\n");
    EXPECT_EQ(sendAbc(port), "\r\n+CMS ERROR: 500\r\n");
    // Failed sends use up no reference, so the first accepted send gets 1.
    EXPECT_EQ(sendAbc(port), "\r\n+CMGS: 1\r\n" + Ok);
    ASSERT_TRUE(controlOk(sim, R"({"cmd":"zero-reference"})"));
    EXPECT_EQ(sendAbc(port), "\r\n+CMGS: 0\r\n" + Ok);
    // zero-reference gives a single send reference 0 without advancing the counter, so the next
    // send continues at 2.
    EXPECT_EQ(sendAbc(port), "\r\n+CMGS: 2\r\n" + Ok);
    ASSERT_TRUE(controlOk(sim, R"({"cmd":"fail-next-send","code":38})"));
    EXPECT_EQ(sendAbc(port), "\r\n+CMS ERROR: 38\r\n");

    // The record has one JSON line per send attempt, in order, and refused attempts are included.
    // Six attempts give six lines, with a null reference and an error code for each refusal.
    auto record = sim.record();
    ASSERT_EQ(record.size(), 6u);
    const bool accepted[] = { false, false, true, true, true, false };
    const int references[] = { -1, -1, 1, 0, 2, -1 };
    for (size_t i = 0; i < record.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(record[i]["accepted"].toBool(), accepted[i]);
        if (accepted[i])
            EXPECT_EQ(record[i]["reference"].toInt(), references[i]);
        else
            EXPECT_TRUE(record[i]["reference"].isNull());
        EXPECT_EQ(record[i]["destination"].toString(), "+33612345678");
    }
    EXPECT_EQ(record[0]["error"].toInt(), 500);
    EXPECT_EQ(record[5]["error"].toInt(), 38);
    // A sent message asked for a report, but reports are off: nothing was stored.
    EXPECT_EQ(port.exchange("AT+CMGL=4"), "AT+CMGL=4\r" + Ok);
}

TEST(ModemSimMisbehaviour, FailsSendsFromTheCommandLine)
{
    SimProcess sim(uniqueName());
    // The command-line flags have the same effect as the control requests. One send fails with
    // 331, the next gets reference 0, and the counter then starts at 1.
    ASSERT_TRUE(sim.start({ "--fail-sends", "1", "--fail-code", "331", "--zero-reference", "1" }))
        << sim.error();
    PtyPort port;
    ASSERT_TRUE(port.open(sim.link()));
    EXPECT_EQ(sendAbc(port), "\r\n+CMS ERROR: 331\r\n");
    EXPECT_EQ(sendAbc(port), "\r\n+CMGS: 0\r\n" + Ok);
    EXPECT_EQ(sendAbc(port), "\r\n+CMGS: 1\r\n" + Ok);
}

TEST(ModemSimMisbehaviour, UnplugsAndComesBack)
{
    SimProcess sim(uniqueName());
    ASSERT_TRUE(sim.start()) << sim.error();
    PtyPort port;
    ASSERT_TRUE(port.open(sim.link()));
    // Echo is switched off here so that the return of echo after plug can be seen as a power
    // cycle.
    EXPECT_EQ(port.exchange("ATE0"), "ATE0\r" + Ok);

    // Unplugged for good: the open port hangs up and the link goes away.
    ASSERT_TRUE(controlOk(sim, R"({"cmd":"unplug"})"));
    // Unplugging hangs up the open side, removes the link, and status reports unplugged with a
    // null device.
    EXPECT_TRUE(port.waitForHangup());
    EXPECT_TRUE(SimProcess::waitForPath(sim.link(), false));
    Json status = sim.control(R"({"cmd":"status"})");
    EXPECT_FALSE(status["plugged"].toBool());
    EXPECT_TRUE(status["device"].isNull());
    ASSERT_TRUE(controlOk(sim, R"({"cmd":"plug"})"));
    ASSERT_TRUE(SimProcess::waitForPath(sim.link(), true));
    ASSERT_TRUE(port.open(sim.link()));
    // A power cycle: echo is back on.
    EXPECT_EQ(port.exchange("AT"), "AT\r" + Ok);

    // Unplugged for one second: it comes back by itself.
    ASSERT_TRUE(controlOk(sim, R"({"cmd":"unplug","seconds":1})"));
    EXPECT_TRUE(port.waitForHangup());
    // The port is closed before waiting, so that the later open reaches the new pseudo-terminal
    // behind the link.
    port.close();
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(SimProcess::waitForPath(sim.link(), true));
    // The clock starts only after the hang-up, so part of the second may already be gone. The
    // lower bound of 200 ms just shows that the link did not come back at once.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    ASSERT_TRUE(port.open(sim.link()));
    EXPECT_EQ(port.exchange("AT"), "AT\r" + Ok);
    EXPECT_TRUE(sim.control(R"({"cmd":"status"})")["plugged"].toBool());
}

TEST(ModemSimMisbehaviour, AddsLatency)
{
    SimProcess sim(uniqueName());
    // 300 ms is added to every answer and 400 ms more to each send.
    ASSERT_TRUE(sim.start({ "--latency-ms", "300", "--send-latency-ms", "400" })) << sim.error();
    PtyPort port;
    ASSERT_TRUE(port.open(sim.link()));
    using Clock = std::chrono::steady_clock;
    auto t0 = Clock::now();
    EXPECT_EQ(port.exchange("AT"), "AT\r" + Ok);
    EXPECT_GE(Clock::now() - t0, std::chrono::milliseconds(300));
    t0 = Clock::now();
    EXPECT_EQ(sendAbc(port), "\r\n+CMGS: 1\r\n" + Ok);
    // The bound assumes both the AT+CMGS line and the PDU pay the 300 ms latency, and the send
    // pays its own 400 ms on top.
    EXPECT_GE(Clock::now() - t0, std::chrono::milliseconds(300 + 300 + 400));

    ASSERT_TRUE(controlOk(sim, R"({"cmd":"latency","ms":0,"send_ms":0})"));
    EXPECT_EQ(port.exchange("AT"), "AT\r" + Ok);
    // Two commands written at once come back in order.
    port.write("ATE1\rAT+CSQ\r");
    // readUntil is used because readResult would stop at the first OK and return only the ATE1
    // reply.
    EXPECT_EQ(
        port.readUntil("+CSQ: 21,99\r\n" + Ok), "ATE1\r" + Ok + "AT+CSQ\r\r\n+CSQ: 21,99\r\n" + Ok);
}

TEST(ModemSimMisbehaviour, AsksForThePin)
{
    SimProcess sim(uniqueName());
    // The SIM starts locked behind PIN 1234.
    ASSERT_TRUE(sim.start({ "--pin", "1234" })) << sim.error();
    PtyPort port;
    ASSERT_TRUE(port.open(sim.link()));
    struct Case
    {
        const char *command;
        const char *reply;
    };
    // The cases run in order on one port and depend on state left by earlier cases. AT+CMEE=1
    // turns the plain ERROR for AT+CIMI into +CME ERROR: 11, and only the correct PIN unlocks
    // storage. SMS commands are refused with +CMS ERROR: 311 while locked, but the AT+CMGF=0 mode
    // switch is still accepted.
    const Case cases[] = {
        { "AT+CPIN?", "\r\n+CPIN: SIM PIN\r\n\r\nOK\r\n" },
        { "AT+CMGF=0", "\r\nOK\r\n" },
        { "AT+CPMS?", "\r\n+CMS ERROR: 311\r\n" },
        { "AT+CSCA?", "\r\n+CMS ERROR: 311\r\n" },
        { "AT+CMGL=4", "\r\n+CMS ERROR: 311\r\n" },
        { "AT+CMGS=17", "\r\n+CMS ERROR: 311\r\n" },
        { "AT+CIMI", "\r\nERROR\r\n" },
        { "AT+CMEE=1", "\r\nOK\r\n" },
        { "AT+CIMI", "\r\n+CME ERROR: 11\r\n" },
        { "AT+CPIN=\"0000\"", "\r\n+CME ERROR: 16\r\n" },
        { "AT+CPIN=\"1234\"", "\r\nOK\r\n" },
        { "AT+CPIN?", "\r\n+CPIN: READY\r\n\r\nOK\r\n" },
        { "AT+CPMS?", "\r\n+CPMS: \"ME\",0,100,\"ME\",0,100,\"ME\",0,100\r\n\r\nOK\r\n" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(port.exchange(c.command), std::string(c.command) + "\r" + c.reply);
    }
    // Setting a new PIN locks the SIM again.
    ASSERT_TRUE(controlOk(sim, R"({"cmd":"pin","pin":"9999"})"));
    EXPECT_EQ(port.exchange("AT+CPIN?"), "AT+CPIN?\r\r\n+CPIN: SIM PIN\r\n" + Ok);
}

TEST(ModemSimMisbehaviour, SurvivesThePortClosingAndReopening)
{
    SimProcess sim(uniqueName());
    ASSERT_TRUE(sim.start()) << sim.error();
    PtyPort port;
    ASSERT_TRUE(port.open(sim.link()));
    EXPECT_EQ(port.exchange("AT"), "AT\r" + Ok);
    // A half-typed command and a half-sent PDU die with the session (the echo shows the
    // simulator has them).
    port.write("AT+CM");
    ASSERT_EQ(port.readUntil("AT+CM"), "AT+CM");
    port.close();
    ASSERT_TRUE(port.open(sim.link()));
    EXPECT_EQ(port.exchange("AT"), "AT\r" + Ok);
    // The send is abandoned after its prompt and part of the PDU. The empty record at the end
    // shows that the partial PDU was never sent.
    EXPECT_EQ(port.exchange("AT+CMGS=17"), "AT+CMGS=17\r\r\n> ");
    port.write("0031");
    ASSERT_EQ(port.readUntil("0031"), "0031");
    port.close();
    // Repeated reopening shows that each new session starts clean and the process keeps running.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(port.open(sim.link()));
        EXPECT_EQ(port.exchange("AT"), "AT\r" + Ok);
        port.close();
    }
    EXPECT_TRUE(sim.record().empty());
    EXPECT_TRUE(sim.running());
}

TEST(ModemSimMisbehaviour, StaysQuietAndCleansUpOnSigterm)
{
    SimProcess sim(uniqueName());
    ASSERT_TRUE(sim.start()) << sim.error();
    PtyPort port;
    ASSERT_TRUE(port.open(sim.link()));
    EXPECT_EQ(port.exchange("AT"), "AT\r" + Ok);
    std::string link = sim.link();
    // The link is a symlink to a pseudo-terminal device under /dev/pts.
    std::string device = std::filesystem::read_symlink(link).string();
    EXPECT_EQ(device.rfind("/dev/pts/", 0), 0u) << device;
    // Other users have no permission bits on the control socket.
    EXPECT_EQ(
        std::filesystem::status(sim.socket()).permissions() & std::filesystem::perms::others_all,
        std::filesystem::perms::none);
    // On SIGTERM, the simulator exits with status 0 and removes both its link and its control
    // socket.
    EXPECT_EQ(sim.stop(), 0);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(sim.socket())));
    EXPECT_EQ(sim.stdoutText(), "");

    // Verbose: every exchange on standard error, still nothing on standard output.
    SimProcess verbose(uniqueName());
    ASSERT_TRUE(verbose.start({ "--verbose" })) << verbose.error();
    ASSERT_TRUE(port.open(verbose.link()));
    EXPECT_EQ(port.exchange("AT+CSQ"), "AT+CSQ\r\r\n+CSQ: 21,99\r\n" + Ok);
    EXPECT_EQ(verbose.stop(), 0);
    std::ifstream err(verbose.dir() + "/stderr.txt");
    std::stringstream log;
    log << err.rdbuf();
    // The verbose log writes CR and LF as the escapes \r and \n. Lines marked "<-" hold what the
    // simulator received, and lines marked "->" hold what it sent, including the echo.
    EXPECT_NE(log.str().find("<- AT+CSQ\\r"), std::string::npos) << log.str();
    EXPECT_NE(
        log.str().find("-> AT+CSQ\\r\\r\\n+CSQ: 21,99\\r\\n\\r\\nOK\\r\\n"), std::string::npos)
        << log.str();
    EXPECT_EQ(verbose.stdoutText(), "");
}

TEST(ModemSimMisbehaviour, RefusesToStartOnAnotherSimulatorsSocket)
{
    SimProcess first(uniqueName());
    ASSERT_TRUE(first.start()) << first.error();
    std::string out;
    // A second simulator pointed at a control socket that is already in use exits with 1 and never
    // creates its own link.
    int rc = runProgram({ SimProcess::program(), "--link", first.dir() + "/ports/COM8", "--control",
                            first.socket() },
        out);
    EXPECT_EQ(rc, 1);
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::symlink_status(first.dir() + "/ports/COM8")));
    EXPECT_TRUE(first.control(R"({"cmd":"status"})")["ok"].toBool()); // the first still answers
    // A path that is not a link (here a file) is never replaced.
    std::string file = first.dir() + "/ports/COM9";
    std::ofstream(file) << "keep me";
    // The link path already holds a regular file here, so the start is refused with 1 and the file
    // keeps its content.
    EXPECT_EQ(runProgram({ SimProcess::program(), "--link", file }, out), 1);
    std::ifstream kept(file);
    std::string content;
    std::getline(kept, content);
    EXPECT_EQ(content, "keep me");
    // An unknown option, or no option at all, exits with 2.
    EXPECT_EQ(runProgram({ SimProcess::program(), "--bogus" }, out), 2);
    EXPECT_EQ(runProgram({ SimProcess::program() }, out), 2);
}

// In client mode ("send"), a request answered with ok:true exits 0 and one answered with ok:false
// exits 1. Input that is not a JSON object, or a socket that cannot be reached, exits 2.
TEST(ModemSimMisbehaviour, ClientModeExitCodes)
{
    SimProcess sim(uniqueName());
    ASSERT_TRUE(sim.start()) << sim.error();
    struct Case
    {
        std::string socket;
        const char *request;
        int exitCode;
        const char *outputHas;
    };
    // An empty outputHas always matches, so the exit-2 cases check only the exit code.
    const Case cases[] = {
        { sim.socket(), R"({"cmd":"status"})", 0, R"("ok":true)" },
        { sim.socket(),
            R"({"cmd":"receive","from":"+21698123456","text":"salut","encoding":"ucs2","parts":2})",
            0, R"("parts":2)" },
        { sim.socket(), R"({"cmd":"receive","text":""})", 1, R"("ok":false)" },
        { sim.socket(), R"({"cmd":"receive","text":"x","encoding":"klingon"})", 1,
            "unknown encoding" },
        { sim.socket(), R"({"cmd":"fail-next-send","count":"two"})", 1, R"("ok":false)" },
        { sim.socket(), R"({"cmd":"no-such-command"})", 1, "unknown command" },
        { sim.socket(), R"({"cmd":"receive","text":"abc","order":[1,1]})", 1, R"("ok":false)" },
        { sim.socket(), R"({"cmd":"unplug","seconds":-1})", 1, R"("ok":false)" },
        { sim.socket(), R"(not json)", 2, "" },
        { sim.socket(), R"([1,2])", 2, "" },
        { sim.dir() + "/nobody.sock", R"({"cmd":"status"})", 2, "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.request);
        std::string out;
        EXPECT_EQ(
            runProgram({ SimProcess::program(), "--control", c.socket, "send", c.request }, out),
            c.exitCode);
        EXPECT_NE(out.find(c.outputHas), std::string::npos) << out;
    }
    Json status = sim.control(R"({"cmd":"status"})");
    // Of all the receive requests, only the two-part UCS-2 one succeeded. It counts as two
    // received parts, and both are stored in ME.
    EXPECT_EQ(status["received"].toInt(), 2);
    EXPECT_EQ(status["storages"]["ME"]["used"].toInt(), 2);
}
