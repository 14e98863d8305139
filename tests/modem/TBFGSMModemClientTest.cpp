/*
 * Tests drive a TBFGSMModemClient through a ScriptedLink: each test queues the commands it expects
 * with canned replies, calls the client's public methods, then compares the exact commands
 * written, the values returned, the text and code of any exception and the events raised. The
 * fixture hands the link to the client but keeps a raw pointer to script it, so the link lives as
 * long as the client. Indications, data notices and a broken link are only dispatched when a test
 * calls ProcessNotifications, which plays the owner thread. Most tests first run openReady, so
 * later command lists can be compared after the open dialogue of kOpenCommands.
 */
#include "modem/TBFGSMModemClient.h"

#include "ScriptedLink.h"

#include "modem/AtParsers.h"
#include "modem/ConversionError.h"
#include "modem/GsmAlphabet.h"
#include "modem/ModemError.h"
#include "modem/OsError.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using namespace modem;

namespace {

using Commands = std::vector<std::string>;

// Runs f and returns the what() text of any std::exception it throws, or "no error" if it returns,
// so a test can compare an error message in one EXPECT_EQ; exceptions not derived from
// std::exception pass through.
template <typename F> std::string errorOf(F &&f)
{
    try {
        f();
    } catch (const std::exception &e) {
        return e.what();
    }
    return "no error";
}

// Each test gets a fresh client on the COM transport with a short read time-out, its own error log
// file and a counter of OnDisconnect calls.
class ModemSession : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // get() must be taken before the move, since owned is null afterwards; the client then
        // owns the link and link stays a non-owning pointer valid while modem lives.
        auto owned = std::make_unique<ScriptedLink>();
        link = owned.get();
        modem.SetLink(std::move(owned));
        // A default client uses the Bluetooth transport, which Open refuses
        // (BluetoothIsRefusedClearly), so the COM transport is needed for any dialogue.
        modem.SetTransport(atCOM);
        // Scripted replies arrive at once; only the silent-modem cases really wait.
        modem.SetReadTimeOut(300);
        // One directory per test name keeps the logs of different tests apart.
        const std::string dir = std::string(QUORVEL_TEST_TMP) + "/modem-session-"
            + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(dir);
        logPath = dir + "/log.txt";
        // Removing an old log means logText sees only this test's errors;
        // ErrorReplyIsLoggedAndRaised compares the whole file.
        std::filesystem::remove(logPath);
        modem.SetErrorLogPath(logPath);
        // Tests expect one call per closing of an opened link, and none when the link never
        // opened.
        modem.OnDisconnect = [this](TBFATCommandsClient &) { ++disconnects; };
    }

    // The dialogue of Open for a modem that accepts everything and offers every CNMI value.
    void scriptOpen(const std::string &cnmiGroups = "(0-3),(0-3),(0-3),(0-2),(0,1)")
    {
        // The mandatory steps, each answered with OK; a refusal or silence in one of them is
        // covered by its own test.
        link->ok("ATZ").ok("ATE1").ok("ATQ0").ok("ATV1").ok("AT+CFUN=1").ok("AT+CMGF=0");
        link->ok("AT+CNMI=?", "+CNMI: " + cnmiGroups);
        // cnmiCommandFor is the parser the client itself uses, so the script expects whatever
        // command it derives; for the default groups that is the last entry of kOpenCommands, and
        // an empty result means no command follows the test query.
        const std::string command = cnmiCommandFor("+CNMI: " + cnmiGroups);
        if (!command.empty())
            link->ok(command);
    }

    // Leaves the client open with SMS support and every scripted step used, so later commands()
    // and writes() entries belong to the test body alone.
    void openReady()
    {
        scriptOpen();
        modem.Open();
        ASSERT_TRUE(modem.SMSSupported());
        ASSERT_EQ(link->pendingSteps(), 0u);
    }

    // Binary mode keeps the bytes of the log as written, so line endings compare exactly.
    std::string logText() const
    {
        std::ifstream in(logPath, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Destroyed with the fixture, taking the owned ScriptedLink with it.
    TBFGSMModemClient modem;
    // Non-owning; set in SetUp from the link the client owns.
    ScriptedLink *link = nullptr;
    std::string logPath;
    // Raised by the OnDisconnect handler installed in SetUp.
    int disconnects = 0;
};

// The commands scriptOpen produces with its default groups; SendTwoPartsAsksOneReportOnTheLast
// also uses its size as the offset of the first send write.
const Commands kOpenCommands
    = { "ATZ", "ATE1", "ATQ0", "ATV1", "AT+CFUN=1", "AT+CMGF=0", "AT+CNMI=?", "AT+CNMI=2,1,0,2" };

} // namespace

// Open runs the dialogue in order, the settings that shape the link are refused while connected,
// and a second Close fires no second OnDisconnect.
TEST_F(ModemSession, OpenRunsTheInitialisationDialogue)
{
    scriptOpen();
    modem.Open();
    EXPECT_TRUE(modem.Active());
    EXPECT_TRUE(modem.SMSSupported());
    EXPECT_FALSE(modem.KeypadSupported());
    EXPECT_EQ(link->commands(), kOpenCommands);
    // The command text gets a carriage return appended on the wire, while commands() holds it
    // without one.
    EXPECT_EQ(link->writes().front(), "ATZ\r");
    EXPECT_EQ(errorOf([&] { modem.Open(); }), "Client already connected.");
    EXPECT_EQ(errorOf([&] { modem.SetReadTimeOut(5); }), "Client already connected.");
    EXPECT_EQ(errorOf([&] { modem.SetCOMPort(3); }), "Client already connected.");
    modem.Close();
    EXPECT_FALSE(modem.Active());
    EXPECT_FALSE(link->isOpen());
    EXPECT_EQ(disconnects, 1);
    modem.Close();
    EXPECT_EQ(disconnects, 1);
}

