/*
 * Builds the SQL text the gateway runs on its outbox, inbox and sent-items tables. The table and
 * field names come from construction, along with the claim settings: gateway name, staleness and
 * retry unit. A row to send goes through selectDue and claim, then markSent, copyToSentItems and
 * deleteFromOutbox; a failed send goes through backOff or countFailure instead. Values enter the
 * text through idLiteral or db::Connection::quote.
 */
#include "gateway_core/GatewayStatements.h"

#include "db/Connection.h"

#include <utility>

// Without a claim, the gateway name is empty and a claim goes stale after 600 seconds.
GatewayStatements::GatewayStatements(Names names)
    : GatewayStatements(std::move(names), Claim { "", 600 })
{ }

GatewayStatements::GatewayStatements(Names names, Claim claim)
    : m_names(std::move(names))
    , m_claim(std::move(claim))
{ }

// An id made of digits, with at most one leading minus, goes in as a bare number, and anything
// else is quoted. "42" and "-7" stay as they are, while "" and "4a" are quoted.
std::string GatewayStatements::idLiteral(std::string_view id)
{
    std::string_view digits = id;
    if (!digits.empty() && digits.front() == '-')
        digits.remove_prefix(1);
    bool whole = !digits.empty();
    for (char c : digits)
        whole = whole && c >= '0' && c <= '9';
    return whole ? std::string(id) : db::Connection::quote(id);
}

// A row is due when it is in the given state, its time has passed, it is unclaimed or its claim is
// older than staleSeconds (600 is ten minutes), and any retry time has been reached.
std::string GatewayStatements::dueCondition(int state) const
{
    return "msg_etat = " + std::to_string(state)
        + " AND msg_datetime < now() AND (msg_claimed IS NULL OR msg_claimed < now() - INTERVAL "
        + std::to_string(m_claim.staleSeconds)
        + " SECOND) AND (msg_next_try IS NULL OR msg_next_try <= now())";
}

std::string GatewayStatements::selectDue() const
{
    std::string branches;
    // Each sendable state gets its own branch that takes its oldest due row, and the outer query
    // keeps the oldest of those. With UNION ALL, each branch's LIMIT needs its parentheses.
    for (int state : SendableStates) {
        if (!branches.empty())
            branches += " UNION ALL ";
        branches += "(SELECT * FROM " + m_names.outbox + " WHERE " + dueCondition(state)
            + " ORDER BY msg_datetime LIMIT 1)";
    }
    return "SELECT * FROM (" + branches + ") due ORDER BY msg_datetime LIMIT 1";
}

std::string GatewayStatements::claim(std::string_view id, int state) const
{
    // The WHERE repeats the due condition, so the update changes nothing when another gateway has
    // claimed the row, or the row stopped being due, since it was selected.
    return "UPDATE " + m_names.outbox
        + " SET msg_gateway = " + db::Connection::quote(m_claim.gateway)
        + ", msg_claimed = now() WHERE msg_id = " + idLiteral(id) + " AND " + dueCondition(state);
}

std::string GatewayStatements::releaseClaim(std::string_view id) const
{
    return "UPDATE " + m_names.outbox + " SET msg_claimed = NULL WHERE msg_id = " + idLiteral(id);
}

std::string GatewayStatements::backOff(std::string_view id) const
{
    return "UPDATE " + m_names.outbox + " SET msg_claimed = NULL, msg_next_try = now() + INTERVAL "
        + std::to_string(m_claim.retryUnitSeconds) + " SECOND WHERE msg_id = " + idLiteral(id);
}

std::string GatewayStatements::markTaken(std::string_view id) const
{
    return "UPDATE " + m_names.outbox + " SET " + m_names.stateField + " = 10 WHERE "
        + m_names.idField + " = " + idLiteral(id);
}

std::string GatewayStatements::markSent(std::string_view id) const
{
    return "UPDATE " + m_names.outbox
        + " SET msg_etat = 2, msg_date_envoi = now() WHERE msg_id = " + idLiteral(id);
}

std::string GatewayStatements::copyToSentItems(std::string_view id) const
{
    return "INSERT INTO " + m_names.sentItems + " SELECT * FROM " + m_names.outbox
        + " WHERE msg_id = " + idLiteral(id);
}

std::string GatewayStatements::deleteFromOutbox(std::string_view id) const
{
    return "DELETE FROM " + m_names.outbox + " WHERE msg_id = " + idLiteral(id);
}

std::string GatewayStatements::countFailure(std::string_view id, int nextState) const
{
    // States 11 to 14 wait the retry unit shifted left by nextState - 10. With a 60 s unit, state
    // 11 waits 120 s, 12 waits 240 s, 13 waits 480 s and 14 waits 960 s. Any other state gets a
    // NULL next try.
    std::string nextTry = "NULL";
    if (nextState >= 11 && nextState <= 14)
        nextTry = "now() + INTERVAL "
            + std::to_string(static_cast<long long>(m_claim.retryUnitSeconds) << (nextState - 10))
            + " SECOND";
    return "UPDATE " + m_names.outbox + " SET msg_etat = " + std::to_string(nextState)
        + ", msg_claimed = NULL, msg_next_try = " + nextTry + " WHERE msg_id = " + idLiteral(id);
}

std::string GatewayStatements::selectUncopied() const
{
    // Finds this gateway's rows still in state 2, sent but not yet moved, at most 20 per call.
    return "SELECT " + m_names.idField + " FROM " + m_names.outbox + " WHERE " + m_names.stateField
        + " = 2 AND msg_gateway = " + db::Connection::quote(m_claim.gateway) + " ORDER BY "
        + m_names.idField + " LIMIT 20";
}

std::string GatewayStatements::insertReceived(
    std::string_view text, std::string_view date, std::string_view number) const
{
    // Every value is quoted, the date included.
    return "INSERT INTO " + m_names.inbox + " ( msg_text, msg_datetime, msg_num_tel) VALUES ( "
        + db::Connection::quote(text) + " , " + db::Connection::quote(date) + " , "
        + db::Connection::quote(number) + " )";
}
