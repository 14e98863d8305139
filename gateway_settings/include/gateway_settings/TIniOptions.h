#pragma once

#include "db/ConnectionParams.h"

#include <string>
#include <string_view>

namespace gateway_settings {

class IniFile;

// The settings record of "Config.ini", shared by the gateway and the configurator. Each program
// has its own flavour: the defaults of SMSC and CountryCode differ, and the gateway's record
// neither reads nor writes the UnicodeField keys. A new record is empty (texts empty, integers
// 0, flags false); the defaults apply only to keys missing from an existing file.
class TIniOptions
{
public:
    enum class Flavour { Gateway, Configurator };

    // The gateway's message centre when its file lacks SMSC.
    static constexpr const char *GatewayDefaultSMSC = "0033609001390";

    // One table of the database as named by the settings.
    struct TableOptions
    {
        std::string TableName;
        std::string IDField; // outbox only (declared for sent items, never read or written)
        std::string NumField;
        std::string TextField;
        std::string StateField; // outbox only (declared for sent items, never read or written)
        std::string UnicodeField; // configurator only
    };

    explicit TIniOptions(Flavour flavour);

    Flavour flavour() const { return m_flavour; }

    // Reads every key in file order, each with this flavour's default; no file object, no effect.
    void ReadFrom(const IniFile *ini);
    // Writes every key except the section SENTITEMSTABLE, which stays as the file has it.
    void WriteTo(IniFile &ini) const;
    // Where and as whom the DBCONN keys say to connect; time-outs are left to the caller.
    db::ConnectionParams connectionParams() const;
    // False (and the record untouched) when no file exists at the path. A file that cannot be
    // read leaves the record as it was; the error is not reported.
    bool LoadFromFile(const std::string &path);
    // Creates the file when needed (mode 0600). Throws std::runtime_error
    // "Unable to write to <path>"; the file then holds what it held before.
    void SaveToFile(const std::string &path) const;

    // The number after the first three characters of a COMPort value ("COM7" gives 7). Throws
    // std::invalid_argument "'<rest>' is not a valid integer value" when that is not a decimal
    // integer.
    static int ComPortNumber(std::string_view comPort);

    // [SERVICE]
    std::string AutoStart;
    // [DBCONN]
    std::string Protocol;
    std::string HostName;
    std::string Database;
    std::string User;
    std::string Password;
    std::string WinService;
    int Port = 0;
    std::string Socket;
    // [OUTBOXTABLE], [SENTITEMSTABLE], [INBOXTABLE]
    TableOptions OutBox;
    TableOptions SentItems;
    TableOptions InBox;
    // [SMSOptions]
    std::string SMSC;
    int CountryCode = 0;
    bool Unicode = false;
    bool SMSFlash = false;
    bool PauseBetweenSMSSent = false;
    int PauseSMSCount = 0;
    bool PrefixEnabled = false;
    bool LocalPrefix = false;
    int InternationalPrefix = 0;
    bool HangupIncomingCall = false;
    bool DiscontinuousSending = false;
    int CMSErrorRetry = 0;
    bool MoveUnsent = false;
    bool AutoReceive = false;
    int AutoReceiveMinute = 0;
    bool NewOnly = false;
    bool DeleteAfter = false;
    bool RecvWhenSending = false;
    int RecvWhenSendingCount = 0;
    bool MatchFromName = false;
    bool ReceivedSMSLogEnabled = false;
    bool ReceivedSMSLogID = false;
    std::string ReceivedSMSLogFile;
    bool ReceivePlaySound = false;
    std::string COMPort;
    bool Persistent = false;
    int Timeout = 0;
    bool Silent = false;
    std::string BaudRate;
    std::string PIN;
    // Status reports also become inbox rows (they always land on their sent message).
    bool StatusReportsToInbox = false;
    // How long the parts of a long received message are held for the missing ones.
    int LongSMSWaitSeconds = 0;
    // [SERVICE], gateway only: the name this gateway marks the rows it takes with (empty: the
    // host name), and the age in seconds after which another gateway's claim is taken over.
    std::string GatewayName;
    int ClaimTimeoutSeconds = 0;

private:
    Flavour m_flavour;
};

} // namespace gateway_settings