// With the keypad step on, keypad probing runs between ATV1 and AT+CFUN=1; the first AT+CMER is
// refused and the second form is accepted, which is enough for KeypadSupported.
TEST_F(ModemSession, KeypadStepOfTheConfigurator)
{
    modem.SetKeypadStep(true);
    link->ok("ATZ").ok("ATE1").ok("ATQ0").ok("ATV1");
    link->ok("AT+CKPD=?", "+CKPD: (0123456789#*)")
        .ok("AT+CMEC=2")
        .error("AT+CMER=2,1,0,0")
        .ok("AT+CMER=3,2,0,0");
    // A test reply that offers only 0 in every group fits no CNMI value, so the dialogue ends with
    // the query itself, as the expected list shows.
    link->ok("AT+CFUN=1").ok("AT+CMGF=0").ok("AT+CNMI=?", "+CNMI: (0),(0),(0),(0),(0)");
    modem.Open();
    EXPECT_TRUE(modem.KeypadSupported());
    EXPECT_EQ(link->commands(),
        (Commands { "ATZ", "ATE1", "ATQ0", "ATV1", "AT+CKPD=?", "AT+CMEC=2", "AT+CMER=2,1,0,0",
            "AT+CMER=3,2,0,0", "AT+CFUN=1", "AT+CMGF=0", "AT+CNMI=?" }));
    modem.Close();
    // Close clears keypad support along with the link.
    EXPECT_FALSE(modem.KeypadSupported());
}

// A refused ATZ raises the reply text but, unlike a silent modem, keeps the link open and fires no
// OnDisconnect; nothing is sent after it.
TEST_F(ModemSession, ResetRefusedLeavesTheLinkOpen)
{
    link->error("ATZ");
    EXPECT_EQ(errorOf([&] { modem.Open(); }), "Error executing AT command.\n\r\n\rERROR");
    EXPECT_TRUE(modem.Active());
    EXPECT_FALSE(modem.SMSSupported());
    EXPECT_EQ(link->commands(), Commands { "ATZ" });
    EXPECT_EQ(disconnects, 0);
}

// Silence on ATZ lasts the 300 ms read time-out set in SetUp, then Open raises an OsError, closes
// the link and fires OnDisconnect once.
TEST_F(ModemSession, SilentModemTimesOutWith10053)
{
    link->silent("ATZ");
    try {
        modem.Open();
        FAIL() << "Open returned";
    } catch (const OsError &e) {
        EXPECT_EQ(e.code(), 10053);
    }
    EXPECT_FALSE(modem.Active());
    EXPECT_FALSE(link->isOpen());
    EXPECT_EQ(disconnects, 1);
    // After that close every command is refused by the connection guard.
    EXPECT_EQ(errorOf([&] { modem.ExecuteCommand("AT"); }), "Client not connected.");
}

// A time-out after ATZ does not raise from Open, yet it still closes the link and leaves SMS
// unsupported; only ATZ silence is an error for the caller.
TEST_F(ModemSession, TimeOutDuringOptionalStepsEndsOpenQuietly)
{
    link->ok("ATZ").ok("ATE1").silent("ATQ0");
    EXPECT_NO_THROW(modem.Open());
    EXPECT_FALSE(modem.SMSSupported());
    EXPECT_FALSE(modem.Active());
    EXPECT_EQ(disconnects, 1);
    EXPECT_EQ(link->commands(), (Commands { "ATZ", "ATE1", "ATQ0" }));
}

// The AT+CFUN=1 refusal is passed over, but a refused AT+CMGF=0 ends the dialogue before the CNMI
// query and leaves the link open without SMS support.
TEST_F(ModemSession, PduModeRefusedMeansNoSms)
{
    link->ok("ATZ")
        .ok("ATE1")
        .ok("ATQ0")
        .ok("ATV1")
        .error("AT+CFUN=1", "+CME ERROR: 3")
        .error("AT+CMGF=0");
    EXPECT_NO_THROW(modem.Open());
    EXPECT_TRUE(modem.Active());
    EXPECT_FALSE(modem.SMSSupported());
    EXPECT_EQ(
        link->commands(), (Commands { "ATZ", "ATE1", "ATQ0", "ATV1", "AT+CFUN=1", "AT+CMGF=0" }));
    EXPECT_EQ(
        errorOf([&] { modem.GetServiceCenter(); }), "This device did not support SMS commands.");
    // SendSMS checks SMS support before anything else, so even an invalid call reports it.
    EXPECT_EQ(errorOf([&] { modem.SendSMS("", "1", "a", false, false); }),
        "This device did not support SMS commands.");
}

// Each case reopens the client; the first Close runs on a client that is not open yet and must be
// a no-op.
TEST_F(ModemSession, CnmiCommandDerivedFromTheTestReplyIsSent)
{
    // Which command fits which reply is the parser's table (AtParsersTest); here: the one found
    // is sent last, and none is sent when no value fits, SMS staying usable either way.
    const std::pair<std::string, std::string> cases[] = {
        { "(1),(0,1),(0),(0,2),(0)", "AT+CNMI=1,1,0,2" },
        { "(0),(0-3),(0-3),(0-2),(0,1)", "" },
    };
    for (const auto &[groups, command] : cases) {
        SCOPED_TRACE(groups);
        modem.Close();
        scriptOpen(groups);
        modem.Open();
        EXPECT_TRUE(modem.SMSSupported());
        EXPECT_EQ(link->commands().back(), command.empty() ? "AT+CNMI=?" : command);
        EXPECT_EQ(link->pendingSteps(), 0u);
    }
}

// Checks the terminators: a plain command gets a carriage return, the true flag adds CR LF, a
// command already ending in a carriage return is not given a second one, and one ending in Ctrl-Z
// goes out unchanged.
TEST_F(ModemSession, CommandTerminators)
{
    openReady();
    // ok("AT") answers the first call; the three on() steps match the exact bytes of the other
    // three writes.
    link->ok("AT")
        .on("AT\r\n", { "AT\r\r\nOK\r\n" })
        .on("AT+X\r", { "\r\nOK\r\n" })
        .on("0011\x1A", { "\r\n> \r\n" });
    modem.ExecuteCommand("AT");
    modem.ExecuteCommand("AT", true);
    modem.ExecuteCommand("AT+X\r");
    // The reply comes back raw, prompt included, with no parsing.
    EXPECT_EQ(modem.ExecuteCommand("0011\x1A"), "\r\n> \r\n");
    const std::vector<std::string> w = link->writes();
    EXPECT_EQ(
        Commands(w.end() - 4, w.end()), (Commands { "AT\r", "AT\r\n", "AT+X\r", "0011\x1A" }));
}

