#pragma once

#include "gateway_core/ReceivedPartsBuffer.h"

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class GatewayStatements;
class ServiceLogFile;

namespace db {
class Result;
}

namespace modem {
class TBFGSMModemClient;
class TBFSMS;
} // namespace modem

// The receive phase of the dispatch loop: lists everything the modem holds, whatever its read
// state, stores each received message in the inbox and deletes it from the modem once its row
// is committed (never before), lays status reports on their sent messages, and keeps the parts
// of long messages on the modem until their set is whole. An entry that cannot be decoded is
// logged with its PDU and left where it is.
class ReceivePhase
{
public:
    struct Options
    {
        bool statusReportsToInbox = false;
        std::chrono::seconds partsWait { 600 };
    };
    // The gateway's statements on its connection: they throw db::DbError.
    struct Database
    {
        std::function<void(const std::string &)> execute;
        std::function<db::Result(const std::string &)> query;
        // The connection is gone (the pass must end).
        std::function<bool()> lost;
    };

    ReceivePhase(modem::TBFGSMModemClient &modem, ServiceLogFile &log, const GatewayStatements &sql,
        Options options);

    // One pass. False when the database went away on the way (what was not stored stays on
    // the modem for a later pass).
    bool run(const Database &db);

private:
    struct Stored
    {
        std::string number;
        std::string text;
        std::string date; // "yyyy-mm-dd hh:mm:ss"
    };

    // Inserts the row unless it is there already (a gateway stopped between the insert and
    // the delete lists the message again). False when it could not be written.
    bool store(const Database &db, const Stored &row, bool &lost);
    bool storeReport(const Database &db, const modem::TBFSMS &report, bool &lost);
    void remove(int index, const std::string &pdu);

    modem::TBFGSMModemClient &m_modem;
    ServiceLogFile &m_log;
    const GatewayStatements &m_sql;
    Options m_options;
    ReceivedPartsBuffer m_parts;
    // Entries already logged as undecodable (index and PDU), so each is logged once.
    std::set<std::pair<int, std::string>> m_reported;
    // Stored messages whose delete the modem refused: deleted again, never stored again.
    std::set<std::pair<int, std::string>> m_storedNotDeleted;
};
