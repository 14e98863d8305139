// The modem client end to end: TBFGSMModemClient over the termios link to the modem simulator
// on its pseudo-terminal.

#include "modem/TBFGSMModemClient.h"

#include "SimHarness.h"

#include "modem/ModemError.h"
#include "modem/OsError.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace modem;
using modemsim::Json;
using namespace std::chrono_literals;

namespace {

// Generous: the machine may be busy; a passing run never waits this long.
constexpr auto kPatience = 20s;

// Each test starts its own simulator process in a fresh directory and points the client at the
// ports folder there, so tests share no files or port.
class ModemClientSim : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The counter makes every simulator directory name unique within the run.
        m_sim = std::make_unique<SimProcess>("client" + std::to_string(++s_count));
        // The flag makes the simulator send status reports 50 ms after a send.
        ASSERT_TRUE(m_sim->start({ "--report-delay-ms", "50" })) << m_sim->error();
        modem.SetTransport(atCOM);
        modem.SetPortsFolder(m_sim->dir() + "/ports");
        modem.SetCOMPort(7);
        // The read timeout is kPatience in milliseconds, 20000.
        modem.SetReadTimeOut(static_cast<int>(std::chrono::milliseconds(kPatience).count()));
        modem.SetErrorLogPath(m_sim->dir() + "/log.txt");
        // The callback only appends; announcements appear while ProcessNotifications runs, which
        // waitForAnnouncements keeps calling.
        modem.OnNew = [this](TBFGSMModemClient &, TBFSMSType type, TBFSMSMemory memory, int index) {
            announced.push_back({ type, memory, index });
        };
    }

    // Drains the notification queue until count announcements came.
    bool waitForAnnouncements(std::size_t count)
    {
        // Polls every 10 ms until enough announcements arrive or the deadline passes, returning
        // false instead of hanging.
        const auto end = std::chrono::steady_clock::now() + kPatience;
        while (announced.size() < count && std::chrono::steady_clock::now() < end) {
            modem.ProcessNotifications();
            std::this_thread::sleep_for(10ms);
        }
        return announced.size() >= count;
    }

    struct Announcement
    {
        TBFSMSType type;
        TBFSMSMemory memory;
        int index;
    };

    static inline int s_count = 0;
    std::unique_ptr<SimProcess> m_sim;
    TBFGSMModemClient modem;
    std::vector<Announcement> announced;
};

} // namespace

TEST_F(ModemClientSim, OpensLikeTheGatewayAndSendsLongMessages)
{
    modem.SetEncoding(se7Bit);
    modem.Open();
    ASSERT_TRUE(modem.SMSSupported());
    modem.SetServiceCenter("+21698000000");
    // Storage slots 2 and 0 are set to the device, which is why the announcements below report
    // mmDevice.
    modem.SetMemory(2, mmDevice);
    modem.SetMemory(0, mmDevice);
    EXPECT_EQ(modem.GetServiceCenter(), "+21698000000");
    EXPECT_EQ(modem.GetMemory(2), mmDevice);

    const std::string text = "Réunion {lundi} à 10h — 5€ par personne. " + std::string(300, 'x');
    std::vector<std::pair<int, int>> progress;
    modem.OnProgress
        = [&](TBFGSMModemClient &, int i, int total) { progress.emplace_back(i, total); };
    // The returned reference matches the one the simulator recorded for the last part.
    const std::uint8_t reference
        = modem.SendSMS(modem.GetServiceCenter(), "+21698123456", text, false, true);
    // The prefix is 41 characters plus 3 extra septets for the braces and the euro sign, so 344
    // septets in all, more than two 153-septet parts hold.
    const int parts = SMSPartCount(text, se7Bit);
    ASSERT_EQ(parts, 3);
    // The progress callback runs once per part.
    ASSERT_EQ(progress.size(), 3u);

    // The simulator records one entry per submitted part.
    const std::vector<Json> record = m_sim->record();
    ASSERT_EQ(record.size(), 3u);
    std::string joined;
    for (int i = 0; i < parts; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(record[i]["accepted"].toBool());
        EXPECT_EQ(record[i]["destination"].toString(), "+21698123456");
        EXPECT_EQ(record[i]["concat"]["count"].toInt(), parts);
        EXPECT_EQ(record[i]["concat"]["number"].toInt(), i + 1);
        // A status report is asked for on the last part only.
        EXPECT_EQ(record[i]["status_report"].toBool(), i == parts - 1);
        joined += record[i]["text"].toString();
    }
    // "—" has no 7-bit form and goes as a hyphen; the euro sign and the braces are escapes.
    EXPECT_EQ(joined, "Réunion {lundi} à 10h - 5€ par personne. " + std::string(300, 'x'));
    EXPECT_EQ(reference, record[2]["reference"].toInt());

    // The one status report, on the last part, is announced and read back.
    ASSERT_TRUE(waitForAnnouncements(1));
    EXPECT_EQ(announced[0].type, mtDeliverReport);
    EXPECT_EQ(announced[0].memory, mmDevice);
    const auto report = modem.ReadSMS(announced[0].index);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->SMSType, mtDeliverReport);
    EXPECT_EQ(report->Reference, reference);
    EXPECT_EQ(report->Number, "+21698123456");
    modem.Close();
}