// The reply arrives in eight reads, one of which splits the final OK, so the client must keep
// reading until the whole final result line is in.
TEST_F(ModemSession, ReplySplitAcrossManyReads)
{
    openReady();
    const std::string body(600, 'x');
    std::vector<std::string> chunks = { "AT+CSCA?\r", "\r\n+CSCA: \"+33", "6950", "00660\",1",
        "45\r\n" + body + "\r\n\r", "\nO", "K\r", "\n" };
    link->on("AT+CSCA?\r", chunks);
    // The type 145 in the reply puts a plus before the number; ServiceCenterAndStorages shows the
    // same with an unsplit reply.
    EXPECT_EQ(modem.GetServiceCenter(), "+33695000660");
    // Garbage before a reply becomes its head; the parser finds the answer after it.
    link->on("AT+CSCA?\r", { "\x01\xFFnoise\r\n+CSCA: \"0695000660\",129\r\n\r\nOK\r\n" });
    EXPECT_EQ(modem.GetServiceCenter(), "0695000660");
}

// An error result is raised with the device reply and written to the log with carriage returns
// dropped, and the link stays open.
TEST_F(ModemSession, ErrorReplyIsLoggedAndRaised)
{
    openReady();
    link->on("AT+CPMS?\r", { "AT+CPMS?\r\r\n+CME ERROR: 10\r\n" });
    EXPECT_EQ(
        errorOf([&] { modem.GetMemory(0); }), "Error executing AT command.\n\r\n\r+CME ERROR: 10");
    EXPECT_EQ(logText(), "AT+CPMS?\n\n+CME ERROR: 10\n");
    EXPECT_TRUE(modem.Active());
}

// The service centre is read and written, then storages are set and read through AT+CPMS.
TEST_F(ModemSession, ServiceCenterAndStorages)
{
    openReady();
    link->ok("AT+CSCA?", "+CSCA: \"33695000660\",145");
    EXPECT_EQ(modem.GetServiceCenter(), "+33695000660");

    // A number starting with plus is written with type 145, any other, the empty one included,
    // with 129.
    link->ok("AT+CSCA=\"+33695000660\", 145")
        .ok("AT+CSCA=\"0695000660\", 129")
        .ok("AT+CSCA=\"\", 129");
    modem.SetServiceCenter("+33695000660");
    modem.SetServiceCenter("0695000660");
    modem.SetServiceCenter("");
    const std::size_t before = link->writes().size();
    // A space makes the number invalid, and it is refused before anything is written.
    EXPECT_EQ(errorOf([&] { modem.SetServiceCenter("+33 6"); }), "Invalid phone number.");
    EXPECT_EQ(link->writes().size(), before);

    const std::string cpms = "+CPMS: \"SM\",1,30,\"SM\",1,30,\"MT\",1,130";
    link->ok("AT+CPMS?", cpms)
        .ok("AT+CPMS?", cpms)
        .ok("AT+CPMS?", cpms)
        .ok("AT+CPMS=\"SM\", \"SM\", \"ME\"");
    // Setting storage 2 reads the current storages three times and then writes all three, the
    // third as ME for mmDevice.
    modem.SetMemory(2, mmDevice);
    link->ok("AT+CPMS?", cpms).ok("AT+CPMS?", cpms).ok("AT+CPMS?", cpms);
    // For 5 the client reads the storages three times but writes nothing, as the seven last
    // commands show.
    modem.SetMemory(5, mmDevice);
    const std::vector<std::string> w = link->commands();
    EXPECT_EQ(Commands(w.end() - 7, w.end()),
        (Commands { "AT+CPMS?", "AT+CPMS?", "AT+CPMS?", "AT+CPMS=\"SM\", \"SM\", \"ME\"",
            "AT+CPMS?", "AT+CPMS?", "AT+CPMS?" }));
    link->ok("AT+CPMS?", cpms);
    // The third storage in the reply is MT, which reads back as mmBoth.
    EXPECT_EQ(modem.GetMemory(2), mmBoth);
}

// Before Open the connection guard comes first for most methods, but SendSMS checks SMS support
// first, and with AT commands disabled it returns 0 without a link while DeleteSMS still refuses.
TEST_F(ModemSession, GuardsInTheirOrder)
{
    EXPECT_EQ(errorOf([&] { modem.GetServiceCenter(); }), "Client not connected.");
    EXPECT_EQ(errorOf([&] { modem.ListSMS(1, true); }), "Client not connected.");
    EXPECT_EQ(errorOf([&] { modem.EncodePDU("", "1", "a", false, false, false, 0, 0, 0); }),
        "Client not connected.");
    // SendSMS asks for SMS support before the link.
    EXPECT_EQ(errorOf([&] { modem.SendSMS("", "1", "a", false, false); }),
        "This device did not support SMS commands.");
    modem.SetDisableATCommand(true);
    EXPECT_EQ(modem.SendSMS("", "1", "a", false, false), 0);
    EXPECT_EQ(errorOf([&] { modem.DeleteSMS(1); }), "Client not connected.");

    modem.SetDisableATCommand(false);
    openReady();
    const std::size_t before = link->writes().size();
    // With AT commands disabled on an open client, every call returns an empty or default value,
    // raises no event and writes nothing.
    modem.SetDisableATCommand(true);
    int events = 0;
    modem.OnSendStart = [&](TBFGSMModemClient &, int) { ++events; };
    EXPECT_EQ(modem.SendSMS("", "1", "a", false, false), 0);
    EXPECT_EQ(modem.GetServiceCenter(), "");
    EXPECT_EQ(modem.GetMemory(0), mmUnknown);
    EXPECT_EQ(modem.ListSMS(1, true), nullptr);
    EXPECT_EQ(modem.ReadSMS(1), nullptr);
    modem.DeleteSMS(1);
    modem.SetMemory(0, mmSIM);
    modem.SetServiceCenter("x");
    EXPECT_EQ(events, 0);
    EXPECT_EQ(link->writes().size(), before);
    modem.SetDisableATCommand(false);
    // The type check runs once commands are enabled again.
    EXPECT_EQ(errorOf([&] { modem.ListSMS(0, false); }), "Invalid SMS type.");
}

// A failed link open is an OsError carrying the link's code; OnDisconnect does not fire since
// nothing was connected.
TEST_F(ModemSession, OpenFailureOfTheLinkIsAnOsError)
{
    link->failNextOpen(2);
    try {
        modem.Open();
        FAIL();
    } catch (const OsError &e) {
        EXPECT_EQ(e.code(), 2);
    }
    EXPECT_FALSE(modem.Active());
    EXPECT_EQ(disconnects, 0);
}

