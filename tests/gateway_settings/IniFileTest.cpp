/*
 * Tests IniFile against real files in a TempDir: each case writes a Config.ini, opens it with
 * IniFile and checks what the read methods return or what flush leaves on disk. Reads are checked
 * for case-insensitive names, trimming, first-match rules and length cuts. Writes are compared
 * byte for byte, so untouched lines, comments and line endings must come through unchanged. Flush
 * is also checked for file mode, symlinks, leftover temporary files and failures, with an
 * Unprivileged scope around the writes whose permission bits matter. KeyFileText parses written
 * text back into entries where only the keys matter and not the exact layout.
 */
#include "gateway_settings/IniFile.h"

#include "KeyFileText.h"
#include "TempDir.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

using gateway_settings::IniFile;

namespace {

// Every call writes to the same Config.ini path, so the cases of one loop reuse one file. The
// IniFile is built only once the new content is on disk.
IniFile fileWith(const TempDir &dir, const std::string &content)
{
    const std::string path = dir.file("Config.ini");
    TempDir::write(path, content);
    return IniFile(path);
}

// Returns only the permission bits, since 07777 masks off the file-type bits, so a regular file
// created with mode 0600 compares equal to 0600u.
mode_t modeOf(const std::string &path)
{
    struct stat st
    {
    };
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// Counts every entry of the directory, so a temporary file left behind by flush would raise the
// counts the tests expect.
std::size_t entriesIn(const std::string &dir)
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto &e : std::filesystem::directory_iterator(dir))
        ++n;
    return n;
}

} // namespace

// Each case reads one key with the default "default", so a key that is missing, commented out, in
// another section or placed before any section shows up as that default.
TEST(IniFile, ReadsTextValuesLikeWindows)
{
    // Both long values are 3000 characters and must be cut to 2047 characters. For 'x' that is
    // 2047 bytes. For 'é', which takes two bytes in UTF-8, it is 4094 bytes, so the cut counts
    // characters, not bytes.
    const std::string longAscii(3000, 'x');
    std::string longAccented;
    for (int i = 0; i < 3000; ++i)
        longAccented += "é";
    struct Case
    {
        const char *name;
        std::string content;
        const char *section;
        const char *key;
        std::string expected;
    };
    // When a key or section appears twice, the first match wins: the first Key in a section, and
    // the first of two [A] sections even with a [B] between them.
    const Case cases[] = {
        { "names ignore case", "[smsoptions]\nsmsc=0033600000000\n", "SMSOptions", "SMSC",
            "0033600000000" },
        { "blanks and tabs around", "[A]\n \t Key \t=  \t some value \t \n", "a", "KEY",
            "some value" },
        { "CRLF lines", "[A]\r\nKey=v1\r\nOther=v2\r\n", "A", "Key", "v1" },
        { "equals sign inside", "[DBCONN]\nPassword=a=b;c\n", "DBCONN", "Password", "a=b;c" },
        { "first of two keys", "[A]\nKey=first\nKey=second\n", "A", "Key", "first" },
        { "first of two sections", "[A]\nKey=one\n[B]\n[A]\nKey=two\n", "A", "Key", "one" },
        { "key of another section", "[A]\nKey=v\n[B]\nOther=w\n", "B", "Key", "default" },
        { "commented out", "[A]\n;Key=v\n# Key=w\n", "A", "Key", "default" },
        { "section header with blanks", "  [ A ]  \nKey=v\n", "A", "Key", "v" },
        { "byte order mark", "\xEF\xBB\xBF[A]\nKey=v\n", "A", "Key", "v" },
        { "empty value", "[A]\nKey=\n", "A", "Key", "" },
        { "key before any section", "Key=v\n[A]\n", "A", "Key", "default" },
        { "no newline at the end", "[A]\nKey=v", "A", "Key", "v" },
        { "long value cut", "[A]\nKey=" + longAscii + "\n", "A", "Key", longAscii.substr(0, 2047) },
        { "long value cut by characters", "[A]\nKey=" + longAccented + "\n", "A", "Key",
            longAccented.substr(0, 2047 * 2) },
    };
    TempDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const IniFile ini = fileWith(dir, c.content);
        EXPECT_EQ(ini.readString(c.section, c.key, "default"), c.expected);
    }
}

