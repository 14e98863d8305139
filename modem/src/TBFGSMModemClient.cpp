/*
 * Drives a GSM modem over AT commands on top of TBFATCommandsClient. Open runs the base open and
 * then initialise, which sets echo and verbose replies, probes keypad reporting, enters the PIN,
 * picks the character set and switches to PDU mode, recording what worked in flags such as
 * m_smsSupported and m_keypadSupported. The message methods check the connection, return an empty
 * result when m_disableATCommand is set, and otherwise send a command and hand the reply to the
 * parsers. Sending splits text into parts, encodes each as a submit PDU with one shared reference
 * and reports through the On callbacks. Indications are scanned on the reading thread, queued with
 * PostNotification and dispatched later in HandleNotification.
 */
#include "modem/TBFGSMModemClient.h"

#include "modem/AtParsers.h"
#include "modem/ConversionError.h"
#include "modem/ModemError.h"

#include <chrono>
#include <mutex>
#include <random>

namespace modem {

namespace {

// Seeded once from the clock, for the concatenation references of all components.
std::uint8_t drawReference()
{
    static std::mutex mutex;
    // Static, so the seed is taken once on the first call and every later client continues the
    // same sequence.
    static std::minstd_rand generator(static_cast<unsigned>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    // The lock serialises draws from several threads; each draw yields a value from 0 to 254,
    // never 255.
    std::lock_guard lock(mutex);
    return static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 254)(generator));
}

// Runs f and drops any std::exception it throws, so one refused setup command does not stop the
// ones after it; exceptions not derived from std::exception still pass through.
template <typename F> void ignoringFailures(F &&f)
{
    try {
        f();
    } catch (const std::exception &) { }
}

} // namespace

TBFGSMModemClient::TBFGSMModemClient() = default;

TBFGSMModemClient::~TBFGSMModemClient()
{
    // The reading thread calls ScanReceived of this class: stop it before this part goes.
    if (Active())
        CloseLink(false);
}

void TBFGSMModemClient::Open()
{
    // The base open must succeed first, since initialise talks to the modem through
    // ExecuteCommand.
    TBFATCommandsClient::Open();
    initialise();
}

void TBFGSMModemClient::Close()
{
    // Reset so keypad support is probed again by the next Open.
    m_keypadSupported = false;
    TBFATCommandsClient::Close();
}

void TBFGSMModemClient::initialise()
{
    // ATE1 turns echo on, ATQ0 keeps result codes sent and ATV1 makes them words; each is tried on
    // its own, so one refusal does not stop the others.
    for (const char *command : { "ATE1", "ATQ0", "ATV1" })
        ignoringFailures([&] { ExecuteCommand(command); });

    m_keypadSupported = false;
    // Keypad support counts as present as soon as the AT+CKPD test is accepted, even if the CMEC
    // or CMER after it is refused; the second CMER form is tried only when the first fails, and
    // its own failure is dropped.
    if (m_keypadStep) {
        ignoringFailures([&] {
            ExecuteCommand("AT+CKPD=?");
            m_keypadSupported = true;
            ExecuteCommand("AT+CMEC=2");
            try {
                ExecuteCommand("AT+CMER=2,1,0,0");
            } catch (const std::exception &) {
                ignoringFailures([&] { ExecuteCommand("AT+CMER=3,2,0,0"); });
            }
        });
    }

    // A SIM that waits for its PIN refuses every message command: the PIN comes first.
    enterPin();
    chooseCharset();
    // Reset on each initialise so ListAll tries PDU-mode listing again after a reopen.
    m_textListing = false;

    // SMS support hinges only on AT+CMGF=0 (PDU mode) being accepted; AT+CFUN=1 before it may fail
    // without effect on the flag.
    m_smsSupported = false;
    ignoringFailures([&] { ExecuteCommand("AT+CFUN=1"); });
    ignoringFailures([&] {
        ExecuteCommand("AT+CMGF=0");
        m_smsSupported = true;
        ignoringFailures([&] {
            // The CNMI command is built from the modem's own test reply; an empty command is not
            // sent.
            const std::string command = cnmiCommandFor(ExecuteCommand("AT+CNMI=?"));
            if (!command.empty())
                ExecuteCommand(command);
        });
    });
}

void TBFGSMModemClient::SetPIN(const std::string &pin)
{
    // A refusal is remembered per PIN: setting the same PIN again keeps it, so enterPin does not
    // resend a PIN the SIM already rejected; only a different PIN clears it.
    if (pin != m_pin)
        m_pinRefused = false;
    m_pin = pin;
}

