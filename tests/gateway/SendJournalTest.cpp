#include "gateway_core/SendJournal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string readAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class SendJournalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::path(QUORVEL_TEST_TMP)
            / ("journal-" + std::to_string(getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_path = (m_dir / "SendJournal.txt").string();
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path m_dir;
    std::string m_path;
};

using Outcome = SendJournal::Entry::Outcome;

} // namespace

// What one run leaves open, the next reads back: intents alone, sent and failed outcomes; what
// the database took is gone.
TEST_F(SendJournalTest, OpenEntriesSurviveAReopen)
{
    {
        SendJournal j(m_path);
        ASSERT_TRUE(j.open()) << j.error();
        ASSERT_TRUE(j.intent("1", "+216 98 000 001", "first"));
        ASSERT_TRUE(j.sent("1", 17));
        ASSERT_TRUE(j.intent("2", "+21698000002", "second"));
        ASSERT_TRUE(j.sent("2", 18));
        ASSERT_TRUE(j.done("2"));
        ASSERT_TRUE(j.intent("3", "+21698000003\nX", "third"));
        ASSERT_TRUE(j.intent("4", "+21698000004", "fourth"));
        ASSERT_TRUE(j.failed("4", 12));
    }
    SendJournal j(m_path);
    ASSERT_TRUE(j.open()) << j.error();
    const auto open = j.openEntries();
    ASSERT_EQ(open.size(), 3u);
    EXPECT_EQ(open[0].id, "1");
    EXPECT_EQ(open[0].number, "+216 98 000 001");
    EXPECT_EQ(open[0].outcome, Outcome::Sent);
    EXPECT_EQ(open[0].value, 17);
    EXPECT_EQ(open[0].textHash, SendJournal::hashText("first"));
    EXPECT_EQ(open[1].id, "3");
    EXPECT_EQ(open[1].number, "+21698000003 X"); // one line per event
    EXPECT_EQ(open[1].outcome, Outcome::None);
    EXPECT_EQ(open[2].id, "4");
    EXPECT_EQ(open[2].outcome, Outcome::Failed);
    EXPECT_EQ(open[2].value, 12);
    EXPECT_NE(SendJournal::hashText("first"), SendJournal::hashText("firsu"));

    // Once nothing is open the file is empty.
    for (const char *id : { "1", "3", "4" })
        ASSERT_TRUE(j.done(id));
    EXPECT_EQ(readAll(m_path), "");
    EXPECT_EQ(fs::status(m_path).permissions() & fs::perms::all,
        fs::perms::owner_read | fs::perms::owner_write);
}

// A kill in the middle of a line leaves it cut: that line is not taken, the ones before are.
TEST_F(SendJournalTest, ACutLastLineIsNotTaken)
{
    {
        std::ofstream out(m_path, std::ios::binary);
        out << "I 5 1f +21698000005\nS 5 4\nI 6 2e +2169800";
    }
    SendJournal j(m_path);
    ASSERT_TRUE(j.open()) << j.error();
    const auto open = j.openEntries();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].id, "5");
    EXPECT_EQ(open[0].outcome, Outcome::Sent);
    EXPECT_EQ(open[0].value, 4);
    // The file was rewritten whole: the cut line is gone for good.
    EXPECT_EQ(readAll(m_path), "I 5 1f +21698000005\nS 5 4\n");
}

TEST_F(SendJournalTest, AJournalThatCannotBeWrittenSaysWhy)
{
    fs::create_directories(m_path);
    SendJournal j(m_path);
    EXPECT_FALSE(j.open());
    EXPECT_NE(j.error().find(m_path), std::string::npos) << j.error();
    EXPECT_FALSE(j.intent("1", "+21698000001", "x"));
}
