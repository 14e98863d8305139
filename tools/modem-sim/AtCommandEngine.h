#pragma once

// The modem itself: reads the bytes the other side writes, answers AT commands as a
// 27.005/27.007 modem in PDU mode does, keeps the message storages and raises indications.
// It does no I/O: replies go to the output callback with the delay to apply.

#include "AtCommandParser.h"
#include "Json.h"
#include "Misbehaviour.h"
#include "ModemMemory.h"
#include "ModemProfile.h"

#include <array>
#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace modemsim {

// One PDU given with AT+CMGS, accepted or refused.
struct SubmitEvent
{
    std::string pdu; // as received, service centre field included
    int tpduLength = 0;
    bool accepted = false;
    int errorCode = 0; // +CMS ERROR code of a refused PDU
    int reference = 0; // reference given back
    bool statusReportRequested = false;
};

class AtCommandEngine
{
public:
    using Output = std::function<void(const std::string &bytes, int delayMs)>;
    using SubmitHandler = std::function<void(const SubmitEvent &)>;

    AtCommandEngine(ModemProfile profile, Output output);

    void setSubmitHandler(SubmitHandler handler) { m_onSubmit = std::move(handler); }

    // Bytes written by the other side.
    void receive(std::string_view bytes);
    // The other side closed the port (or it was unplugged): drop a half-typed line or PDU.
    void endSession();
    // Power comes back after an unplug: the settings a reset restores are restored.
    void powerOn();

    // Stores a received message (SMS-DELIVER) or a status report in the receive storage and
    // announces it as AT+CNMI asked. Returns the index, 0 when the storage is full, -1 when it
    // was routed straight to the other side (+CMT, +CDS) and not stored.
    int deliver(const std::string &pdu, int tpduLength, bool statusReport);
    // A key event (+CKEV) when AT+CMER asked for keypad indications; false when it did not.
    bool keyEvent(const std::string &key, int press);

    ModemMemory &memory() { return m_memory; }
    ModemProfile &profile() { return m_profile; }
    Misbehaviour &misbehaviour() { return m_misbehaviour; }
    const std::string &serviceCentre() const { return m_serviceCentre; }
    bool silent() const { return m_misbehaviour.silentAfter == 0; }
    bool pinLocked() const { return m_pinLocked; }
    void lockPin(const std::string &pin);
    void setNextReference(int reference);
    Json status() const;

private:
    struct Reply
    {
        std::string info; // lines separated by "\n", formatted at the end
        std::string final; // "OK", "ERROR", "+CMS ERROR: 322", ...
    };
    enum class InputMode { Command, Pdu, Text };

    void commandLine(const std::string &line);
    // Runs one command; returns false when it ended the line with an error.
    bool run(const AtCommand &cmd, Reply &reply);
    bool runBasic(const AtCommand &cmd, Reply &reply);
    bool runExtended(const AtCommand &cmd, Reply &reply);
    void pduComplete();
    void textComplete();
    void submit(const std::string &pdu, int tpduLength, bool statusReport, int delay);
    // Text mode (AT+CMGF=1, only with ModemProfile::textMode).
    bool textCmgs(const AtCommand &cmd, Reply &reply);
    bool textCmgl(const AtCommand &cmd, Reply &reply);
    // The text-mode header fields (after "+CMGL: <index>," or "+CMGR: ") and the text line
    // with its leading line break (none for a status report).
    bool textEntry(
        const StoredMessage &message, int index, std::string &header, std::string &text) const;
    void emit(const Reply &reply, int delayMs);
    void indication(const std::string &text);
    std::string formatInfo(const std::string &lines) const;
    void reset();

    bool cmsError(Reply &reply, int code) const;
    bool cmeError(Reply &reply, int code) const;
    bool error(Reply &reply) const;
    bool needPin(Reply &reply, bool sms) const;

    // Handlers, one per command form.
    bool cmgs(const AtCommand &cmd, Reply &reply, bool write);
    bool cmgl(const AtCommand &cmd, Reply &reply);
    bool cmgr(const AtCommand &cmd, Reply &reply);
    bool cmgd(const AtCommand &cmd, Reply &reply);
    bool cpms(const AtCommand &cmd, Reply &reply);
    bool csca(const AtCommand &cmd, Reply &reply);
    bool cnmi(const AtCommand &cmd, Reply &reply);
    bool cpin(const AtCommand &cmd, Reply &reply);
    bool cmer(const AtCommand &cmd, Reply &reply);
    // A set command of small integers each within its range list; stores them in values.
    bool setValues(const AtCommand &cmd, Reply &reply, const std::vector<std::set<int>> &allowed,
        int *values, bool sms);

    ModemProfile m_profile;
    Misbehaviour m_misbehaviour;
    Output m_output;
    SubmitHandler m_onSubmit;
    ModemMemory m_memory;
    std::vector<std::set<int>> m_cnmiAllowed;

    // Session input.
    InputMode m_mode = InputMode::Command;
    std::string m_line;
    std::string m_pdu;
    int m_pduLength = 0;
    bool m_pduWrite = false; // AT+CMGW rather than AT+CMGS
    int m_pduWriteStat = StoredMessage::StoUnsent;
    std::vector<std::string> m_deferred; // indications held while a PDU is typed

    // Settings a reset restores.
    bool m_echo = true;
    bool m_verbose = true;
    bool m_quiet = false;
    int m_cmee = 0;
    int m_cmgf = 0;
    std::array<int, 5> m_cnmi { 0, 0, 0, 0, 0 };
    std::array<int, 3> m_cmec { 0, 0, 0 };
    std::array<int, 5> m_cmer { 0, 0, 0, 0, 0 };
    int m_creg = 0;
    int m_csms = 0;
    int m_cfun = 1;
    std::string m_cscs = "IRA";
    std::array<int, 4> m_csmp { 17, 167, 0, 0 }; // text mode: first octet, validity, PID, DCS
    int m_csdh = 0;
    std::string m_textDestination;
    std::array<int, 3> m_sRegisters { 13, 10, 8 }; // S3, S4, S5

    // Kept across resets, as a SIM keeps them.
    std::string m_serviceCentre;
    bool m_pinLocked = false;
    int m_pinTriesLeft = 3;
    int m_nextReference = 1;
};

} // namespace modemsim