// Uses its own client, not the fixture's, to see the default transport and the checks that need no
// link.
TEST_F(ModemSession, BluetoothIsRefusedClearly)
{
    TBFGSMModemClient m;
    EXPECT_EQ(m.Transport(), atBluetooth);
    EXPECT_THROW(m.Open(), ModemError);
    EXPECT_FALSE(m.Active());
    EXPECT_EQ(errorOf([&] { m.SetReadBuffer(0); }), "Buffer size must be great then 0.");
    // The init command is stored trimmed and in upper case.
    m.SetInitCommand("  at+cpin=1234 ");
    EXPECT_EQ(m.COMPortTransport().InitCommand, "AT+CPIN=1234");
}

namespace {

// The final reply to a PDU send, carrying the message reference the send returns.
std::string cmgsReply(int reference)
{
    return "\r\n+CMGS: " + std::to_string(reference) + "\r\n\r\nOK\r\n";
}

} // namespace

// A one-part send raises start, progress and completion once each, in that order, and returns the
// reference of the reply.
TEST_F(ModemSession, SendSinglePart)
{
    openReady();
    modem.SetEncoding(se7Bit);
    std::vector<std::string> events;
    modem.OnSendStart = [&](TBFGSMModemClient &, int total) {
        events.push_back("start " + std::to_string(total));
    };
    modem.OnProgress = [&](TBFGSMModemClient &, int i, int total) {
        events.push_back("part " + std::to_string(i) + "/" + std::to_string(total));
    };
    modem.OnSendComplete
        = [&](TBFGSMModemClient &, int ref) { events.push_back("done " + std::to_string(ref)); };
    const std::string pdu = "0031000B913316325476F80000FF0361F118";
    // The PDU has 36 hex digits, 18 octets; the leading 00 octet of the empty service centre is
    // not counted, which gives the length 17 in AT+CMGS.
    link->on("AT+CMGS=17\r", { "AT+CMGS=17\r\r\n> " })
        .on(pdu + "\x1A", { pdu + "\x1A", cmgsReply(42) });
    EXPECT_EQ(modem.SendSMS("", "+33612345678", "abc", false, true), 42);
    EXPECT_EQ(events, (std::vector<std::string> { "start 1", "part 1/1", "done 42" }));
    EXPECT_EQ(link->pendingSteps(), 0u);

    // A reply without a readable reference gives 0; so does the reference 0.
    link->on("AT+CMGS=17\r", { "\r\n> " }).on(pdu + "\x1A", { "\r\nOK\r\n" });
    EXPECT_EQ(modem.SendSMS("", "+33612345678", "abc", false, true), 0);
    link->on("AT+CMGS=17\r", { "\r\n> " }).on(pdu + "\x1A", { cmgsReply(0) });
    EXPECT_EQ(modem.SendSMS("", "+33612345678", "abc", false, true), 0);
}

// A two-part message: an exception from OnSendStart is swallowed, progress runs per part, and the
// last reference is both returned and passed to OnSendComplete.
TEST_F(ModemSession, SendTwoPartsAsksOneReportOnTheLast)
{
    openReady();
    modem.SetEncoding(se7Bit);
    std::vector<std::pair<int, int>> progress;
    int completed = -1;
    modem.OnSendStart = [&](TBFGSMModemClient &, int) { throw std::runtime_error("swallowed"); };
    modem.OnProgress
        = [&](TBFGSMModemClient &, int i, int total) { progress.emplace_back(i, total); };
    modem.OnSendComplete = [&](TBFGSMModemClient &, int ref) { completed = ref; };
    const std::string text(200, 'z');
    // onAny answers the four writes in order, whatever they are: prompt, reference 17, prompt,
    // reference 18.
    link->onAny({ "\r\n> " }).onAny({ cmgsReply(17) }).onAny({ "\r\n> " }).onAny({ cmgsReply(18) });
    EXPECT_EQ(modem.SendSMS("+33695000660", "0612345678", text, false, true), 18);
    EXPECT_EQ(completed, 18);
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>> { { 1, 2 }, { 2, 2 } }));

    const std::vector<std::string> w = link->writes();
    // After the open commands come exactly four writes: CMGS and PDU for each part.
    ASSERT_EQ(w.size(), kOpenCommands.size() + 4);
    std::string joined;
    int reference = -1;
    for (int part = 1; part <= 2; ++part) {
        const std::string &cmgs = w[kOpenCommands.size() + 2 * (part - 1)];
        std::string pdu = w[kOpenCommands.size() + 2 * (part - 1) + 1];
        ASSERT_EQ(pdu.back(), '\x1A');
        pdu.pop_back();
        // The length in AT+CMGS leaves out the first 16 hex digits, the service-centre part of the
        // PDU for this number, and counts the rest in octets.
        EXPECT_EQ(cmgs, "AT+CMGS=" + std::to_string((pdu.size() - 16) / 2) + "\r");
        EXPECT_EQ(pdu.substr(16, 2), part == 2 ? "71" : "51")
            << "status report on the last part only";
        // Decoding each sent PDU back checks the concatenation header: both parts carry the same
        // reference, their number and a count of 2, and their texts join to the original.
        const auto sms = DecodePDU(pdu, 0, 2);
        ASSERT_TRUE(sms);
        EXPECT_EQ(sms->PartCount, 2);
        EXPECT_EQ(sms->PartNumber, part);
        if (reference < 0)
            reference = sms->PartReference;
        EXPECT_EQ(sms->PartReference, reference);
        EXPECT_EQ(sms->ServiceCenter, "+33695000660");
        joined += sms->Text;
    }
    EXPECT_EQ(joined, text);
    EXPECT_LE(reference, 254);
}