void TBFGSMModemClient::enterPin()
{
    // The outcome stays NotAsked when no PIN is set, when the CPIN query fails, or when the SIM
    // reports a state other than SIM PIN or SIM PUK.
    m_pinOutcome = PinOutcome::NotAsked;
    if (m_pin.empty())
        return; // nobody gave a PIN: the dialogue stays as it was
    std::string state;
    try {
        state = parsePinState(ExecuteCommand("AT+CPIN?"));
    } catch (const ModemError &) {
        return; // a modem without the command, or without a SIM: the later steps tell
    }
    // After one refusal the PIN is not sent again: every later initialise reports Refused until
    // SetPIN gets a different PIN. A state that starts with SIM PUK means Blocked, and nothing is
    // sent.
    if (state == "SIM PIN") {
        if (m_pinRefused) {
            m_pinOutcome = PinOutcome::Refused;
        } else {
            try {
                ExecuteCommand("AT+CPIN=\"" + m_pin + "\"");
                m_pinOutcome = PinOutcome::Entered;
            } catch (const ModemError &) {
                m_pinRefused = true;
                m_pinOutcome = PinOutcome::Refused;
            }
        }
    } else if (state.rfind("SIM PUK", 0) == 0) {
        m_pinOutcome = PinOutcome::Blocked;
    }
}

void TBFGSMModemClient::chooseCharset()
{
    // Numbers in replies (the service centre) come in the modem's character set; GSM keeps
    // them plain digits. A modem that refuses it keeps its own set, which is then asked for.
    m_charset.clear();
    if (m_wantedCharset.empty())
        return;
    try {
        ExecuteCommand("AT+CSCS=\"" + m_wantedCharset + "\"");
        m_charset = m_wantedCharset;
        return;
    } catch (const ModemError &) { }
    ignoringFailures([&] {
        const std::string reply = ExecuteCommand("AT+CSCS?");
        // Takes the text between the first two quotes: for +CSCS: "ucs2" q1 is 7 and q2 is 12,
        // giving ucs2, stored as UCS2. A reply without two quotes leaves m_charset empty.
        const std::size_t q1 = reply.find('"');
        const std::size_t q2 = q1 == std::string::npos ? q1 : reply.find('"', q1 + 1);
        if (q2 != std::string::npos)
            m_charset = upperCased(reply.substr(q1 + 1, q2 - q1 - 1));
    });
}

void TBFGSMModemClient::checkSMSSupported() const
{
    // Throws when initialise could not switch the modem to PDU mode.
    if (!m_smsSupported)
        throw ModemError("This device did not support SMS commands.");
}

std::string TBFGSMModemClient::GetServiceCenter()
{
    CheckConnected();
    // With AT commands disabled the getters return empty values after the connection check instead
    // of failing.
    if (m_disableATCommand)
        return {};
    checkSMSSupported();
    return parseServiceCenter(ExecuteCommand("AT+CSCA?"));
}

void TBFGSMModemClient::SetServiceCenter(const std::string &number)
{
    CheckConnected();
    if (m_disableATCommand)
        return;
    if (!isValidPhoneNumber(number))
        throw ModemError("Invalid phone number.");
    // 145 marks an international number (leading +), 129 any other; with the UCS2 charset the
    // number is sent encoded, as the modem reads it in that set.
    const char *type = !number.empty() && number.front() == '+' ? "145" : "129";
    const std::string written = m_charset == "UCS2" ? encodeUcs2Number(number) : number;
    ExecuteCommand("AT+CSCA=\"" + written + "\", " + type);
}

TBFSMSMemory TBFGSMModemClient::GetMemory(std::uint8_t slot)
{
    CheckConnected();
    if (m_disableATCommand)
        return mmUnknown;
    checkSMSSupported();
    return parseMemory(ExecuteCommand("AT+CPMS?"), slot);
}

void TBFGSMModemClient::SetMemory(std::uint8_t slot, TBFSMSMemory memory)
{
    CheckConnected();
    if (m_disableATCommand)
        return;
    // AT+CPMS sets all three memories together, so the current three are read back first and only
    // slot is replaced. A slot above 2 changes nothing, though the three reads have already been
    // sent.
    std::string names[3];
    for (int i = 0; i < 3; ++i)
        names[i] = memoryName(GetMemory(static_cast<std::uint8_t>(i)));
    if (slot > 2)
        return;
    names[slot] = memoryName(memory);
    ExecuteCommand("AT+CPMS=\"" + names[0] + "\", \"" + names[1] + "\", \"" + names[2] + "\"");
}

std::vector<std::vector<TBFSMSMemory>> TBFGSMModemClient::SupportedMemories()
{
    CheckConnected();
    std::vector<std::vector<TBFSMSMemory>> slots;
    if (m_disableATCommand)
        return slots;
    checkSMSSupported();
    // One inner list per memory slot in the test reply, each name mapped to a TBFSMSMemory.
    for (const std::vector<std::string> &names : parseMemoryTest(ExecuteCommand("AT+CPMS=?"))) {
        std::vector<TBFSMSMemory> memories;
        for (const std::string &name : names)
            memories.push_back(memoryFromName(name));
        slots.push_back(std::move(memories));
    }
    return slots;
}

