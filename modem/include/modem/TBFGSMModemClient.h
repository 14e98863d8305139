#pragma once

#include "modem/PduCodec.h"
#include "modem/TBFATCommandsClient.h"
#include "modem/TBFKey.h"
#include "modem/TBFSMS.h"
#include "modem/TBFSMSes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace modem {

// The GSM modem client: initialisation dialogue in PDU mode, service centre and storages,
// sending (split into concatenated parts), listing, reading, deleting, and the new-message and
// keypad indications cut out of the received bytes by the reading thread.
//
// Texts are UTF-8. Operations throw ModemError with the component's messages, OsError for the
// link (code 10053 on a read time-out) and ConversionError for replies that are not numbers.
class TBFGSMModemClient : public TBFATCommandsClient
{
public:
    using TBFSMSSendStartEvent = std::function<void(TBFGSMModemClient &Sender, int ATotal)>;
    using TBFSMSProgressEvent
        = std::function<void(TBFGSMModemClient &Sender, int AIndex, int ATotal)>;
    using TBFSMSEvent = std::function<void(TBFGSMModemClient &Sender, int Index)>;
    using TBFSMSNewEvent = std::function<void(
        TBFGSMModemClient &Sender, TBFSMSType AType, TBFSMSMemory AMemory, int AIndex)>;
    using TBFKeypadEvent = std::function<void(TBFGSMModemClient &Sender, TBFKey Key)>;

    // Notifications queued by the reading thread: (key code, press), (storage, index).
    static constexpr int NotifyKeypad = 4027;
    static constexpr int NotifyNewMessage = 4028;
    static constexpr int NotifyNewStatusReport = 4029;

    TBFGSMModemClient();
    ~TBFGSMModemClient() override;

    // ---- properties
    // When true, every message operation returns its empty result without a command.
    bool DisableATCommand() const { return m_disableATCommand; }
    void SetDisableATCommand(bool disable) { m_disableATCommand = disable; }
    // Alphabet of submitted messages (default seUnicode).
    TBFSMSEncoding Encoding() const { return m_encoding; }
    void SetEncoding(TBFSMSEncoding encoding) { m_encoding = encoding; }
    // Relative validity period octet of submitted messages (default 255).
    std::uint8_t ValidPeriod() const { return m_validPeriod; }
    void SetValidPeriod(std::uint8_t period) { m_validPeriod = period; }
    // The configurator's build asks for keypad indications during Open; the gateway's does not.
    bool KeypadStep() const { return m_keypadStep; }
    void SetKeypadStep(bool enabled) { m_keypadStep = enabled; }

    // The modem accepted "AT+CMGF=0" during the last Open.
    bool SMSSupported() const { return m_smsSupported; }
    // The modem accepted "AT+CKPD=?" during the last Open (keypad step only).
    bool KeypadSupported() const { return m_keypadSupported; }

    // ---- session
    // Opens the link and runs the initialisation dialogue.
    void Open() override;
    void Close() override;

    // "AT+CSCA?"
    std::string GetServiceCenter();
    // "AT+CSCA=" ("Invalid phone number." for a character other than digits and "+").
    void SetServiceCenter(const std::string &number);
    // "AT+CPMS?": storage of slot 0 (read, list, delete), 1 (write, send) or 2 (receive).
    TBFSMSMemory GetMemory(std::uint8_t slot);
    // Three "AT+CPMS?" then "AT+CPMS=" with the slot changed (nothing for a slot above 2).
    void SetMemory(std::uint8_t slot, TBFSMSMemory memory);

    // ---- codec (Encoding and ValidPeriod of this component)
    // text is the septet text of AnsiToGsm for se7Bit, UTF-8 otherwise.
    SubmitPdu EncodePDU(const std::string &serviceCenter, const std::string &number,
        const std::string &text, bool flash, bool multipart, bool statusReport,
        std::uint8_t partCount, std::uint8_t partNumber, std::uint8_t reference);
    std::unique_ptr<TBFSMS> DecodePDU(const std::string &pdu, int index, int status) const;

    // ---- messages
    // Sends text in as many parts as it needs ("AT+CMGS=" per part); returns the message
    // reference of the last part, 0 when none could be read.
    std::uint8_t SendSMS(const std::string &serviceCenter, const std::string &number,
        const std::string &text, bool flash, bool statusReport);
    // "AT+CMGL=": status 1 received unread, 2 received read, 3 stored unsent, 4 stored sent,
    // 5 all. With merge, further parts of a concatenated message go into its first part's Parts.
    // Null when DisableATCommand.
    std::unique_ptr<TBFSMSes> ListSMS(std::uint8_t status, bool merge);
    // "AT+CMGR=": the message at index, or null.
    std::unique_ptr<TBFSMS> ReadSMS(int index);
    // "AT+CMGD="
    void DeleteSMS(int index);

    // ---- events (SendStart, Progress and SendComplete run inside SendSMS; New, Down and Up
    // run in ProcessNotifications on the owner thread)
    TBFSMSNewEvent OnNew;
    TBFSMSSendStartEvent OnSendStart;
    TBFSMSProgressEvent OnProgress;
    TBFSMSEvent OnSendComplete;
    TBFKeypadEvent OnDown;
    TBFKeypadEvent OnUp;

protected:
    void ScanReceived(std::string &buffer) override;
    void HandleNotification(const NotificationQueue::Notification &notification) override;

private:
    void initialise();
    void checkSMSSupported() const;
    std::uint8_t nextReference();

    bool m_disableATCommand = false;
    TBFSMSEncoding m_encoding = seUnicode;
    std::uint8_t m_validPeriod = 255;
    bool m_keypadStep = false;
    bool m_smsSupported = false;
    bool m_keypadSupported = false;
};

} // namespace modem