// In UCS2, a refused first part raises the device reply without completion, an empty text fails
// only after start and the first progress, and an oversized text fails before anything.
TEST_F(ModemSession, SendFailuresStopTheMessage)
{
    openReady();
    modem.SetEncoding(seUnicode);
    bool completed = false;
    std::vector<int> progress;
    int starts = 0;
    modem.OnSendStart = [&](TBFGSMModemClient &, int) { ++starts; };
    modem.OnProgress = [&](TBFGSMModemClient &, int i, int) { progress.push_back(i); };
    modem.OnSendComplete = [&](TBFGSMModemClient &, int) { completed = true; };

    // The modem refuses the first part.
    link->on("AT+CMGS=20\r", { "AT+CMGS=20\r\r\n+CMS ERROR: 500\r\n" });
    EXPECT_EQ(errorOf([&] { modem.SendSMS("", "+33612345678", "abc", false, false); }),
        "Error executing AT command.\n\r\n\r+CMS ERROR: 500");
    EXPECT_FALSE(completed);

    // An empty text fails after the start and the first progress.
    progress.clear();
    EXPECT_EQ(errorOf([&] { modem.SendSMS("", "+33612345678", "", false, false); }),
        "SMS text required.");
    EXPECT_EQ(progress, std::vector<int> { 1 });
    EXPECT_EQ(
        errorOf([&] { modem.SendSMS("", "+33 6", "abc", false, false); }), "Invalid phone number.");

    // A text of more than 255 parts is refused before any event or command.
    progress.clear();
    starts = 0;
    const std::size_t before = link->writes().size();
    // 255 parts of 67 characters plus one character needs a 256th part, which the client refuses
    // before raising OnSendStart or writing.
    EXPECT_THROW(modem.SendSMS("", "1", std::string(255 * 67 + 1, 'a'), false, false), ModemError);
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(link->writes().size(), before);
    EXPECT_FALSE(completed);
}

namespace {

// Listing entries: index, stat, PDU.
std::string cmgl(int index, int stat, const std::string &pdu)
{
    // The length field counts PDU octets without the one-octet service centre at its head: 54 hex
    // digits give 27 octets and a length of 26.
    return "+CMGL: " + std::to_string(index) + "," + std::to_string(stat) + ",,"
        + std::to_string(pdu.size() / 2 - 1) + "\r\n" + pdu + "\r\n";
}

// A received 7-bit part with an 8-bit reference.
std::string deliverPart(int reference, int count, int number, const std::string &text)
{
    // Encodes a part with the given concatenation header, then keeps the encoded text and header
    // past the first 18 hex digits behind a fixed DELIVER head from sender "1".
    SubmitPdu p = EncodeSubmitPDU("", "1", AnsiToGsm(text), false, true, false,
        static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(number),
        static_cast<std::uint8_t>(reference), se7Bit, 0);
    // Turn the SUBMIT into a DELIVER: first octet 0x44, no reference, a time stamp instead of the
    // validity.
    const std::string &s = p.pdu; // 00 51 00 0181 1F 00 00 00 UDL...
    return "00"
           "44"
           "0181F1"
           "0000"
           "42305190502440"
        + s.substr(18);
}

} // namespace

// Parts sharing the reference 77 merge under the part numbered 1, the others following in part
// order, while undecodable and mismatched entries drop out.
TEST_F(ModemSession, ListMergesConcatenatedParts)
{
    openReady();
    const std::string single = "00040B913316325476F800009910203040500007C2B75BFDAECB01";
    std::string body = cmgl(1, 0, deliverPart(77, 3, 2, "second"))
        + cmgl(2, 0, deliverPart(77, 3, 1, "first")) + cmgl(3, 0, single) + cmgl(4, 0, "0004ZZ")
        + cmgl(5, 0, deliverPart(77, 3, 3, "third"))
        + cmgl(6, 0, deliverPart(0, 2, 2, "no reference"))
        + cmgl(7, 0, deliverPart(9, 2, 2, "orphan"))
        + cmgl(8, 0, "0011000B916407281553F80000AA0AE8329BFD4697D9EC37");
    // The listing arrives cut at 100 characters, in the middle of an entry.
    link->on(
        "AT+CMGL=0\r", { "AT+CMGL=0\r\r\n", body.substr(0, 100), body.substr(100), "\r\nOK\r\n" });
    const auto list = modem.ListSMS(1, true);
    ASSERT_TRUE(list);
    std::vector<std::pair<int, std::string>> items;
    for (const auto &sms : *list)
        items.emplace_back(sms->Index, sms->Text);
    // Entry 4 does not decode and entry 8 (a SUBMIT under a received status) is dropped.
    EXPECT_EQ(items,
        (std::vector<std::pair<int, std::string>> {
            { 2, "first" }, { 3, "Bonjour" }, { 6, "no reference" }, { 7, "orphan" } }));
    // The merged message keeps the index of part 1; its Parts hold parts 2 and 3 with their own
    // indexes.
    const TBFSMS &first = list->Items(0);
    ASSERT_EQ(first.Parts.Count(), 2);
    EXPECT_EQ(first.Parts.Items(0).Text, "second");
    EXPECT_EQ(first.Parts.Items(1).Text, "third");
    EXPECT_EQ(first.Parts.Items(1).Index, 5);

    link->on("AT+CMGL=0\r", { "AT+CMGL=0\r\r\n", body, "\r\nOK\r\n" });
    // Without merging, the six entries that decode and fit their status each stand alone.
    EXPECT_EQ(modem.ListSMS(1, false)->Count(), 6);

    // Type 5 is listed with AT+CMGL=4, as type 1 is with AT+CMGL=0; a listing with no entries
    // gives an empty list, not null.
    link->ok("AT+CMGL=4");
    EXPECT_EQ(modem.ListSMS(5, true)->Count(), 0);

    // A status that is not a number raises a ConversionError instead of skipping the entry.
    link->on("AT+CMGL=0\r", { "AT+CMGL=0\r\r\n+CMGL: 1,x,,3\r\n00\r\n\r\nOK\r\n" });
    EXPECT_THROW(modem.ListSMS(1, true), ConversionError);
}

TEST_F(ModemSession, ReadAndDelete)
{
    openReady();
    const std::string submit = "0011000B916407281553F80000AA0AE8329BFD4697D9EC37";
    const std::string deliver = "00040B913316325476F800009910203040500007C2B75BFDAECB01";
    // Status 2 in the reply reads back as 3, one more, matching the type numbers ListSMS takes.
    link->ok("AT+CMGR=4", "+CMGR: 2,,23\r\n" + submit);
    auto sms = modem.ReadSMS(4);
    ASSERT_TRUE(sms);
    EXPECT_EQ(sms->SMSType, mtSubmit);
    EXPECT_EQ(sms->Status, 3);
    EXPECT_EQ(sms->Index, 4);
    EXPECT_EQ(sms->Text, "hellohello");

    link->ok("AT+CMGR=5", "+CMGR: 3,,23\r\n" + deliver);
    // A DELIVER under status 3 gives null, as a mismatched entry is dropped from a listing.
    EXPECT_EQ(modem.ReadSMS(5), nullptr);
    link->ok("AT+CMGR=6");
    // An OK with no +CMGR line also gives null; a PDU cut short raises instead.
    EXPECT_EQ(modem.ReadSMS(6), nullptr);
    link->ok("AT+CMGR=7", "+CMGR: 0,,23\r\n0004");
    EXPECT_THROW(modem.ReadSMS(7), ConversionError);

    link->ok("AT+CMGD=4");
    modem.DeleteSMS(4);
    EXPECT_EQ(link->commands().back(), "AT+CMGD=4");
}

