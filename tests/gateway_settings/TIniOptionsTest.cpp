/*
 * Tests TIniOptions, the settings record that the gateway and configurator flavours load from and
 * save to Config.ini. Records are compared through fields, which turns every member into text
 * keyed "SECTION.Key", so one map comparison covers the whole record. The cases cover an empty new
 * record and the defaults each flavour gives missing keys. They also cover round trips through
 * SaveToFile and LoadFromFile, saves that keep hand-written text, keys only one flavour reads,
 * loose number parsing, ComPortNumber, and failures on load and save.
 */
#include "gateway_settings/TIniOptions.h"

#include "gateway_settings/IniFile.h"

#include "KeyFileText.h"
#include "TempDir.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <map>
#include <sys/stat.h>

using gateway_settings::IniFile;
using gateway_settings::TIniOptions;
using Flavour = TIniOptions::Flavour;

namespace {

// Every field of the record as text, keyed "SECTION.Key".
std::map<std::string, std::string> fields(const TIniOptions &o)
{
    // Flags become "true" or "false" and integers decimal text, so an empty record yields only "",
    // "0" and "false".
    auto b = [](bool v) { return std::string(v ? "true" : "false"); };
    auto i = [](int v) { return std::to_string(v); };
    return {
        { "SERVICE.AutoStart", o.AutoStart },
        { "DBCONN.Protocol", o.Protocol },
        { "DBCONN.HostName", o.HostName },
        { "DBCONN.Database", o.Database },
        { "DBCONN.User", o.User },
        { "DBCONN.Password", o.Password },
        { "DBCONN.WinService", o.WinService },
        { "DBCONN.Port", i(o.Port) },
        { "DBCONN.Socket", o.Socket },
        { "OUTBOXTABLE.TableName", o.OutBox.TableName },
        { "OUTBOXTABLE.IDField", o.OutBox.IDField },
        { "OUTBOXTABLE.NumField", o.OutBox.NumField },
        { "OUTBOXTABLE.TextField", o.OutBox.TextField },
        { "OUTBOXTABLE.StateField", o.OutBox.StateField },
        { "OUTBOXTABLE.UnicodeField", o.OutBox.UnicodeField },
        { "SENTITEMSTABLE.TableName", o.SentItems.TableName },
        { "SENTITEMSTABLE.IDField", o.SentItems.IDField },
        { "SENTITEMSTABLE.NumField", o.SentItems.NumField },
        { "SENTITEMSTABLE.TextField", o.SentItems.TextField },
        { "SENTITEMSTABLE.StateField", o.SentItems.StateField },
        { "SENTITEMSTABLE.UnicodeField", o.SentItems.UnicodeField },
        { "INBOXTABLE.TableName", o.InBox.TableName },
        { "INBOXTABLE.NumField", o.InBox.NumField },
        { "INBOXTABLE.TextField", o.InBox.TextField },
        { "INBOXTABLE.UnicodeField", o.InBox.UnicodeField },
        { "SMSOptions.SMSC", o.SMSC },
        { "SMSOptions.CountryCode", i(o.CountryCode) },
        { "SMSOptions.Unicode", b(o.Unicode) },
        { "SMSOptions.SMSFlash", b(o.SMSFlash) },
        { "SMSOptions.PauseBetweenSMSSent", b(o.PauseBetweenSMSSent) },
        { "SMSOptions.PauseSMSCount", i(o.PauseSMSCount) },
        { "SMSOptions.PrefixEnabled", b(o.PrefixEnabled) },
        { "SMSOptions.LocalPrefix", b(o.LocalPrefix) },
        { "SMSOptions.InternationalPrefix", i(o.InternationalPrefix) },
        { "SMSOptions.HangupIncomingCall", b(o.HangupIncomingCall) },
        { "SMSOptions.DiscontinuousSending", b(o.DiscontinuousSending) },
        { "SMSOptions.CMSErrorRetry", i(o.CMSErrorRetry) },
        { "SMSOptions.MoveUnsent", b(o.MoveUnsent) },
        { "SMSOptions.AutoReceive", b(o.AutoReceive) },
        { "SMSOptions.AutoReceiveMinute", i(o.AutoReceiveMinute) },
        { "SMSOptions.NewOnly", b(o.NewOnly) },
        { "SMSOptions.DeleteAfter", b(o.DeleteAfter) },
        { "SMSOptions.RecvWhenSending", b(o.RecvWhenSending) },
        { "SMSOptions.RecvWhenSendingCount", i(o.RecvWhenSendingCount) },
        { "SMSOptions.MatchFromName", b(o.MatchFromName) },
        { "SMSOptions.ReceivedSMSLogEnabled", b(o.ReceivedSMSLogEnabled) },
        { "SMSOptions.ReceivedSMSLogID", b(o.ReceivedSMSLogID) },
        { "SMSOptions.ReceivedSMSLogFile", o.ReceivedSMSLogFile },
        { "SMSOptions.ReceivePlaySound", b(o.ReceivePlaySound) },
        { "SMSOptions.COMPort", o.COMPort },
        { "SMSOptions.Persistent", b(o.Persistent) },
        { "SMSOptions.Timeout", i(o.Timeout) },
        { "SMSOptions.Silent", b(o.Silent) },
        { "SMSOptions.BaudRate", o.BaudRate },
        { "SMSOptions.PIN", o.PIN },
    };
}

// The defaults both programs share, for keys missing from an existing file.
std::map<std::string, std::string> sharedDefaults()
{
    // The map starts from an empty configurator record, so every key not set below is expected to
    // be empty, 0 or false. The listed values are what either flavour should give for a key
    // missing from an existing file.
    std::map<std::string, std::string> d = fields(TIniOptions(Flavour::Configurator));
    const std::map<std::string, std::string> set = {
        { "SERVICE.AutoStart", "1" },
        { "DBCONN.Protocol", "mysql-5" },
        { "DBCONN.HostName", "localhost" },
        { "DBCONN.Database", "basesms" },
        { "DBCONN.User", "root" },
        { "DBCONN.WinService", "mariadb" },
        { "DBCONN.Port", "3306" },
        { "SMSOptions.Unicode", "true" },
        { "SMSOptions.PauseBetweenSMSSent", "true" },
        { "SMSOptions.PauseSMSCount", "10" },
        { "SMSOptions.HangupIncomingCall", "true" },
        { "SMSOptions.CMSErrorRetry", "3" },
        { "SMSOptions.AutoReceiveMinute", "3" },
        { "SMSOptions.RecvWhenSendingCount", "100" },
        { "SMSOptions.MatchFromName", "true" },
        { "SMSOptions.ReceivedSMSLogID", "true" },
        { "SMSOptions.COMPort", "COM121" },
        { "SMSOptions.Persistent", "true" },
        { "SMSOptions.Timeout", "20" },
        { "SMSOptions.Silent", "true" },
        { "SMSOptions.BaudRate", "br115200" },
        { "SMSOptions.PIN", "1357" },
    };
    // Assigns over the empty values. Keys not listed keep them.
    for (const auto &[key, value] : set)
        d[key] = value;
    return d;
}

// The keys of an empty record, in the order the configurator writes them (a new file gets them in
// that order); the blank lines are layout.
const char *const EmptyRecordFile = "[SERVICE]\n"
                                    "AutoStart=\n"
                                    "\n"
                                    "[DBCONN]\n"
                                    "Protocol=\n"
                                    "HostName=\n"
                                    "Database=\n"
                                    "User=\n"
                                    "Password=\n"
                                    "WinService=\n"
                                    "Port=0\n"
                                    "Socket=\n"
                                    "\n"
                                    "[OUTBOXTABLE]\n"
                                    "TableName=\n"
                                    "IDField=\n"
                                    "NumField=\n"
                                    "TextField=\n"
                                    "StateField=\n"
                                    "UnicodeField=\n"
                                    "\n"
                                    "[INBOXTABLE]\n"
                                    "TableName=\n"
                                    "NumField=\n"
                                    "TextField=\n"
                                    "UnicodeField=\n"
                                    "\n"
                                    "[SMSOptions]\n"
                                    "SMSC=\n"
                                    "CountryCode=0\n"
                                    "Unicode=0\n"
                                    "SMSFlash=0\n"
                                    "PauseBetweenSMSSent=0\n"
                                    "PauseSMSCount=0\n"
                                    "PrefixEnabled=0\n"
                                    "LocalPrefix=0\n"
                                    "InternationalPrefix=0\n"
                                    "HangupIncomingCall=0\n"
                                    "DiscontinuousSending=0\n"
                                    "CMSErrorRetry=0\n"
                                    "MoveUnsent=0\n"
                                    "AutoReceive=0\n"
                                    "AutoReceiveMinute=0\n"
                                    "NewOnly=0\n"
                                    "DeleteAfter=0\n"
                                    "RecvWhenSending=0\n"
                                    "RecvWhenSendingCount=0\n"
                                    "MatchFromName=0\n"
                                    "ReceivedSMSLogEnabled=0\n"
                                    "ReceivedSMSLogID=0\n"
                                    "ReceivedSMSLogFile=\n"
                                    "ReceivePlaySound=0\n"
                                    "COMPort=\n"
                                    "Persistent=0\n"
                                    "Timeout=0\n"
                                    "Silent=0\n"
                                    "BaudRate=\n"
                                    "PIN=\n";

} // namespace