// Each value is read both as an integer with default 77 and as a flag with default true. The flag
// must be true exactly when the integer read is non-zero, so a value that fails to parse gives 77
// and therefore true.
TEST(IniFile, IntegersAndFlags)
{
    struct Case
    {
        const char *value;
        int expected; // with default 77
    };
    // A sign, a $ or 0x/0X hex prefix and blanks around the number are accepted. $FFFFFFFF fills
    // 32 bits and reads as the signed -1, while $100000000 needs 33 bits and gives 77. In decimal,
    // 2147483647 is the largest value accepted and 2147483648 falls back. Trailing text, a
    // fraction, an inner blank or a bare prefix also give the default.
    const Case cases[] = {
        { "42", 42 },
        { "-7", -7 },
        { "+3", 3 },
        { "$1F", 31 },
        { "0x1f", 31 },
        { "0X10", 16 },
        { "$FFFFFFFF", -1 },
        { "2147483647", 2147483647 },
        { "-2147483648", -2147483647 - 1 },
        { "2147483648", 77 },
        { "$100000000", 77 },
        { "yes", 77 },
        { "", 77 },
        { "12abc", 77 },
        { "0x", 77 },
        { "$", 77 },
        { "1 2", 77 },
        { "  5  ", 5 },
        { "1.5", 77 },
    };
    TempDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        const IniFile ini = fileWith(dir, std::string("[S]\nN=") + c.value + "\n");
        EXPECT_EQ(ini.readInteger("S", "N", 77), c.expected);
        EXPECT_EQ(ini.readBool("S", "N", true), c.expected != 0);
    }
    // "yes" is not a number, so either default comes back as given. 0 is false, and any other
    // number, here 2, is true.
    const IniFile flags = fileWith(dir, "[S]\nYes=yes\nZero=0\nTwo=2\n");
    EXPECT_TRUE(flags.readBool("S", "Yes", true));
    EXPECT_FALSE(flags.readBool("S", "Yes", false));
    EXPECT_FALSE(flags.readBool("S", "Zero", true));
    EXPECT_TRUE(flags.readBool("S", "Two", false));
    EXPECT_TRUE(flags.readBool("S", "Missing", true));
}

// The file mixes CRLF endings, comments, blank lines, padding around '=' and a last line without a
// newline. The writes cover a changed value, an unchanged value, a missing key and a missing
// section.
TEST(IniFile, WritesChangeOnlyTheirOwnLines)
{
    TempDir dir;
    const std::string path = dir.file("Config.ini");
    TempDir::write(path,
        "; Quorvel gateway settings\r\n"
        "\r\n"
        "[DBCONN]\r\n"
        "  HostName =   db.example.org   \r\n"
        "User=root\r\n"
        "Custom=kept ; as is\r\n"
        "\r\n"
        "; the modem\r\n"
        "[smsoptions]\r\n"
        "comport\t=\tCOM3\r\n"
        "PIN=1357");
    IniFile ini(path);
    ini.writeString("DBCONN", "hostname", "localhost"); // changed: value replaced in place
    ini.writeString("DBCONN", "User", "root"); // unchanged: line left alone
    ini.writeInteger("DBCONN", "Port", 3307); // missing: after the section's last key
    ini.writeString("SMSOptions", "COMPort", "COM7");
    // An empty value keeps the key: the expected text has "PIN=" with nothing after it.
    ini.writeString("SMSOptions", "PIN", "");
    ini.writeBool("SMSOptions", "Persistent", true); // appended after a line without newline
    ini.writeString("SERVICE", "AutoStart", "0"); // new section at the end
    ini.flush();
    // The lines of the existing sections, byte for byte; a section that was missing follows
    // them, where only its keys count.
    const std::string kept = "; Quorvel gateway settings\r\n"
                             "\r\n"
                             "[DBCONN]\r\n"
                             "  HostName =   localhost\r\n"
                             "User=root\r\n"
                             "Custom=kept ; as is\r\n"
                             "Port=3307\r\n"
                             "\r\n"
                             "; the modem\r\n"
                             "[smsoptions]\r\n"
                             "comport\t=\tCOM7\r\n"
                             "PIN=\r\n"
                             "Persistent=1\r\n";
    // Only the start of the file is compared byte for byte. The tail after it must hold exactly
    // the new SERVICE key and no malformed lines, whatever its layout.
    const std::string text = TempDir::read(path);
    EXPECT_EQ(text.substr(0, kept.size()), kept);
    // std::min keeps substr from throwing when the file is shorter than the expected prefix, so
    // such a failure shows up as a mismatch.
    const KeyFileText added(text.substr(std::min(kept.size(), text.size())));
    EXPECT_EQ(added.malformed(), std::vector<std::string>());
    EXPECT_EQ(added.entries(), std::vector<KeyFileText::Entry>({ { "SERVICE", "AutoStart", "0" } }))
        << text;

    // Nothing changed: the file is not rewritten at all.
    struct stat before
    {
    };
    ::stat(path.c_str(), &before);
    // HOSTNAME matches HostName without regard to case and Port already reads 3307, so modified
    // stays false. The same inode after flush shows that no new file was put in the old one's
    // place.
    IniFile again(path);
    again.writeString("DBCONN", "HOSTNAME", "localhost");
    again.writeInteger("DBCONN", "Port", 3307);
    EXPECT_FALSE(again.modified());
    again.flush();
    struct stat after
    {
    };
    ::stat(path.c_str(), &after);
    EXPECT_EQ(before.st_ino, after.st_ino);
}