// Indications seen by the reading side are queued and run only when the owner drains them; handler
// exceptions are swallowed.
TEST_F(ModemSession, IndicationsAreQueuedToTheOwnerThread)
{
    openReady();
    std::vector<std::tuple<TBFSMSType, TBFSMSMemory, int>> news;
    std::vector<std::pair<std::string, TBFKey>> keys;
    modem.OnNew = [&](TBFGSMModemClient &, TBFSMSType t, TBFSMSMemory m, int i) {
        news.emplace_back(t, m, i);
    };
    modem.OnDown = [&](TBFGSMModemClient &, TBFKey k) { keys.emplace_back("down", k); };
    modem.OnUp = [&](TBFGSMModemClient &, TBFKey k) {
        keys.emplace_back("up", k);
        throw std::runtime_error("swallowed");
    };

    // The second +CMTI has no line end yet, so only the first is complete at the first drain; the
    // lone CR LF injected next completes it.
    link->inject("\r\n+CMTI: \"SM\",3\r\n\r\n+CMTI: \"ME\",4");
    EXPECT_TRUE(news.empty()) << "nothing runs before the owner drains the queue";
    EXPECT_EQ(modem.ProcessNotifications(), 1);
    link->inject("\r\n");
    link->inject(
        "\r\n+CDSI: \"SM\",9\r\n\r\n+CKEV: \"1\",1\r\n\r\n+CKEV: 1,0\r\n\r\n+CKEV: 1,2\r\n");
    // Five notices are drained, yet only two key handlers run: the key line with value 2 calls
    // neither OnDown nor OnUp.
    EXPECT_EQ(modem.ProcessNotifications(), 5);
    EXPECT_EQ(news,
        (std::vector<std::tuple<TBFSMSType, TBFSMSMemory, int>> {
            { mtDeliver, mmSIM, 3 }, { mtDeliver, mmDevice, 4 }, { mtDeliverReport, mmSIM, 9 } }));
    EXPECT_EQ(
        keys, (std::vector<std::pair<std::string, TBFKey>> { { "down", key1 }, { "up", key1 } }));

    // In the middle of a reply: cut out, and the reply is whole without it.
    news.clear();
    // The indication arrives inside the +CSCA reply; it is cut out and queued, and the returned
    // reply is whole without it.
    link->on("AT+CSCA?\r",
        { "AT+CSCA?\r\r\n+CSCA: \"+33", "\r\n+CMTI: \"SM\",", "12\r\n6950",
            "00660\",145\r\n\r\nOK\r\n" });
    EXPECT_EQ(modem.ExecuteCommand("AT+CSCA?"),
        "AT+CSCA?\r\r\n+CSCA: \"+33695000660\",145\r\n\r\nOK\r\n");
    modem.ProcessNotifications();
    EXPECT_EQ(news,
        (std::vector<std::tuple<TBFSMSType, TBFSMSMemory, int>> { { mtDeliver, mmSIM, 12 } }));
}

TEST_F(ModemSession, IndicationCompletedBetweenCommandsLeavesNothingToRead)
{
    openReady();
    // An indication split over two chunks while no command runs: once it is cut out, the next
    // command must wait for its own reply instead of finding an empty buffer.
    link->inject("\r\n+CMTI: \"ME\",5");
    link->inject("\r\n");
    EXPECT_EQ(modem.ProcessNotifications(), 1);
    link->on("AT+CSQ\r", {});
    // The reply only arrives after 50 ms, inside the 300 ms read time-out, so the command must
    // wait for it.
    std::thread modemSide([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        link->inject("AT+CSQ\r\r\n+CSQ: 21,99\r\n\r\nOK\r\n");
    });
    std::string reply;
    const std::string error = errorOf([&] { reply = modem.ExecuteCommand("AT+CSQ"); });
    modemSide.join();
    EXPECT_EQ(error, "no error");
    EXPECT_EQ(reply, "AT+CSQ\r\r\n+CSQ: 21,99\r\n\r\nOK\r\n");
    EXPECT_TRUE(modem.Active());
    EXPECT_EQ(disconnects, 0);
}

// A broken link only calls the wakeup from the reading side; Active stays true until the owner
// drains the queue, which closes the link and fires OnDisconnect.
TEST_F(ModemSession, BrokenLinkClosesOnTheOwnerThread)
{
    openReady();
    int wakeups = 0;
    modem.SetNotificationWakeup([&] { ++wakeups; });
    link->breakLink();
    EXPECT_EQ(wakeups, 1);
    EXPECT_TRUE(modem.Active());
    modem.ProcessNotifications();
    EXPECT_FALSE(modem.Active());
    EXPECT_EQ(disconnects, 1);

    // Reopened: a late notice of the old link does not close the new one.
    scriptOpen();
    modem.Open();
    EXPECT_TRUE(modem.Active());
    // The break notice belongs to the old link, so the drain after reopening does nothing and the
    // new link stays open.
    EXPECT_EQ(modem.ProcessNotifications(), 0);
    EXPECT_EQ(link->openCount(), 2);
}

// Reading from a broken link raises ConnectionAborted with the device error text instead of a
// time-out, closes the link once, and the queued break notice does not close it again.
TEST_F(ModemSession, ReadOnABrokenLinkRaises10053WithTheDeviceError)
{
    openReady();
    link->breakLink();
    link->ok("AT");
    try {
        modem.ExecuteCommand("AT");
        FAIL();
    } catch (const OsError &e) {
        EXPECT_EQ(e.code(), OsError::ConnectionAborted);
        const std::string text = e.what();
        EXPECT_NE(text.find("Input/output error (code 5)"), std::string::npos) << text;
        EXPECT_EQ(text.find("time-out"), std::string::npos) << "a broken link is no silent modem";
    }
    EXPECT_FALSE(modem.Active());
    EXPECT_EQ(disconnects, 1);
    modem.ProcessNotifications();
    EXPECT_EQ(disconnects, 1);
}