// A new record holds no defaults. Loading a path with no file returns false and, like
// ReadFrom(nullptr), must leave the record equal to a new one of the same flavour.
TEST(TIniOptions, NewRecordIsEmptyNotDefaults)
{
    for (Flavour flavour : { Flavour::Gateway, Flavour::Configurator }) {
        TIniOptions o(flavour);
        for (const auto &[key, value] : fields(o)) {
            SCOPED_TRACE(key);
            EXPECT_TRUE(value.empty() || value == "0" || value == "false") << value;
        }
        TempDir dir;
        EXPECT_FALSE(o.LoadFromFile(dir.file("Config.ini")));
        o.ReadFrom(nullptr);
        EXPECT_EQ(fields(o), fields(TIniOptions(flavour)));
    }
}

// The file sets only SMSC, so every other key comes from the reading flavour's defaults. The
// flavours differ on CountryCode: with SMSC +33612345678 the gateway ends up with 33 and the
// configurator with 1.
TEST(TIniOptions, MissingKeysTakeTheDefaultsOfTheReadingProgram)
{
    TempDir dir;
    const std::string path = dir.file("Config.ini");
    TempDir::write(path, "[SMSOptions]\nSMSC=+33612345678\n");

    TIniOptions gateway(Flavour::Gateway);
    ASSERT_TRUE(gateway.LoadFromFile(path));
    std::map<std::string, std::string> expected = sharedDefaults();
    expected["SMSOptions.SMSC"] = "+33612345678";
    expected["SMSOptions.CountryCode"] = "33";
    EXPECT_EQ(fields(gateway), expected);
    // The default COMPort, COM121, gives port number 121.
    EXPECT_EQ(TIniOptions::ComPortNumber(gateway.COMPort), 121);

    TIniOptions configurator(Flavour::Configurator);
    ASSERT_TRUE(configurator.LoadFromFile(path));
    expected["SMSOptions.CountryCode"] = "1";
    EXPECT_EQ(fields(configurator), expected);

    // Without SMSC the gateway falls back on its own message centre, the configurator on none.
    TempDir::write(path, "[DBCONN]\nHostName=db\n");
    ASSERT_TRUE(gateway.LoadFromFile(path));
    ASSERT_TRUE(configurator.LoadFromFile(path));
    // The gateway's fallback is checked only for its form: 13 characters, starting with 00, digits
    // only.
    const std::string smsc = gateway.SMSC;
    EXPECT_EQ(smsc.size(), 13u);
    EXPECT_EQ(smsc.substr(0, 2), "00");
    EXPECT_EQ(smsc.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(configurator.SMSC, "");

    // After the configurator applies, the file holds its CountryCode.
    configurator.SaveToFile(path);
    // Once the configurator has saved, CountryCode=1 is in the file, and the gateway reading it
    // takes 1 instead of its own value.
    EXPECT_EQ(IniFile(path).readString("SMSOptions", "CountryCode", "none"), "1");
    ASSERT_TRUE(gateway.LoadFromFile(path));
    EXPECT_EQ(gateway.CountryCode, 1);
}

// Every member gets a value unlike its empty default. The password carries '=', ';', '#' and a
// non-ASCII letter, and RecvWhenSendingCount is negative, to show these all come back as written.
TEST(TIniOptions, EveryKeyRoundTripsThroughTheConfigurator)
{
    TIniOptions written(Flavour::Configurator);
    int n = 0;
    // Each call bumps n, so texts read proto1, host2 and so on in call order; the brace lists
    // below also run their calls left to right.
    auto text = [&n](const char *base) { return std::string(base) + std::to_string(++n); };
    written.AutoStart = "0";
    written.Protocol = text("proto");
    written.HostName = text("host");
    written.Database = text("db");
    written.User = text("user");
    written.Password = "p@ss=word;#é";
    written.WinService = text("svc");
    written.Port = 3307;
    written.Socket = "/run/mysqld/mysqld.sock";
    written.OutBox = { text("out"), text("id"), text("num"), text("txt"), text("st"), text("uni") };
    written.SentItems.TableName = "sent";
    written.InBox = { text("in"), "", text("num"), text("txt"), "", text("uni") };
    written.SMSC = "+33609001390";
    written.CountryCode = 212;
    written.Unicode = true;
    written.SMSFlash = true;
    written.PauseBetweenSMSSent = false;
    written.PauseSMSCount = 4;
    written.PrefixEnabled = true;
    written.LocalPrefix = true;
    written.InternationalPrefix = 5;
    written.HangupIncomingCall = false;
    written.DiscontinuousSending = true;
    written.CMSErrorRetry = 6;
    written.MoveUnsent = true;
    written.AutoReceive = true;
    written.AutoReceiveMinute = 7;
    written.NewOnly = true;
    written.DeleteAfter = true;
    written.RecvWhenSending = true;
    written.RecvWhenSendingCount = -8;
    written.MatchFromName = false;
    written.ReceivedSMSLogEnabled = true;
    written.ReceivedSMSLogID = false;
    written.ReceivedSMSLogFile = "/var/log/sms.log";
    written.ReceivePlaySound = true;
    written.COMPort = "COM7";
    written.Persistent = false;
    written.Timeout = 9;
    written.Silent = false;
    written.BaudRate = "br9600";
    written.PIN = "0000";

    TempDir dir;
    const std::string path = dir.file("Config.ini");
    written.SaveToFile(path);
    TIniOptions read(Flavour::Configurator);
    ASSERT_TRUE(read.LoadFromFile(path));
    // The expected record is the written one except SentItems.TableName, which reads back empty.
    // The raw read with default "none" confirms the key is not in the file.
    std::map<std::string, std::string> expected = fields(written);
    // The sent-items section is never written.
    expected["SENTITEMSTABLE.TableName"] = "";
    EXPECT_EQ(IniFile(path).readString("SENTITEMSTABLE", "TableName", "none"), "none");
    EXPECT_EQ(fields(read), expected);
    // COMPort is stored as the text COM7, and ComPortNumber turns it into 7.
    EXPECT_EQ(TIniOptions::ComPortNumber(read.COMPort), 7);
    EXPECT_EQ(IniFile(path).readString("SMSOptions", "COMPort", ""), "COM7");
}

// With no file, the first save writes the keys of EmptyRecordFile in that order, with integers and
// flags as 0, and creates the file with mode 0600. The second save, after four changes, must equal
// the first text with only those lines replaced, the true flag written as 1.
TEST(TIniOptions, NoFileThenApplyWritesEveryKeyInOrder)
{
    TempDir dir;
    const std::string path = dir.file("Config.ini");
    TIniOptions o(Flavour::Configurator);
    EXPECT_FALSE(o.LoadFromFile(path));
    o.SaveToFile(path);
    const std::string created = TempDir::read(path);
    const KeyFileText keys(created);
    EXPECT_EQ(keys.malformed(), std::vector<std::string>());
    EXPECT_EQ(keys.entries(), KeyFileText(EmptyRecordFile).entries()) << created;
    struct stat st
    {
    };
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    // What the operator set in the dialog replaces the empty values, nothing else moves.
    o.HostName = "dbhost";
    o.COMPort = "COM7";
    o.PauseSMSCount = 5;
    o.HangupIncomingCall = true;
    o.SaveToFile(path);
    std::string expected = created;
    // Each pair replaces a whole line of the expected text. ASSERT_NE stops the test when a line
    // is missing, since replace at npos would throw.
    for (const auto &[from, to] : { std::pair { "HostName=\n", "HostName=dbhost\n" },
             { "COMPort=\n", "COMPort=COM7\n" }, { "PauseSMSCount=0\n", "PauseSMSCount=5\n" },
             { "HangupIncomingCall=0\n", "HangupIncomingCall=1\n" } }) {
        const auto at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, std::string(from).size(), to);
    }
    EXPECT_EQ(TempDir::read(path), expected);
}