// CR and LF are dropped from the value, so the text after them stays part of Password instead of
// starting a [SERVICE] section with its own AutoStart key.
TEST(IniFile, ValueCannotStartNewLines)
{
    TempDir dir;
    const std::string path = dir.file("Config.ini");
    // The path does not exist yet: the IniFile starts empty and flush creates the file.
    IniFile ini(path);
    ini.writeString("DBCONN", "Password", "se\ncret\r\n[SERVICE]\nAutoStart=0");
    ini.flush();
    const IniFile back(path);
    EXPECT_EQ(back.readString("DBCONN", "Password", ""), "secret[SERVICE]AutoStart=0");
    EXPECT_EQ(back.readString("SERVICE", "AutoStart", "1"), "1");
    const KeyFileText written(TempDir::read(path));
    EXPECT_EQ(written.malformed(), std::vector<std::string>());
    EXPECT_EQ(written.entries(),
        std::vector<KeyFileText::Entry>(
            { { "DBCONN", "Password", "secret[SERVICE]AutoStart=0" } }));
}

TEST(IniFile, FlushKeepsModeAndLinksAndLeavesNoTemporaryFile)
{
    TempDir dir;
    // A new file holds the database password: only its owner may read it.
    const std::string created = dir.file("new.ini");
    IniFile fresh(created);
    fresh.writeString("DBCONN", "Password", "secret");
    fresh.flush();
    EXPECT_EQ(modeOf(created), 0600u);

    // An existing file keeps its own 0640 mode through the rewrite instead of taking the 0600
    // given to new files.
    const std::string shared = dir.file("shared.ini");
    TempDir::write(shared, "[A]\nKey=old\n");
    ::chmod(shared.c_str(), 0640);
    IniFile existing(shared);
    existing.writeString("A", "Key", "new");
    existing.flush();
    EXPECT_EQ(modeOf(shared), 0640u);

    // The configurator's Config.ini may be a link to the gateway's: saving keeps the link.
    ::mkdir(dir.file("sub").c_str(), 0755);
    // The link is relative and is resolved from sub/, so it names dir/shared.ini. Writing through
    // it must update that target and leave the link itself a symlink.
    const std::string link = dir.file("sub/Config.ini");
    std::filesystem::create_symlink("../shared.ini", link);
    IniFile viaLink(link);
    viaLink.writeString("A", "Key", "through the link");
    viaLink.flush();
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(TempDir::read(shared), "[A]\nKey=through the link\n");
    EXPECT_EQ(modeOf(shared), 0640u);

    EXPECT_EQ(entriesIn(dir.path()), 3u); // new.ini, shared.ini, sub
    EXPECT_EQ(entriesIn(dir.file("sub")), 1u);
}

// On failure, flush throws std::runtime_error with "Unable to write to " followed by the path
// exactly as given to IniFile.
TEST(IniFile, FailedWriteRaisesAndKeepsTheFile)
{
    TempDir dir;
    // The parent folder does not exist, so flush has nowhere to create the file.
    const std::string missingFolder = dir.file("nowhere/Config.ini");
    IniFile nowhere(missingFolder);
    nowhere.writeString("A", "Key", "v");
    try {
        nowhere.flush();
        FAIL() << "no error";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + missingFolder);
    }

    // A read-only folder, and a read-only file in a writable one.
    const std::string folder = dir.file("ro");
    ::mkdir(folder.c_str(), 0755);
    const std::string inReadOnlyFolder = folder + "/Config.ini";
    TempDir::write(inReadOnlyFolder, "[A]\nKey=old\n");
    ::chmod(inReadOnlyFolder.c_str(), 0644);
    ::chmod(folder.c_str(), 0555);
    const std::string readOnlyFile = dir.file("ro.ini");
    TempDir::write(readOnlyFile, "[A]\nKey=old\n");
    ::chmod(readOnlyFile.c_str(), 0444);
    ::chmod(dir.path().c_str(), 0777);

    // Each attempt runs while an Unprivileged object is alive, so that the permission bits set
    // above decide the outcome. The test folder was opened to 0777 so both paths stay reachable.
    for (const std::string &path : { inReadOnlyFolder, readOnlyFile }) {
        SCOPED_TRACE(path);
        Unprivileged asNobody;
        IniFile ini(path);
        ini.writeString("A", "Key", "new");
        try {
            ini.flush();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error &e) {
            EXPECT_EQ(std::string(e.what()), "Unable to write to " + path);
        }
        // After the failed flush, the old content is still there byte for byte.
        EXPECT_EQ(TempDir::read(path), "[A]\nKey=old\n");
    }
    // The read-only folder still holds only Config.ini, so the failed flush left no temporary
    // file.
    EXPECT_EQ(entriesIn(folder), 1u);
    ::chmod(folder.c_str(), 0755);
}