// Data notices coalesce: chunks that arrive before a drain give one OnData call, and none when no
// listener is set at drain time.
TEST_F(ModemSession, DataNoticeIsDispatchedOnlyToAListenerOfTheOwnerThread)
{
    openReady();
    int dataEvents = 0;
    // Nobody listens: nothing is dispatched.
    link->inject("partial");
    EXPECT_EQ(modem.ProcessNotifications(), 0);

    // Several chunks before a drain give one notice; a listener set after they arrived hears it.
    link->inject(" more");
    link->inject(" and more");
    modem.OnData = [&](TBFATCommandsClient &) { ++dataEvents; };
    EXPECT_EQ(modem.ProcessNotifications(), 1);
    EXPECT_EQ(dataEvents, 1);
    link->inject("!");
    EXPECT_EQ(modem.ProcessNotifications(), 1);
    EXPECT_EQ(dataEvents, 2);

    // Assigning the listener while the reading side delivers: no race (checked under the thread
    // sanitizer), and every burst is heard once it is drained.
    std::atomic<bool> stop { false };
    // The reading side injects without pause while the owner swaps the listener and drains, to
    // show assignment and delivery do not race.
    std::thread reader([&] {
        while (!stop)
            link->inject("x");
    });
    for (int i = 0; i < 200; ++i) {
        // Odd turns assign an empty handler, so some drains find no listener.
        modem.OnData = i % 2 ? TBFATCommandsClient::TBFNotifyEvent {}
                             : [&](TBFATCommandsClient &) { ++dataEvents; };
        modem.ProcessNotifications();
    }
    stop = true;
    reader.join();
    // After the stress loop, one fresh chunk must give exactly one call.
    modem.OnData = [&](TBFATCommandsClient &) { ++dataEvents; };
    const int before = dataEvents;
    link->inject("y");
    modem.ProcessNotifications();
    EXPECT_EQ(dataEvents, before + 1);
}

// 5000 chunks of 255 characters with no final result: the client stops reading, raises
// ConnectionAborted and closes the link instead of growing the reply without end.
TEST_F(ModemSession, EndlessReplyIsCutOff)
{
    openReady();
    std::vector<std::string> flood(5000, std::string(255, 'g'));
    link->on("AT+CSCA?\r", flood);
    try {
        modem.GetServiceCenter();
        FAIL();
    } catch (const OsError &e) {
        EXPECT_EQ(e.code(), OsError::ConnectionAborted);
    }
    EXPECT_FALSE(modem.Active());
    EXPECT_EQ(disconnects, 1);
}

namespace {

// The same part as another sender ("2" instead of "1").
std::string fromSenderTwo(std::string pdu)
{
    // Replaces the first occurrence of the sender address written by deliverPart, so the part
    // differs only in its sender.
    pdu.replace(pdu.find("0181F1"), 6, "0181F2");
    return pdu;
}

} // namespace

// Parts merge only when sender, reference and part count all match; a repeated part number and a
// number above the count stay separate.
TEST_F(ModemSession, ListMergesOnlyPartsOfTheSameMessage)
{
    openReady();
    // Two people who happen to use reference 77, a set of another size, and a part sent twice.
    const std::string body = cmgl(1, 0, deliverPart(77, 2, 1, "mine 1 "))
        + cmgl(2, 0, fromSenderTwo(deliverPart(77, 2, 2, "theirs 2")))
        + cmgl(3, 0, deliverPart(77, 3, 2, "other set 2"))
        + cmgl(4, 0, deliverPart(77, 2, 2, "mine 2")) + cmgl(5, 0, deliverPart(77, 2, 2, "mine 2"))
        + cmgl(6, 0, deliverPart(77, 2, 3, "out of range"));
    link->on("AT+CMGL=0\r", { "AT+CMGL=0\r\r\n", body, "\r\nOK\r\n" });
    const auto list = modem.ListSMS(1, true);
    ASSERT_TRUE(list);
    // Entries 2, 3, 5 and 6 stand alone beside the merged one, five in all.
    ASSERT_EQ(list->Count(), 5);
    const TBFSMS &mine = list->Items(0);
    EXPECT_EQ(mine.Index, 1);
    ASSERT_EQ(mine.Parts.Count(), 1);
    // Entry 4 joins entry 1, and entry 5, the same part a second time, does not.
    EXPECT_EQ(mine.Parts.Items(0).Text, "mine 2");
    EXPECT_EQ(mine.Parts.Items(0).Index, 4);
    std::vector<int> alone;
    for (int i = 1; i < list->Count(); ++i)
        alone.push_back(list->Items(i).Index);
    EXPECT_EQ(alone, (std::vector<int> { 2, 3, 5, 6 }));
}

// ListAll keeps one record per entry with its index, status, PDU and any decode error, through the
// layout quirks of the reply.
TEST_F(ModemSession, ListAllKeepsEveryEntryOfDevicesThatDifferInShape)
{
    openReady();
    const std::string single = "00040B913316325476F800009910203040500007C2B75BFDAECB01";
    const std::string report = "00062A0B913316325476F8905070410300809070504103008000";
    // No echo, an empty <alpha> in quotes, a blank line before a PDU, signal news between two
    // entries, and an entry that is not a PDU at all.
    link->on("AT+CMGL=4\r",
        { "\r\n+CMGL: 1,1,\"\",23\r\n\r\n" + single + "\r\n^RSSI:17\r\n+CMGL: 2,0,,25\r\n" + report
            + "\r\n+CMGL: 3,0,,2\r\n0004ZZ\r\n\r\nOK\r\n" });
    const auto listed = modem.ListAll();
    ASSERT_EQ(listed.size(), 3u);
    ASSERT_TRUE(listed[0].sms);
    EXPECT_EQ(listed[0].sms->Text, "Bonjour");
    EXPECT_EQ(listed[0].status, 1);
    ASSERT_TRUE(listed[1].sms);
    EXPECT_EQ(listed[1].sms->SMSType, mtDeliverReport);
    EXPECT_EQ(listed[1].sms->ReportStatus, 0);
    EXPECT_EQ(listed[2].sms, nullptr);
    EXPECT_EQ(listed[2].index, 3);
    EXPECT_EQ(listed[2].pdu, "0004ZZ");
    // The entry that is not a PDU stays in the list without a message but with an error text.
    EXPECT_FALSE(listed[2].error.empty());
    EXPECT_FALSE(modem.TextModeListing());
}