// The file is EmptyRecordFile plus a leading comment, a padded lower-case hostname line, a
// SENTITEMSTABLE section and an unknown [Extra] section. A load and save with no change must give
// the text back byte for byte. After Password is set, only its line changes, and the SentItems
// name set on the record is not written.
TEST(TIniOptions, ConfiguratorSaveKeepsEverythingButItsChanges)
{
    TempDir dir;
    const std::string path = dir.file("Config.ini");
    std::string original = EmptyRecordFile;
    original.insert(0, "; written by hand\n");
    // 10 is the length of "HostName=\n", so the whole line is replaced.
    original.replace(original.find("HostName=\n"), 10, "   hostname   =   dbhost   \n");
    // Replacing zero characters inserts the section just before [INBOXTABLE].
    original.replace(original.find("[INBOXTABLE]"), 0,
        "[SENTITEMSTABLE]\nTableName=messages\nNumField=msg_num\n\n");
    original += "\n[Extra]\n; unknown to both programs\nWhatever = 42\n";
    TempDir::write(path, original);

    TIniOptions o(Flavour::Configurator);
    ASSERT_TRUE(o.LoadFromFile(path));
    EXPECT_EQ(o.HostName, "dbhost");
    EXPECT_EQ(o.SentItems.TableName, "messages");
    o.SaveToFile(path);
    EXPECT_EQ(TempDir::read(path), original);

    o.SentItems.TableName = "other"; // never written
    o.Password = "secret";
    o.SaveToFile(path);
    std::string expected = original;
    // "Password=\n" is also 10 characters, so only that line changes.
    expected.replace(expected.find("Password=\n"), 10, "Password=secret\n");
    EXPECT_EQ(TempDir::read(path), expected);
}

