#include "ServiceLogFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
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

void writeAll(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

class ServiceLogFileTest : public ::testing::Test
{
protected:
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

TEST_F(ServiceLogFileTest, EveryEntryRewritesTheFileFromMemory)
{
    ServiceLogFile log(m_path);
    log.load();
    EXPECT_EQ(log.count(), 0u);
    log.info(" Loading configuration");
    log.debug("Message Found : a>b -> +33612345678");
    log.addDated("INSERT INTO messages SELECT * FROM outbox WHERE msg_id = 7");
    const std::string text = readAll(m_path);
    const std::regex shape(
        "\\[\\d\\d:\\d\\d:\\d\\d\\]INFO> Loading configuration\r\n"
        "\\[\\d\\d:\\d\\d:\\d\\d\\]DEBUG>Message Found : a>b -> \\+33612345678\r\n"
        "\\[\\d\\d/\\d\\d/\\d{4} (\\d\\d:\\d\\d:\\d\\d)\\]\\1>INSERT INTO messages SELECT \\* FROM "
        "outbox WHERE msg_id = 7\r\n");
    EXPECT_TRUE(std::regex_match(text, shape)) << text;

    // Something written into the file behind the log's back is gone after the next entry.
    writeAll(m_path, text + "garbage appended by someone else\n" + std::string(5000, 'x'));
    log.error("Database query error");
    const std::string after = readAll(m_path);
    EXPECT_EQ(after.find("garbage"), std::string::npos);
    EXPECT_EQ(log.count(), 4u);
    EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), 4);
}

TEST_F(ServiceLogFileTest, ExistingEntriesAreReadBackAndKept)
{
    writeAll(m_path,
        "[10:00:00]INFO> Service started\r\n"
        "a line the log did not write\r\n"
        "[10:00:01]WEIRD>>LEVEL>message with > inside\r\n"
        "\r\n"
        "[12/12/2026 10:00:02]10:00:02>DELETE FROM outbox WHERE msg_id = 3\n");
    ServiceLogFile log(m_path);
    log.load();
    EXPECT_EQ(log.count(), 3u);
    log.service("Service is being autostopped");
    const std::string text = readAll(m_path);
    EXPECT_EQ(text.rfind("[10:00:00]INFO> Service started\r\n"
                         "[10:00:01]WEIRD>>LEVEL>message with > inside\r\n"
                         "[12/12/2026 10:00:02]10:00:02>DELETE FROM outbox WHERE msg_id = 3\r\n",
                  0),
        0u)
        << text;
    EXPECT_NE(text.find("]SERVICE>Service is being autostopped\r\n"), std::string::npos);
    EXPECT_EQ(text.find("did not write"), std::string::npos);
}

TEST_F(ServiceLogFileTest, ClearLeavesAnEmptyFile)
{
    ServiceLogFile log(m_path);
    for (int i = 0; i < 2001; ++i)
        log.debug("entry " + std::to_string(i));
    EXPECT_EQ(log.count(), 2001u);
    log.clear();
    EXPECT_EQ(log.count(), 0u);
    EXPECT_EQ(fs::file_size(m_path), 0u);
    log.info("first again");
    EXPECT_EQ(log.count(), 1u);
    EXPECT_NE(readAll(m_path).find("INFO>first again\r\n"), std::string::npos);
}

TEST_F(ServiceLogFileTest, AnUnwritableFileRaises)
{
    ServiceLogFile log((m_dir / "missing-folder" / "ServiceLogFile.log").string());
    log.load();
    EXPECT_THROW(log.info("x"), std::system_error);
}