TEST_F(ModemClientSim, ReceivesListsMergesReadsAndDeletes)
{
    modem.Open();
    ASSERT_TRUE(modem.SMSSupported());
    modem.SetMemory(2, mmDevice);
    modem.SetMemory(0, mmDevice);
    std::string text;
    for (int i = 0; i < 25; ++i)
        text += "partie " + std::to_string(i) + " é ";
    // The three parts reach the modem in the order 2, 1, 3 under reference 200; with the UCS2
    // message that makes four announcements.
    Json answer = m_sim->control(R"({"cmd":"receive","from":"+21698123456","text":")" + text
        + R"(","parts":3,"order":[2,1,3],"reference":200})");
    ASSERT_TRUE(answer["ok"].toBool()) << answer.dump();
    ASSERT_TRUE(
        m_sim
            ->control(
                R"({"cmd":"receive","from":"Quorvel","text":"Привет","encoding":"ucs2"})")["ok"]
            .toBool());
    ASSERT_TRUE(waitForAnnouncements(4));
    for (const Announcement &a : announced) {
        EXPECT_EQ(a.type, mtDeliver);
        EXPECT_EQ(a.memory, mmDevice);
    }

    const auto list = modem.ListSMS(1, true);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->Count(), 2);
    const TBFSMS &first = list->Items(0);
    EXPECT_EQ(first.PartNumber, 1);
    EXPECT_EQ(first.PartReference, 200);
    // The first item is part 1 with the other two parts attached, though they arrived out of
    // order.
    ASSERT_EQ(first.Parts.Count(), 2);
    std::string joined = first.Text;
    for (const auto &part : first.Parts)
        joined += part->Text; // listed as 2 then 3
    EXPECT_EQ(joined, text);
    EXPECT_EQ(first.Number, "+21698123456");
    EXPECT_EQ(list->Items(1).Number, "Quorvel");
    EXPECT_EQ(list->Items(1).Text, "Привет");
    EXPECT_EQ(list->Items(1).Encoding, seUnicode);

    // Listed unread messages are read now: nothing unread is left.
    EXPECT_EQ(modem.ListSMS(1, true)->Count(), 0);
    const int index = list->Items(1).Index;
    const auto one = modem.ReadSMS(index);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->Status, 2);
    EXPECT_EQ(one->Text, "Привет");
    modem.DeleteSMS(index);
    // Reading a deleted index must throw; the message carries the modem's +CMS ERROR 321 line.
    try {
        modem.ReadSMS(index);
        ADD_FAILURE() << "a deleted index was read";
    } catch (const ModemError &e) {
        EXPECT_EQ(std::string(e.what()), "Error executing AT command.\n\r\n\r+CMS ERROR: 321");
    }
    // The three parts left after the delete are listed as three separate items here.
    EXPECT_EQ(modem.ListSMS(5, false)->Count(), 3);
}

TEST_F(ModemClientSim, SimulatorGoneClosesTheLink)
{
    int disconnects = 0;
    // The callback counts disconnects so the test can check the link was closed exactly once.
    modem.OnDisconnect = [&](TBFATCommandsClient &) { ++disconnects; };
    modem.Open();
    ASSERT_TRUE(modem.Active());
    m_sim->stop();
    const auto end = std::chrono::steady_clock::now() + kPatience;
    // The loss is noticed while notifications are processed, so the test keeps calling
    // ProcessNotifications until the client goes inactive or the deadline passes.
    while (modem.Active() && std::chrono::steady_clock::now() < end) {
        modem.ProcessNotifications();
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_FALSE(modem.Active());
    EXPECT_EQ(disconnects, 1);
    // The lambda returns the error text, or an empty string when nothing is thrown, which would
    // fail the comparison.
    EXPECT_EQ(std::string("Client not connected."), [&] {
        try {
            modem.GetServiceCenter();
        } catch (const ModemError &e) {
            return std::string(e.what());
        }
        return std::string();
    }());
}