// Only the configurator reads UnicodeField: the gateway leaves it empty in all three tables while
// still taking TableName from the same section.
TEST(TIniOptions, GatewayKnowsNoUnicodeFieldKeys)
{
    TempDir dir;
    const std::string path = dir.file("Config.ini");
    TempDir::write(path,
        "[OUTBOXTABLE]\nTableName=outbox\nUnicodeField=msg_unicode\n"
        "[SENTITEMSTABLE]\nUnicodeField=a\n[INBOXTABLE]\nUnicodeField=b\n");
    TIniOptions gateway(Flavour::Gateway);
    TIniOptions configurator(Flavour::Configurator);
    ASSERT_TRUE(gateway.LoadFromFile(path));
    ASSERT_TRUE(configurator.LoadFromFile(path));
    EXPECT_EQ(gateway.OutBox.TableName, "outbox");
    EXPECT_EQ(gateway.OutBox.UnicodeField, "");
    EXPECT_EQ(gateway.SentItems.UnicodeField, "");
    EXPECT_EQ(gateway.InBox.UnicodeField, "");
    EXPECT_EQ(configurator.OutBox.UnicodeField, "msg_unicode");
    EXPECT_EQ(configurator.SentItems.UnicodeField, "a");
    EXPECT_EQ(configurator.InBox.UnicodeField, "b");
}

