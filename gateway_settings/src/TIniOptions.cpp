/*
 * Maps the settings record onto an INI file and back. It covers the SERVICE, DBCONN, three table
 * sections and SMSOptions. ReadFrom fills each field from one key, passing a built-in default with
 * each lookup, while WriteTo writes a narrower set of keys back. The flavour fixed at construction
 * decides whether the UnicodeField keys are read and written and picks the SMSC and CountryCode
 * defaults. LoadFromFile and SaveToFile wrap those two around an IniFile on a path, and
 * connectionParams and ComPortNumber turn stored values into what the database layer and the
 * serial port take.
 */
#include "gateway_settings/TIniOptions.h"

#include "core/IntegerText.h"
#include "gateway_settings/IniFile.h"

#include <limits>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>

namespace gateway_settings {

namespace {

// Section names shared by ReadFrom and WriteTo, so both sides address the same sections.
constexpr const char *Service = "SERVICE";
constexpr const char *DbConn = "DBCONN";
constexpr const char *OutBoxTable = "OUTBOXTABLE";
constexpr const char *SentItemsTable = "SENTITEMSTABLE";
constexpr const char *InBoxTable = "INBOXTABLE";
constexpr const char *SmsOptions = "SMSOptions";

} // namespace

// The flavour cannot change after construction; ReadFrom and WriteTo both test it.
TIniOptions::TIniOptions(Flavour flavour)
    : m_flavour(flavour)
{ }

void TIniOptions::ReadFrom(const IniFile *ini)
{
    // A null file leaves every field as it was, so a record keeps its earlier values.
    if (!ini)
        return;
    const bool gateway = m_flavour == Flavour::Gateway;
    // The lambdas capture the file so each line below names only section, key and default.
    auto text = [ini](const char *section, const char *key, const char *def) {
        return ini->readString(section, key, def);
    };
    auto integer = [ini](const char *section, const char *key, int def) {
        return ini->readInteger(section, key, def);
    };
    auto flag = [ini](const char *section, const char *key, bool def) {
        return ini->readBool(section, key, def);
    };

    // AutoStart stays text rather than a flag, and WriteTo writes it with writeString, so whatever
    // text the file holds goes back unchanged.
    AutoStart = text(Service, "AutoStart", "1");

    Protocol = text(DbConn, "Protocol", "mysql-5");
    HostName = text(DbConn, "HostName", "localhost");
    Database = text(DbConn, "Database", "basesms");
    User = text(DbConn, "User", "root");
    Password = text(DbConn, "Password", "");
    WinService = text(DbConn, "WinService", "mariadb");
    // A Port of 0 or below is passed on as 0 by connectionParams.
    Port = integer(DbConn, "Port", 3306);
    Socket = text(DbConn, "Socket", "");

    OutBox.TableName = text(OutBoxTable, "TableName", "");
    OutBox.IDField = text(OutBoxTable, "IDField", "");
    OutBox.NumField = text(OutBoxTable, "NumField", "");
    OutBox.TextField = text(OutBoxTable, "TextField", "");
    OutBox.StateField = text(OutBoxTable, "StateField", "");
    // In the gateway flavour the UnicodeField keys are not read, and those fields keep their
    // previous values; the same holds for the two tables below.
    if (!gateway)
        OutBox.UnicodeField = text(OutBoxTable, "UnicodeField", "");

    SentItems.TableName = text(SentItemsTable, "TableName", "");
    SentItems.NumField = text(SentItemsTable, "NumField", "");
    SentItems.TextField = text(SentItemsTable, "TextField", "");
    if (!gateway)
        SentItems.UnicodeField = text(SentItemsTable, "UnicodeField", "");

    InBox.TableName = text(InBoxTable, "TableName", "");
    InBox.NumField = text(InBoxTable, "NumField", "");
    InBox.TextField = text(InBoxTable, "TextField", "");
    if (!gateway)
        InBox.UnicodeField = text(InBoxTable, "UnicodeField", "");

    // The flavour picks the defaults here: the gateway gets GatewayDefaultSMSC and country code
    // 33, the other flavour an empty SMSC and 1.
    SMSC = text(SmsOptions, "SMSC", gateway ? GatewayDefaultSMSC : "");
    CountryCode = integer(SmsOptions, "CountryCode", gateway ? 33 : 1);
    Unicode = flag(SmsOptions, "Unicode", true);
    SMSFlash = flag(SmsOptions, "SMSFlash", false);
    PauseBetweenSMSSent = flag(SmsOptions, "PauseBetweenSMSSent", true);
    PauseSMSCount = integer(SmsOptions, "PauseSMSCount", 10);
    PrefixEnabled = flag(SmsOptions, "PrefixEnabled", false);
    LocalPrefix = flag(SmsOptions, "LocalPrefix", false);
    InternationalPrefix = integer(SmsOptions, "InternationalPrefix", 0);
    HangupIncomingCall = flag(SmsOptions, "HangupIncomingCall", true);
    DiscontinuousSending = flag(SmsOptions, "DiscontinuousSending", false);
    CMSErrorRetry = integer(SmsOptions, "CMSErrorRetry", 3);
    MoveUnsent = flag(SmsOptions, "MoveUnsent", false);
    AutoReceive = flag(SmsOptions, "AutoReceive", false);
    AutoReceiveMinute = integer(SmsOptions, "AutoReceiveMinute", 3);
    NewOnly = flag(SmsOptions, "NewOnly", false);
    DeleteAfter = flag(SmsOptions, "DeleteAfter", false);
    RecvWhenSending = flag(SmsOptions, "RecvWhenSending", false);
    RecvWhenSendingCount = integer(SmsOptions, "RecvWhenSendingCount", 100);
    MatchFromName = flag(SmsOptions, "MatchFromName", true);
    ReceivedSMSLogEnabled = flag(SmsOptions, "ReceivedSMSLogEnabled", false);
    ReceivedSMSLogID = flag(SmsOptions, "ReceivedSMSLogID", true);
    ReceivedSMSLogFile = text(SmsOptions, "ReceivedSMSLogFile", "");
    ReceivePlaySound = flag(SmsOptions, "ReceivePlaySound", false);
    // The port is kept as text; ComPortNumber takes the number after its first three characters,
    // so the default gives 121.
    COMPort = text(SmsOptions, "COMPort", "COM121");
    Persistent = flag(SmsOptions, "Persistent", true);
    Timeout = integer(SmsOptions, "Timeout", 20);
    Silent = flag(SmsOptions, "Silent", true);
    BaudRate = text(SmsOptions, "BaudRate", "br115200");
    PIN = text(SmsOptions, "PIN", "1357");
    // Read by the gateway only; the configurator leaves these lines as they are.
    StatusReportsToInbox = flag(SmsOptions, "StatusReportsToInbox", false);
    LongSMSWaitSeconds = integer(SmsOptions, "LongSMSWaitSeconds", 600);
    // These two come from the SERVICE section, not SMSOptions.
    GatewayName = text(Service, "GatewayName", "");
    ClaimTimeoutSeconds = integer(Service, "ClaimTimeoutSeconds", 600);
}

void TIniOptions::WriteTo(IniFile &ini) const
{
    // This is the same test as in ReadFrom, so the UnicodeField keys are written under exactly the
    // condition they are read.
    const bool gateway = m_flavour == Flavour::Gateway;

    ini.writeString(Service, "AutoStart", AutoStart);

    ini.writeString(DbConn, "Protocol", Protocol);
    ini.writeString(DbConn, "HostName", HostName);
    ini.writeString(DbConn, "Database", Database);
    ini.writeString(DbConn, "User", User);
    ini.writeString(DbConn, "Password", Password);
    ini.writeString(DbConn, "WinService", WinService);
    ini.writeInteger(DbConn, "Port", Port);
    ini.writeString(DbConn, "Socket", Socket);

    ini.writeString(OutBoxTable, "TableName", OutBox.TableName);
    ini.writeString(OutBoxTable, "IDField", OutBox.IDField);
    ini.writeString(OutBoxTable, "NumField", OutBox.NumField);
    ini.writeString(OutBoxTable, "TextField", OutBox.TextField);
    ini.writeString(OutBoxTable, "StateField", OutBox.StateField);
    if (!gateway)
        ini.writeString(OutBoxTable, "UnicodeField", OutBox.UnicodeField);

    // SENTITEMSTABLE is left as the file has it.

    ini.writeString(InBoxTable, "TableName", InBox.TableName);
    ini.writeString(InBoxTable, "NumField", InBox.NumField);
    ini.writeString(InBoxTable, "TextField", InBox.TextField);
    if (!gateway)
        ini.writeString(InBoxTable, "UnicodeField", InBox.UnicodeField);

    ini.writeString(SmsOptions, "SMSC", SMSC);
    ini.writeInteger(SmsOptions, "CountryCode", CountryCode);
    ini.writeBool(SmsOptions, "Unicode", Unicode);
    ini.writeBool(SmsOptions, "SMSFlash", SMSFlash);
    ini.writeBool(SmsOptions, "PauseBetweenSMSSent", PauseBetweenSMSSent);
    ini.writeInteger(SmsOptions, "PauseSMSCount", PauseSMSCount);
    ini.writeBool(SmsOptions, "PrefixEnabled", PrefixEnabled);
    ini.writeBool(SmsOptions, "LocalPrefix", LocalPrefix);
    ini.writeInteger(SmsOptions, "InternationalPrefix", InternationalPrefix);
    ini.writeBool(SmsOptions, "HangupIncomingCall", HangupIncomingCall);
    ini.writeBool(SmsOptions, "DiscontinuousSending", DiscontinuousSending);
    ini.writeInteger(SmsOptions, "CMSErrorRetry", CMSErrorRetry);
    ini.writeBool(SmsOptions, "MoveUnsent", MoveUnsent);
    ini.writeBool(SmsOptions, "AutoReceive", AutoReceive);
    ini.writeInteger(SmsOptions, "AutoReceiveMinute", AutoReceiveMinute);
    ini.writeBool(SmsOptions, "NewOnly", NewOnly);
    ini.writeBool(SmsOptions, "DeleteAfter", DeleteAfter);
    ini.writeBool(SmsOptions, "RecvWhenSending", RecvWhenSending);
    ini.writeInteger(SmsOptions, "RecvWhenSendingCount", RecvWhenSendingCount);
    ini.writeBool(SmsOptions, "MatchFromName", MatchFromName);
    ini.writeBool(SmsOptions, "ReceivedSMSLogEnabled", ReceivedSMSLogEnabled);
    ini.writeBool(SmsOptions, "ReceivedSMSLogID", ReceivedSMSLogID);
    ini.writeString(SmsOptions, "ReceivedSMSLogFile", ReceivedSMSLogFile);
    ini.writeBool(SmsOptions, "ReceivePlaySound", ReceivePlaySound);
    ini.writeString(SmsOptions, "COMPort", COMPort);
    ini.writeBool(SmsOptions, "Persistent", Persistent);
    ini.writeInteger(SmsOptions, "Timeout", Timeout);
    ini.writeBool(SmsOptions, "Silent", Silent);
    ini.writeString(SmsOptions, "BaudRate", BaudRate);
    ini.writeString(SmsOptions, "PIN", PIN);
}

bool TIniOptions::LoadFromFile(const std::string &path)
{
    // Value-initialised; only the success of stat is used, as an existence check.
    struct stat st
    {
    };
    // A path stat cannot see returns false with no field touched; any other path returns true,
    // even when parsing below throws.
    if (::stat(path.c_str(), &st) != 0)
        return false;
    try {
        // Both the constructor and ReadFrom run inside the try, so an error from either is caught.
        const IniFile ini(path);
        ReadFrom(&ini);
    } catch (const std::exception &) {
        // An unreadable file leaves the record as it was; the callers go on with it.
    }
    return true;
}

void TIniOptions::SaveToFile(const std::string &path) const
{
    IniFile ini(path);
    WriteTo(ini);
    // flush comes after every key is written; nothing here catches, so an exception from IniFile
    // reaches the caller.
    ini.flush();
}

// Reads the number after the first three characters without checking what they are: "COM121" gives
// 121, and "ABC7" gives 7.
int TIniOptions::ComPortNumber(std::string_view comPort)
{
    // A text of three characters or fewer leaves an empty rest to parse.
    const std::string_view rest = comPort.size() > 3 ? comPort.substr(3) : std::string_view();
    // Decimal only, one sign at most: "$10" or "0x10" name no port.
    const std::optional<long long> value
        = rest.substr(0, 2) == "+-" ? std::nullopt : core::parseInteger(rest);
    // The range test keeps the cast below from dropping digits; an unparsed or out-of-range value
    // throws invalid_argument with a message built from rest.
    if (!value || *value < std::numeric_limits<int>::min()
        || *value > std::numeric_limits<int>::max())
        throw std::invalid_argument(core::notAnIntegerMessage(rest));
    return static_cast<int>(*value);
}

db::ConnectionParams TIniOptions::connectionParams() const
{
    // Only host, port, socket, database and credentials go over; Protocol and WinService are not
    // part of the parameters.
    db::ConnectionParams p;
    p.host = HostName;
    // A negative Port maps to 0 instead of being cast, where -1 would become 4294967295.
    p.port = Port > 0 ? static_cast<unsigned>(Port) : 0;
    p.socket = Socket;
    p.database = Database;
    p.user = User;
    p.password = Password;
    return p;
}

} // namespace gateway_settings
