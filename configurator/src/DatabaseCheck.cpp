/*
 * Checks the gateway's MySQL or MariaDB database with the given settings. tryConnection only
 * connects and reports the error text. counts connects, counts sent rows in the sent-items table
 * and failed rows in the outbox, and splits both by gateway name. Every check opens its own
 * connection with a short connect timeout, and configured table and column names pass through
 * tableName before they are put into the SQL.
 */
#include "configurator/DatabaseCheck.h"

#include "db/Connection.h"
#include "db/DbError.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace {

db::ConnectionParams paramsOf(const gateway_settings::TIniOptions &s)
{
    db::ConnectionParams p = s.connectionParams();
    p.connectTimeout = DatabaseCheck::ConnectTimeoutSeconds;
    return p;
}

// Returns the first column of the first row, or 0 when there is no row; a non-numeric value makes
// std::stoll throw.
long long countOf(db::Connection &c, const std::string &sql)
{
    db::Result r = c.query(sql);
    if (!r.next())
        return 0;
    return std::stoll(r.text(0));
}

DatabaseCheck::PerGateway perGatewayOf(
    db::Connection &c, const std::string &table, const std::string &stateField, int state)
{
    DatabaseCheck::PerGateway counts;
    // Rows without a gateway name are grouped under an empty name, and the list comes sorted by
    // that name.
    db::Result r = c.query("SELECT COALESCE(msg_gateway, ''), COUNT(*) FROM `" + table + "` WHERE `"
        + stateField + "` = " + std::to_string(state)
        + " GROUP BY COALESCE(msg_gateway, '') ORDER BY 1");
    while (r.next())
        counts.emplace_back(r.text(0), std::stoll(r.text(1)));
    return counts;
}

} // namespace

DatabaseCheck::DatabaseCheck(const gateway_settings::TIniOptions &settings)
    : m_settings(settings)
{ }

bool DatabaseCheck::supportedProtocol(const std::string &protocol)
{
    std::string p = protocol;
    std::transform(p.begin(), p.end(), p.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The lowered text must start with "mysql" or "mariadb": "MySQL-5" passes, "postgresql" does
    // not.
    return p.rfind("mysql", 0) == 0 || p.rfind("mariadb", 0) == 0;
}

std::string DatabaseCheck::tableName(const std::string &configured, const char *fallback)
{
    // Names go into the statement as they stand: only letters, digits and "_" are taken.
    const bool plain = !configured.empty() && configured.size() <= 64
        && std::all_of(configured.begin(), configured.end(),
            [](unsigned char c) { return std::isalnum(c) || c == '_'; });
    // For example, "sent items" holds a space, so the fallback, such as "messages", is used
    // instead.
    return plain ? configured : fallback;
}

DatabaseCheck::Outcome DatabaseCheck::tryConnection() const
{
    Outcome out;
    // No connection is tried: connected stays false and the message names the protocol.
    if (!supportedProtocol(m_settings.Protocol)) {
        out.message = "unsupported protocol '" + m_settings.Protocol + "'";
        return out;
    }
    try {
        db::Connection c(paramsOf(m_settings));
        c.connect();
        out.connected = true;
    } catch (const std::exception &e) {
        out.message = e.what();
    }
    return out;
}

std::optional<DatabaseCheck::Counts> DatabaseCheck::counts() const
{
    if (!supportedProtocol(m_settings.Protocol))
        return std::nullopt;
    try {
        db::Connection c(paramsOf(m_settings));
        c.connect();
        const std::string sent = tableName(m_settings.SentItems.TableName, "messages");
        const std::string outbox = tableName(m_settings.OutBox.TableName, "outbox");
        const std::string state = tableName(m_settings.OutBox.StateField, "msg_etat");
        Counts n;
        // The sent table's state column is always msg_etat; only the outbox state column name
        // comes from the settings.
        n.sent = countOf(c, "SELECT COUNT(*) FROM `" + sent + "` WHERE msg_etat = 2");
        n.failed = countOf(c, "SELECT COUNT(*) FROM `" + outbox + "` WHERE `" + state + "` = 15");
        // A database from before gateways named their rows has no such column: the totals
        // still stand.
        try {
            n.sentByGateway = perGatewayOf(c, sent, "msg_etat", 2);
            n.failedByGateway = perGatewayOf(c, outbox, state, 15);
        } catch (const db::DbError &) {
            n.sentByGateway.clear();
            n.failedByGateway.clear();
        }
        return n;
    } catch (const std::exception &) {
        // Any failure, such as a refused connection or a non-numeric count, gives no counts at
        // all.
        return std::nullopt;
    }
}