// The gateway flavour reads with defaults true and 10. Text that is not a number, or an empty
// value, gives the default. $0A and 0x1e are hex 10 and 30. Any non-zero number, -1 included, is a
// true flag.
TEST(TIniOptions, FlagAndIntegerValuesThatAreNotNumbers)
{
    struct Case
    {
        const char *line;
        bool unicode;
        int pause;
    };
    const Case cases[] = {
        { "Unicode=yes\nPauseSMSCount=ten", true, 10 },
        { "Unicode=0\nPauseSMSCount=$0A", false, 10 },
        { "Unicode=2\nPauseSMSCount=0x1e", true, 30 },
        { "Unicode=-1\nPauseSMSCount=-5", true, -5 },
        { "Unicode=\nPauseSMSCount=", true, 10 },
    };
    TempDir dir;
    const std::string path = dir.file("Config.ini");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        TempDir::write(path, std::string("[SMSOptions]\n") + c.line + "\n");
        TIniOptions o(Flavour::Gateway);
        ASSERT_TRUE(o.LoadFromFile(path));
        EXPECT_EQ(o.Unicode, c.unicode);
        EXPECT_EQ(o.PauseSMSCount, c.pause);
    }
}

// The number is taken from the text after the first three characters, whatever they are: com300
// gives 300, and for /dev/ttyUSB0 the error quotes v/ttyUSB0. That rest must be a whole decimal
// int with at most one sign. Blanks, hex forms, a double sign or a value past 2147483647 throw
// std::invalid_argument quoting the rest.
TEST(TIniOptions, ComPortNumber)
{
    EXPECT_EQ(TIniOptions::ComPortNumber("COM7"), 7);
    EXPECT_EQ(TIniOptions::ComPortNumber("COM121"), 121);
    EXPECT_EQ(TIniOptions::ComPortNumber("com300"), 300);
    EXPECT_EQ(TIniOptions::ComPortNumber("COM+4"), 4);
    EXPECT_EQ(TIniOptions::ComPortNumber("COM-2"), -2);
    for (const auto &[value, rest] : { std::pair { "COMx", "x" }, { "COM", "" }, { "COM 7", " 7" },
             { "COM$10", "$10" }, { "COM0x10", "0x10" }, { "COM+-5", "+-5" }, { "COM7 ", "7 " },
             { "COM2147483648", "2147483648" }, { "/dev/ttyUSB0", "v/ttyUSB0" } }) {
        SCOPED_TRACE(value);
        try {
            TIniOptions::ComPortNumber(value);
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument &e) {
            EXPECT_EQ(
                std::string(e.what()), std::string("'") + rest + "' is not a valid integer value");
        }
    }
}

