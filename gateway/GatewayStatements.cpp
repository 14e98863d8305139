/*
 * Builds SQL statement texts for the outbox, sent-items and inbox tables by joining the table and
 * column names held in m_names with fixed clauses; nothing here runs them. Row ids reach each
 * statement through idLiteral, and received text, date and number through db::Connection::quote.
 */
#include "GatewayStatements.h"

#include "db/Connection.h"

#include <utility>

GatewayStatements::GatewayStatements(Names names)
    : m_names(std::move(names))
{ }

// A single leading minus is set aside before the digit check: "-42" and "7" go in unchanged, while
// "", "-" and "12a" leave whole false and are quoted.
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

std::string GatewayStatements::selectDue() const
{
    return "SELECT * FROM " + m_names.outbox + " WHERE msg_etat IN (1,10,11,12,13,14) "
        + " AND msg_datetime < now() ORDER BY msg_datetime LIMIT 1";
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
    // INSERT with SELECT * and no column list needs sentItems to have the outbox's columns, in the
    // same order.
    return "INSERT INTO " + m_names.sentItems + " SELECT * FROM " + m_names.outbox
        + " WHERE msg_id = " + idLiteral(id);
}

std::string GatewayStatements::deleteFromOutbox(std::string_view id) const
{
    return "DELETE FROM " + m_names.outbox + " WHERE msg_id = " + idLiteral(id);
}

std::string GatewayStatements::countFailure(std::string_view id, int nextState) const
{
    // nextState is an int written by std::to_string, so it needs no quoting.
    return "UPDATE " + m_names.outbox + " SET msg_etat = " + std::to_string(nextState)
        + " WHERE msg_id = " + idLiteral(id);
}

std::string GatewayStatements::insertReceived(
    std::string_view text, std::string_view date, std::string_view number) const
{
    return "INSERT INTO " + m_names.inbox + " ( msg_text, msg_datetime, msg_num_tel) VALUES ( "
        + db::Connection::quote(text) + " , " + db::Connection::quote(date) + " , "
        + db::Connection::quote(number) + " )";
}