SubmitPdu TBFGSMModemClient::EncodePDU(const std::string &serviceCenter, const std::string &number,
    const std::string &text, bool flash, bool multipart, bool statusReport, std::uint8_t partCount,
    std::uint8_t partNumber, std::uint8_t reference)
{
    CheckConnected();
    return EncodeSubmitPDU(serviceCenter, number, text, flash, multipart, statusReport, partCount,
        partNumber, reference, m_encoding, m_validPeriod);
}

std::unique_ptr<TBFSMS> TBFGSMModemClient::DecodePDU(
    const std::string &pdu, int index, int status) const
{
    return modem::DecodePDU(pdu, index, status);
}

std::uint8_t TBFGSMModemClient::nextReference()
{
    return drawReference();
}

std::uint8_t TBFGSMModemClient::SendSMS(const std::string &serviceCenter, const std::string &number,
    const std::string &text, bool flash, bool statusReport)
{
    // With AT commands disabled nothing is sent, no event fires and 0 comes back.
    if (m_disableATCommand)
        return 0;
    checkSMSSupported();
    CheckConnected();

    // One reference for all parts, so they belong together; multipart is set only when there are
    // two or more.
    const std::uint8_t reference = nextReference();
    // Refused here, before any event or command, when it needs more than 255 parts.
    const std::vector<std::string> parts = SplitSMSText(text, m_encoding);
    const int count = static_cast<int>(parts.size());
    const bool multipart = count > 1;

    // Failures in OnSendStart are swallowed, but those of OnProgress and OnSendComplete reach the
    // caller, as do command failures, which end the loop with the remaining parts unsent.
    if (OnSendStart) {
        try {
            OnSendStart(*this, count);
        } catch (...) { }
    }

    int result = 0;
    for (int n = 1; n <= count; ++n) {
        if (OnProgress)
            OnProgress(*this, n, count);
        const SubmitPdu pdu = EncodePDU(serviceCenter, number,
            parts[static_cast<std::size_t>(n - 1)], flash, multipart, statusReport,
            static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(n), reference);
        // The modem first gets the length, then the PDU ended by Ctrl-Z (0x1A). parseCmgsReference
        // updates result from each reply, so the value left after the last part is what
        // OnSendComplete sees and what is returned, cut to 8 bits.
        ExecuteCommand("AT+CMGS=" + std::to_string(pdu.cmgsLength()));
        const std::string reply = ExecuteCommand(pdu.pdu + '\x1A');
        parseCmgsReference(reply, result);
    }

    if (OnSendComplete)
        OnSendComplete(*this, result);
    return static_cast<std::uint8_t>(result);
}

std::unique_ptr<TBFSMSes> TBFGSMModemClient::ListSMS(std::uint8_t status, bool merge)
{
    CheckConnected();
    if (m_disableATCommand)
        return nullptr;
    checkSMSSupported();
    // status is one above the CMGL status code: 1 lists code 0, 5 lists code 4; 0 would give -1
    // and is refused.
    if (status == 0)
        throw ModemError("Invalid SMS type.");

    const std::string reply = ExecuteCommand("AT+CMGL=" + std::to_string(status - 1));
    auto list = std::make_unique<TBFSMSes>();
    for (const ListingEntry &entry : parseListing(reply)) {
        // Entries without a PDU, or whose decode throws or yields nothing, are left out; merge
        // then hands the finished list to mergeParts.
        if (!entry.hasPdu || entry.pdu.empty())
            continue;
        try {
            if (auto sms = modem::DecodePDU(entry.pdu, entry.index, entry.status))
                list->Add(std::move(sms));
        } catch (const std::exception &) {
            // An entry that does not decode is skipped; the others are still listed.
        }
    }
    if (merge)
        mergeParts(*list);
    return list;
}

std::unique_ptr<TBFSMS> TBFGSMModemClient::ReadSMS(int index)
{
    CheckConnected();
    if (m_disableATCommand)
        return nullptr;
    checkSMSSupported();
    const std::string reply = ExecuteCommand("AT+CMGR=" + std::to_string(index));
    // The first entry whose PDU decodes is returned; null when none does, an empty reply included.
    for (const ListingEntry &entry : parseReadReply(reply)) {
        if (entry.pdu.empty())
            continue;
        if (auto sms = modem::DecodePDU(entry.pdu, index, entry.status))
            return sms;
    }
    return nullptr;
}