// A directory at the path counts as present: LoadFromFile returns true but reads no keys. HostName
// keeps the value set before, and Protocol stays empty instead of taking the mysql-5 default.
TEST(TIniOptions, UnreadableFileLeavesTheRecordAsItWas)
{
    TempDir dir;
    const std::string path = dir.file("Config.ini");
    ::mkdir(path.c_str(), 0755); // there, but not a file that can be read
    TIniOptions o(Flavour::Gateway);
    o.HostName = "kept";
    EXPECT_TRUE(o.LoadFromFile(path));
    EXPECT_EQ(o.HostName, "kept");
    EXPECT_EQ(o.Protocol, "");
}

// The file sits in a folder made read-only, and the save runs under Unprivileged. It must throw
// with the path in the message and leave both the file and the record as they were.
TEST(TIniOptions, FailedSaveRaisesAndKeepsTheEarlierFile)
{
    TempDir dir;
    const std::string folder = dir.file("quorvel");
    ::mkdir(folder.c_str(), 0755);
    const std::string path = folder + "/Config.ini";
    const std::string before = "[DBCONN]\nHostName=old\n[SENTITEMSTABLE]\nTableName=messages\n";
    TempDir::write(path, before);
    ::chmod(path.c_str(), 0644);
    ::chmod(folder.c_str(), 0555);

    TIniOptions o(Flavour::Configurator);
    ASSERT_TRUE(o.LoadFromFile(path));
    o.HostName = "new";
    // A snapshot of every field, used to show that the failed save leaves the record as it was.
    const auto record = fields(o);
    {
        Unprivileged asNobody;
        try {
            o.SaveToFile(path);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error &e) {
            EXPECT_EQ(std::string(e.what()), "Unable to write to " + path);
        }
    }
    EXPECT_EQ(TempDir::read(path), before);
    EXPECT_EQ(fields(o), record);
    ::chmod(folder.c_str(), 0755);
}
