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
#include <vector>

namespace modem {

// The GSM modem client: initialisation dialogue in PDU mode, service centre and storages,
// sending (split into concatenated parts), listing, reading, deleting, and the new-message and
// keypad indications cut out of the received bytes by the reading thread.
//
// Texts are UTF-8. Operations throw ModemError with the client's fixed messages, OsError for the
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

    // The SIM's PIN. When set, Open asks "AT+CPIN?" and enters it if the SIM waits for it:
    // once per Open, and never again after the SIM refused it (a SIM blocks after a few wrong
    // tries), until another PIN is set. Empty (the default): no PIN step.
    void SetPIN(const std::string &pin);
    enum class PinOutcome { NotAsked, Entered, Refused, Blocked };
    // What the PIN step of the last Open found.
    PinOutcome PinState() const { return m_pinOutcome; }
    // The character set Open asks for ("AT+CSCS=", e.g. "GSM", so that numbers in replies are
    // plain digits); empty (the default): none asked.
    void SetCharset(const std::string &charset) { m_wantedCharset = charset; }
    // The character set the modem's strings are in after Open: the one asked for when the
    // modem took it, else the one it reports ("UCS2" ...); empty when unknown.
    const std::string &Charset() const { return m_charset; }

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
    // "AT+CPMS=?": the storages each slot accepts (empty when the modem does not say).
    std::vector<std::vector<TBFSMSMemory>> SupportedMemories();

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

    // One message of the read storage as listed: its decoded form, or why it could not be
    // decoded (the raw PDU is kept either way).
    struct ListedMessage
    {
        int index = 0;
        int status = 0; // the listing's stat, 0 to 3
        std::string pdu;
        std::unique_ptr<TBFSMS> sms; // null when not decodable or not of an accepted kind
        std::string error; // why decoding failed; empty when it did not fail
    };
    // Every message of the read storage whatever its state ("AT+CMGL=4"), nothing skipped.
    // A modem that lists only in text mode is listed there for the indexes
    // ('AT+CMGL="ALL"'), and each message read in PDU mode ("AT+CMGR=").
    std::vector<ListedMessage> ListAll();
    // The PDU listing was refused and listing goes through text mode (until the next Open).
    bool TextModeListing() const { return m_textListing; }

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
    void enterPin();
    void chooseCharset();
    void checkSMSSupported() const;
    std::vector<ListedMessage> listInTextMode();
    std::uint8_t nextReference();

    bool m_disableATCommand = false;
    TBFSMSEncoding m_encoding = seUnicode;
    std::uint8_t m_validPeriod = 255;
    bool m_keypadStep = false;
    bool m_smsSupported = false;
    bool m_keypadSupported = false;
    std::string m_pin;
    bool m_pinRefused = false;
    PinOutcome m_pinOutcome = PinOutcome::NotAsked;
    std::string m_wantedCharset;
    std::string m_charset;
    bool m_textListing = false;
};

} // namespace modem
