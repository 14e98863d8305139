/*
 * Tests ServiceLogFile's line format and parser, its folding of multi-line text, and how it
 * handles the file on disk. A line is "[time]level>message" ended by CR LF, with each ">" in the
 * level doubled, so the first single ">" ends the level. Each entry is appended to the file as it
 * stands on disk, load counts the entries already there, and rotate moves the file to numbered
 * copies. A write failure goes to onWriteError once until a write succeeds again. count is what
 * load found plus entries written since, and rotate sets it back to zero.
 */
#include "gateway_core/ServiceLogFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads in binary so that CR LF endings are compared exactly as written.
std::string readAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Counts occurrences that do not overlap; used to count lines by their CR LF endings.
int countOf(const std::string &text, const std::string &needle)
{
    int n = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos;
         at = text.find(needle, at + needle.size()))
        ++n;
    return n;
}

// Truncates, so the file holds only the given text afterwards.
void writeAll(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

class ServiceLogFileTest : public ::testing::Test
{
protected:
    // The folder name carries the process id and the test name so tests never share files;
    // anything left from an earlier run is removed first.
    void SetUp() override
    {
        m_dir = fs::path(QUORVEL_TEST_TMP)
            / ("log-" + std::to_string(getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_path = (m_dir / "ServiceLogFile.log").string();
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path m_dir;
    std::string m_path;
};

} // namespace

TEST(ServiceLogFileFormat, LinesAndTheirReadingBack)
{
    struct Case
    {
        ServiceLogFile::Entry entry;
        std::string line;
    };
    // Each case must format to its line and parse back to the same three fields. In the dated case
    // the bracket holds date and time and the level word is the time again, which is the shape
    // addDated produces below.
    const Case cases[] = {
        { { "14:05:09", "INFO", " Loading configuration" },
            "[14:05:09]INFO> Loading configuration\r\n" },
        // ">" is doubled inside the level word only; the message keeps it single.
        { { "14:05:09", "A>B", "x -> y" }, "[14:05:09]A>>B>x -> y\r\n" },
        { { "14:05:09", ">>", "x>" }, "[14:05:09]>>>>>x>\r\n" },
        { { "13/12/2026 00:40:01", "00:40:01", "DELETE FROM outbox WHERE msg_id = 4" },
            "[13/12/2026 00:40:01]00:40:01>DELETE FROM outbox WHERE msg_id = 4\r\n" },
        { { "00:00:00", "DEBUG", "" }, "[00:00:00]DEBUG>\r\n" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ServiceLogFile::formatLine(c.entry), c.line);
        std::optional<ServiceLogFile::Entry> back = ServiceLogFile::parseLine(c.line);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->time, c.entry.time);
        EXPECT_EQ(back->level, c.entry.level);
        EXPECT_EQ(back->message, c.entry.message);
    }
    // Rejected lines have no "[" followed later by "]": empty, no brackets, "[" never closed, and
    // "]" before "[".
    for (const char *dropped :
        { "", "no brackets at all", "[unclosed INFO>x", "]13:00:00[INFO>x" }) {
        SCOPED_TRACE(dropped);
        EXPECT_FALSE(ServiceLogFile::parseLine(dropped));
    }
    // Text before "[" is not part of the entry; a line without a single ">" is all level word.
    auto e = ServiceLogFile::parseLine("junk[1]LEVEL");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->time, "1");
    EXPECT_EQ(e->level, "LEVEL");
    EXPECT_EQ(e->message, "");
}

TEST(ServiceLogFileFormat, ReasonsOnOneLine)
{
    // oneLine turns each run of CR and LF, together with a blank just before it, into one space
    // and drops breaks at either end: "a\n\n\nb" gives "a b".
    const std::pair<const char *, const char *> cases[] = {
        { "System error. Code: 2.\r\nCannot open COM7", "System error. Code: 2. Cannot open COM7" },
        { "a\n\n\nb", "a b" },
        { "ends with a break\r\n", "ends with a break" },
        { "\r\nstarts with one", "starts with one" },
        { "blank before \nbreak", "blank before break" },
        { "plain", "plain" },
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(ServiceLogFile::oneLine(in), out) << in;
}

TEST_F(ServiceLogFileTest, EachEntryIsAppended)
{
    ServiceLogFile log(m_path);
    log.load();
    EXPECT_EQ(log.count(), 0u);
    log.info(" Loading configuration");
    log.debug("Message Found : a>b -> +33612345678");
    log.addDated("INSERT INTO messages SELECT * FROM outbox WHERE msg_id = 7");
    const std::string text = readAll(m_path);
    // The pattern pins the shape of the timestamps but not their values; in the dated line, \1
    // requires the level word to equal the time inside the date bracket.
    const std::regex shape(
        "\\[\\d\\d:\\d\\d:\\d\\d\\]INFO> Loading configuration\r\n"
        "\\[\\d\\d:\\d\\d:\\d\\d\\]DEBUG>Message Found : a>b -> \\+33612345678\r\n"
        "\\[\\d\\d/\\d\\d/\\d{4} (\\d\\d:\\d\\d:\\d\\d)\\]\\1>INSERT INTO messages SELECT \\* FROM "
        "outbox WHERE msg_id = 7\r\n");
    EXPECT_TRUE(std::regex_match(text, shape)) << text;
    EXPECT_EQ(fs::status(m_path).permissions() & fs::perms::all,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // The file is not rewritten from memory: what another writer added stays, and the next
    // entry goes after it.
    writeAll(m_path, text + "a line someone else wrote\r\n");
    log.error("Database query error");
    const std::string after = readAll(m_path);
    // rfind with start 0 returning 0 means the file begins with that text.
    EXPECT_EQ(after.rfind(text + "a line someone else wrote\r\n", 0), 0u) << after;
    EXPECT_NE(after.find("]ERROR>Database query error\r\n"), std::string::npos);
    // Four: three entries written earlier plus the error; the other writer's line is not counted.
    EXPECT_EQ(log.count(), 4u);
}

TEST_F(ServiceLogFileTest, ExistingEntriesAreCountedAndKept)
{
    const std::string before
        = "[10:00:00]INFO> Service started\r\n"
          "a line the log did not write\r\n"
          "[10:00:01]WEIRD>>LEVEL>message with > inside\r\n"
          "\r\n"
          "[12/12/2026 10:00:02]10:00:02>DELETE FROM outbox WHERE msg_id = 3\n";
    writeAll(m_path, before);
    ServiceLogFile log(m_path);
    log.load();
    // Three entries, from the first, third and fifth lines; the bracketless line and the empty
    // line do not count, and the last line is still read with only an LF ending.
    EXPECT_EQ(log.count(), 3u);
    log.service("Service is being autostopped");
    EXPECT_EQ(log.count(), 4u);
    const std::string text = readAll(m_path);
    // load rewrites nothing: the file still begins with its old text, odd lines included.
    EXPECT_EQ(text.rfind(before, 0), 0u) << text;
    EXPECT_NE(text.find("]SERVICE>Service is being autostopped\r\n"), std::string::npos);
}

TEST_F(ServiceLogFileTest, RotationKeepsFiveFormerFiles)
{
    ServiceLogFile log(m_path);
    // Seven full files: the two oldest are gone, the current one starts empty.
    for (int round = 1; round <= 7; ++round) {
        for (int i = 0; i < 3; ++i)
            log.debug("round " + std::to_string(round) + " entry " + std::to_string(i));
        EXPECT_EQ(log.count(), 3u);
        log.rotate();
        EXPECT_EQ(log.count(), 0u);
    }
    // After rotate the current file exists and is empty.
    EXPECT_EQ(fs::file_size(m_path), 0u);
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const std::string aside = readAll(m_path + "." + std::to_string(n));
        // .1 is the newest: round 7.
        EXPECT_NE(aside.find("round " + std::to_string(8 - n) + " entry 2\r\n"), std::string::npos)
            << aside;
        EXPECT_EQ(countOf(aside, "\r\n"), 3);
    }
    EXPECT_FALSE(fs::exists(m_path + ".6"));
    log.info("first again");
    EXPECT_EQ(log.count(), 1u);
    EXPECT_NE(readAll(m_path).find("INFO>first again\r\n"), std::string::npos);

    // Read back at start: the count is the current file's.
    ServiceLogFile again(m_path);
    again.load();
    EXPECT_EQ(again.count(), 1u);
}

TEST_F(ServiceLogFileTest, AnUnwritableFileIsReportedOnceAndLoggingGoesOn)
{
    ServiceLogFile log(m_path);
    std::vector<std::string> reports;
    log.onWriteError = [&](const std::string &why) { reports.push_back(why); };
    // One write first so that the file exists and can be renamed aside.
    log.info("before");
    // A folder where the file should be: every write fails.
    fs::rename(m_path, m_path + ".kept");
    fs::create_directories(m_path);
    // Five failing writes neither throw nor raise count, and only the first one is reported.
    for (int i = 0; i < 5; ++i)
        EXPECT_NO_THROW(log.info("lost " + std::to_string(i)));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(m_path), std::string::npos) << reports[0];
    EXPECT_TRUE(log.failing());
    EXPECT_EQ(log.count(), 1u);

    // Writable again: entries go on, and a later failure is reported again.
    fs::remove(m_path);
    // The first write that succeeds clears failing; the next failure is then reported as a new
    // one, making two reports.
    log.info("after");
    EXPECT_FALSE(log.failing());
    EXPECT_NE(readAll(m_path).find("INFO>after\r\n"), std::string::npos);
    fs::remove(m_path);
    fs::create_directories(m_path);
    log.info("lost again");
    EXPECT_EQ(reports.size(), 2u);
}
