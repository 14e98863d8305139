#pragma once

#include "gateway_core/GatewayStatements.h"
#include "gateway_core/ReceivePhase.h"
#include "gateway_core/SendJournal.h"
#include "gateway_core/ServiceLogFile.h"

#include "db/Connection.h"
#include "gateway_settings/TIniOptions.h"
#include "modem/TBFGSMModemClient.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ServiceHost;

namespace db {
class Result;
}

// The gateway service: start-up, the dispatch loop that stores the modem's unread messages in
// the inbox and sends one due outbox message per pass, and the service log. Everything runs on
// the thread that calls ServiceStart and ServiceExecute; only the modem's disconnection notice
// may come from elsewhere, and it touches ModemReady alone.
class TQuorvelGW
{
public:
    struct Options
    {
        std::string home; // Config.ini, ServiceLogFile.log, ports/
        std::chrono::milliseconds passInterval { 1000 };
        // The longest one database read or write may wait.
        std::chrono::seconds databaseTimeout { 30 };
        // The back-off's minute: a failed row waits 1, 2, 4, 8 then 16 of them.
        std::chrono::seconds retryUnit { 60 };
    };

    TQuorvelGW(Options options, ServiceHost &host);
    ~TQuorvelGW();
    TQuorvelGW(const TQuorvelGW &) = delete;
    TQuorvelGW &operator=(const TQuorvelGW &) = delete;

    // Reads the entries of an existing log file back; done once when the program starts.
    void LoadLog();

    // The start handler: settings, database server service, connection, modem. False when the
    // start failed (the loop must not run). Errors that escape (a COM port that is no number,
    // the modem refusing its set-up, the log not writable) end the start as well.
    bool ServiceStart();
    // The dispatch loop, left on a stop or shutdown request.
    void ServiceExecute();
    // Stop and shutdown requests: logged; the loop ends at the end of its current pass.
    void ServiceStop();
    void ServiceShutdown();

    // Opens the modem and prepares it for sending; ModemReady tells whether it worked.
    void OpenGSMConnection();

    // "dd/mm/yyyy" to "yyyy-mm-dd" (characters 7 to 10, 4 and 5, 1 and 2).
    static std::string datemySQL(std::string_view date);
    // The alphabet a message goes in: the row's msg_unicode (0 7-bit, 1 8-bit, 2 UCS2, anything
    // else 7-bit); a 7-bit text holding a character that the default alphabet cannot carry,
    // even as a look-alike, goes as UCS2 instead of losing it to blanks.
    static modem::TBFSMSEncoding messageEncoding(
        std::string_view msgUnicode, std::string_view text);

    ServiceLogFile &log() { return m_log; }
    bool modemReady() const { return m_modemReady.load(); }

private:
    void GSMModemDisconnect();
    void GSMModemSendStart(int total);
    void GSMModemSendComplete(int index);

    void logStopHandler();
    void processRequests();
    // True when the pass sent (or tried to send) a message.
    bool pass();
    bool ensureDatabase();
    bool flushPending();
    void logUnrecorded();
    // What an earlier run left in the send journal goes to the database before any send.
    void replayJournal();
    // A journal line that did not reach the disk is told once; sending goes on.
    void journalWritten(bool ok);
    bool receivePhase();
    // True when a message went to the modem (sent or refused): the next pass may start at once.
    bool sendPhase();
    // Takes the row for this gateway. False when another gateway has it now or the claim could
    // not be made (then nothing is sent, and failed says the pass should end).
    bool claimRow(const std::string &id, int state, const std::string &heldBy,
        const std::string &heldSince, bool &failed);
    // A statement that the cluster may roll back when another node's transaction won: run
    // again, never counted as a failed send.
    void executeRetried(const std::string &sql);
    // Sleeps the given time in short steps, handling stop requests on the way.
    void pauseFor(std::chrono::milliseconds duration);
    static std::string hostName();
    // The SIM's PIN and the message storage, after Open; false when the modem cannot be used.
    bool prepareModem();
    // Records a sent message: state 2 and send time, then copy and delete in one transaction.
    // False when the connection was lost on the way (the id is then kept for a later pass).
    bool recordSent(const std::string &id);
    // The copy to the history and the delete from the outbox, in one transaction.
    enum class Move { Moved, Failed, Lost };
    Move moveToHistory(const std::string &id);
    // One statement of the move's transaction. On an error the transaction is rolled back:
    // Again when the cluster rolled it back and another attempt is left, else the failure is
    // logged and Lost or Failed tells whether the connection went with it.
    enum class Step { Done, Again, Lost, Failed };
    Step runInMove(const std::string &sql, const std::string &failure, int attempt);
    // Sent rows left in the outbox by a failed copy, tried again.
    void retryUncopied();
    // The reference of a sent message, for its status report.
    void recordDelivery(const std::string &id, int reference, const std::string &number);

    // Statements on the gateway's connection. A connection found lost raises without a silent
    // reconnect: reconnecting is the pass's business, and it is logged.
    void execute(const std::string &sql);
    db::Result query(const std::string &sql);
    bool connectionLost() const;

    Options m_options;
    ServiceHost &m_host;
    ServiceLogFile m_log;
    gateway_settings::TIniOptions m_settings { gateway_settings::TIniOptions::Flavour::Gateway };
    std::unique_ptr<db::Connection> m_connection;
    std::unique_ptr<GatewayStatements> m_sql;
    modem::TBFGSMModemClient m_modem;
    // Written by the modem's event handlers, read by the loop.
    std::atomic<bool> m_modemReady { false };
    bool m_terminated = false;
    std::unique_ptr<ReceivePhase> m_receive;
    std::vector<std::string> m_pendingSent;
    std::unique_ptr<SendJournal> m_journal;
    bool m_journalFailing = false;
    unsigned m_passCount = 0;
    // The operator's pause after each sent message; zero: the next pass starts at once.
    std::chrono::milliseconds m_pauseAfterSend { 0 };
};