std::vector<TBFGSMModemClient::ListedMessage> TBFGSMModemClient::ListAll()
{
    CheckConnected();
    if (m_disableATCommand)
        return {};
    checkSMSSupported();
    std::vector<ListingEntry> entries;
    // Once PDU listing was refused and text listing worked, later calls go straight to text mode.
    if (m_textListing)
        return listInTextMode();
    try {
        // Status 4 asks for every stored message.
        entries = parseListing(ExecuteCommand("AT+CMGL=4"));
    } catch (const ModemError &) {
        // Refused in PDU mode: some modems list only in text mode. Kept to when that works.
        std::vector<ListedMessage> listed = listInTextMode();
        // Set only after text listing returned, so a text listing that throws leaves the next call
        // trying PDU mode again.
        m_textListing = true;
        return listed;
    }

    std::vector<ListedMessage> listed;
    for (ListingEntry &entry : entries) {
        ListedMessage m;
        m.index = entry.index;
        m.status = entry.status;
        m.pdu = std::move(entry.pdu);
        // Every entry is kept: a decode failure or null result is written to error, so the caller
        // still sees unreadable entries with their raw PDU.
        try {
            m.sms = modem::DecodePDU(m.pdu, m.index, m.status);
            if (!m.sms && !m.pdu.empty())
                m.error = "not a message of a received or stored kind";
            else if (!m.sms)
                m.error = "no PDU";
        } catch (const std::exception &e) {
            m.error = e.what();
        }
        listed.push_back(std::move(m));
    }
    return listed;
}

std::vector<TBFGSMModemClient::ListedMessage> TBFGSMModemClient::listInTextMode()
{
    std::vector<int> indexes;
    // Text mode only yields the indexes; the modem is put back in PDU mode on every path, a failed
    // listing included, because the rest of the class reads and sends PDUs.
    ExecuteCommand("AT+CMGF=1");
    try {
        indexes = parseTextListingIndexes(ExecuteCommand("AT+CMGL=\"ALL\""));
    } catch (...) {
        ExecuteCommand("AT+CMGF=0");
        throw;
    }
    ExecuteCommand("AT+CMGF=0");

    std::vector<ListedMessage> listed;
    for (int index : indexes) {
        ListedMessage m;
        m.index = index;
        // Each index is read back in PDU mode; a ModemError or ConversionError marks only that
        // entry, while other exception types leave the method.
        try {
            const std::vector<ListingEntry> entries
                = parseReadReply(ExecuteCommand("AT+CMGR=" + std::to_string(index)));
            if (entries.empty())
                throw ConversionError("The reply holds no message.");
            m.status = entries.front().status;
            m.pdu = entries.front().pdu;
            m.sms = modem::DecodePDU(m.pdu, m.index, m.status);
            if (!m.sms)
                m.error = "not a message of a received or stored kind";
        } catch (const ModemError &e) {
            m.error = e.what();
        } catch (const ConversionError &e) {
            m.error = e.what();
        }
        listed.push_back(std::move(m));
    }
    return listed;
}

void TBFGSMModemClient::DeleteSMS(int index)
{
    CheckConnected();
    if (m_disableATCommand)
        return;
    checkSMSSupported();
    ExecuteCommand("AT+CMGD=" + std::to_string(index));
}

void TBFGSMModemClient::ScanReceived(std::string &buffer)
{
    // Runs on the link's reading thread: it only queues the indications found in buffer, and the
    // callbacks run later in HandleNotification.
    scanIndications(
        buffer, [this](int code, int first, int second) { PostNotification(code, first, second); });
}

void TBFGSMModemClient::HandleNotification(const NotificationQueue::Notification &n)
{
    try {
        switch (n.code) {
        // For message indications first carries the memory and second the index; for keypad, first
        // is the key and second is 1 for pressed, 0 for released, and any other value is ignored.
        case NotifyNewMessage:
            if (OnNew)
                OnNew(*this, mtDeliver, static_cast<TBFSMSMemory>(n.first), n.second);
            return;
        case NotifyNewStatusReport:
            if (OnNew)
                OnNew(*this, mtDeliverReport, static_cast<TBFSMSMemory>(n.first), n.second);
            return;
        case NotifyKeypad:
            if (n.second == 1 && OnDown)
                OnDown(*this, static_cast<TBFKey>(n.first));
            else if (n.second == 0 && OnUp)
                OnUp(*this, static_cast<TBFKey>(n.first));
            return;
        default:
            break;
        }
    } catch (...) {
        // Handlers of indications run from the owner's event loop: their failures stop here.
        return;
    }
    // Only codes not handled above reach the base; a handler that throws ends handling without
    // forwarding.
    TBFATCommandsClient::HandleNotification(n);
}

} // namespace modem