// When the PDU listing is refused, ListAll lists in text mode, returns to PDU mode, then reads
// each index in PDU mode.
TEST_F(ModemSession, ListAllGoesThroughTextModeWhereThePduListingIsRefused)
{
    openReady();
    const std::string single = "00040B913316325476F800009910203040500007C2B75BFDAECB01";
    link->error("AT+CMGL=4", "+CMS ERROR: 303");
    link->ok("AT+CMGF=1");
    // The second entry's text line starts with ERROR, yet the listing continues, since it is not a
    // final result.
    link->ok("AT+CMGL=\"ALL\"",
        "+CMGL: 3,\"REC UNREAD\",\"+33612345678\",,\"99/01/02,03:04:05+00\"\r\nBonjour\r\n"
        "+CMGL: 5,\"REC READ\",\"+33612345678\",,\"99/01/02,03:04:05+00\"\r\nERROR in the "
        "text is only text");
    link->ok("AT+CMGF=0");
    link->ok("AT+CMGR=3", "+CMGR: 0,,23\r\n" + single);
    // A failed read keeps the entry, with the device error in its error text.
    link->error("AT+CMGR=5", "+CMS ERROR: 321");
    auto listed = modem.ListAll();
    ASSERT_EQ(listed.size(), 2u);
    ASSERT_TRUE(listed[0].sms);
    EXPECT_EQ(listed[0].sms->Text, "Bonjour");
    EXPECT_EQ(listed[0].sms->Index, 3);
    EXPECT_EQ(listed[1].sms, nullptr);
    EXPECT_NE(listed[1].error.find("321"), std::string::npos) << listed[1].error;
    // The fallback is remembered: the next ListAll starts with AT+CMGF=1 and issues no AT+CMGL=4.
    EXPECT_TRUE(modem.TextModeListing());
    // Later listings go to text mode at once.
    link->ok("AT+CMGF=1").ok("AT+CMGL=\"ALL\"").ok("AT+CMGF=0");
    EXPECT_TRUE(modem.ListAll().empty());
    EXPECT_EQ(link->pendingSteps(), 0u);
}

TEST_F(ModemSession, ReadSmsWithoutEchoAndWithAnEmptyAlphaField)
{
    openReady();
    const std::string single = "00040B913316325476F800009910203040500007C2B75BFDAECB01";
    // No echo and an empty alpha field in quotes, with a blank line before the PDU, still give the
    // message.
    link->on("AT+CMGR=3\r", { "\r\n+CMGR: 1,\"\",23\r\n\r\n" + single + "\r\n\r\nOK\r\n" });
    const auto sms = modem.ReadSMS(3);
    ASSERT_TRUE(sms);
    EXPECT_EQ(sms->Text, "Bonjour");
}

// A refused PIN is recorded and not retried on the next Open, a new PIN is tried once, and a
// charset the modem refuses falls back to the one it reports.
TEST_F(ModemSession, PinEnteredOnceAndCharsetOfAUcs2Modem)
{
    modem.SetPIN("1234");
    modem.SetCharset("GSM");
    auto scriptRest = [&] {
        link->ok("AT+CFUN=1").ok("AT+CMGF=0").ok("AT+CNMI=?", "+CNMI: (0),(0),(0),(0),(0)");
    };
    link->ok("ATZ").ok("ATE1").ok("ATQ0").ok("ATV1");
    // The PIN is sent only after AT+CPIN? reports that the SIM waits for one.
    link->ok("AT+CPIN?", "+CPIN: SIM PIN").error("AT+CPIN=\"1234\"", "+CME ERROR: 16");
    link->ok("AT+CSCS=\"GSM\"");
    scriptRest();
    modem.Open();
    EXPECT_EQ(modem.PinState(), TBFGSMModemClient::PinOutcome::Refused);
    EXPECT_EQ(modem.Charset(), "GSM");
    EXPECT_EQ(link->pendingSteps(), 0u);
    // The error file of the refused PIN does not hold the PIN.
    EXPECT_NE(logText().find("+CME ERROR: 16"), std::string::npos) << logText();
    // The log keeps the device error but not the PIN.
    EXPECT_EQ(logText().find("1234"), std::string::npos) << logText();
    modem.Close();

    // Opened again: the SIM still waits, the refused PIN is not tried a second time; this
    // modem stays in UCS2.
    link->ok("ATZ").ok("ATE1").ok("ATQ0").ok("ATV1").ok("AT+CPIN?", "+CPIN: SIM PIN");
    // AT+CSCS="GSM" is refused, so the client asks AT+CSCS? and adopts UCS2.
    link->error("AT+CSCS=\"GSM\"", "+CME ERROR: 4").ok("AT+CSCS?", "+CSCS: \"UCS2\"");
    scriptRest();
    modem.Open();
    EXPECT_EQ(modem.PinState(), TBFGSMModemClient::PinOutcome::Refused);
    EXPECT_EQ(modem.Charset(), "UCS2");
    EXPECT_EQ(link->pendingSteps(), 0u);

    // The service centre comes and goes as UCS2 hexadecimal.
    link->ok("AT+CSCA?", "+CSCA: \"002B00320031003600390038003000300030003000300030\",145");
    EXPECT_EQ(modem.GetServiceCenter(), "+21698000000");
    link->ok("AT+CSCA=\"002B0031\", 145");
    modem.SetServiceCenter("+1");
    EXPECT_EQ(link->pendingSteps(), 0u);
    modem.Close();

    // Another PIN is tried, once.
    modem.SetPIN("4321");
    link->ok("ATZ").ok("ATE1").ok("ATQ0").ok("ATV1").ok("AT+CPIN?", "+CPIN: SIM PIN");
    link->ok("AT+CPIN=\"4321\"").ok("AT+CSCS=\"GSM\"");
    scriptRest();
    modem.Open();
    EXPECT_EQ(modem.PinState(), TBFGSMModemClient::PinOutcome::Entered);
    EXPECT_EQ(link->pendingSteps(), 0u);
}
