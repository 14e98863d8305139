/*
 * Wraps one MariaDB client handle and the session setup it needs. connect() picks a host from the
 * list and connectTo() opens it: it sets the timeouts, the character set and no automatic
 * reconnect, checks that a cluster node is ready, then adjusts the SQL mode. execute(), query()
 * and prepare() go through ensureOpen(), which reconnects when there is no handle or the lost flag
 * is set. fail() sets that flag, which is shared with the statements prepared on the same handle,
 * and close() replaces it with a fresh one so a new handle starts clean.
 */
#include "db/Connection.h"

#include "db/DbError.h"

#include <mysql.h>
#include <mysqld_error.h>

#include <optional>

#include <utility>

namespace db {

Connection::Connection(ConnectionParams params)
    : m_params(std::move(params))
    , m_hosts(m_params.host, m_params.port)
{
    // A host setting that yields no entries, such as one that is empty or only commas, falls back
    // to localhost.
    if (m_hosts.empty())
        m_hosts = HostList("localhost", m_params.port);
}

Connection::~Connection()
{
    close();
}

void Connection::close() noexcept
{
    if (m_mysql) {
        mysql_close(m_mysql);
        m_mysql = nullptr;
    }
    // Statements made on the old handle keep the old flags; a new connection gets new ones.
    m_lost = std::make_shared<bool>(false);
    m_rowsRefused = std::make_shared<bool>(false);
}

void Connection::connect()
{
    // The host that was lost is tried last.
    if (m_mysql && *m_lost)
        m_next = (m_current + 1) % m_hosts.size();
    close();
    // With a socket or a single host there is no rotation, and the connect error reaches the
    // caller unchanged.
    if (!m_params.socket.empty() || m_hosts.size() == 1) {
        m_current = 0;
        connectTo(m_hosts.at(0));
        return;
    }
    std::optional<DbError> last;
    for (std::size_t k = 0; k < m_hosts.size(); ++k) {
        const std::size_t i = (m_next + k) % m_hosts.size();
        m_current = i;
        try {
            connectTo(m_hosts.at(i));
            // The next connect after a plain close() starts again from the host that worked.
            m_next = i;
            return;
        } catch (const DbError &e) {
            last = e;
        }
    }
    // After every host has failed, the next attempt starts from the first host again.
    m_next = 0;
    // Here last is always set, since this branch needs at least two hosts and each of them threw.
    throw DbError("No host of " + m_params.host + " answers; last: " + last->what(), last->code());
}

void Connection::connectTo(const HostList::Host &target)
{
    close();
    m_mysql = mysql_init(nullptr);
    if (!m_mysql)
        throw DbError("Out of memory");
    const bool several = m_hosts.size() > 1 && m_params.socket.empty();
    // With other nodes to go to, a silent one is left sooner.
    unsigned timeout = m_params.connectTimeout > 0 ? m_params.connectTimeout : several ? 3 : 10;
    mysql_optionsv(m_mysql, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    unsigned ioTimeout = m_params.ioTimeoutSeconds;
    if (ioTimeout == 0 && several)
        ioTimeout = 60;
    if (ioTimeout > 0) {
        mysql_optionsv(m_mysql, MYSQL_OPT_READ_TIMEOUT, &ioTimeout);
        mysql_optionsv(m_mysql, MYSQL_OPT_WRITE_TIMEOUT, &ioTimeout);
    }
    mysql_optionsv(m_mysql, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    my_bool off = 0;
    // Automatic reconnect is off so that a lost link surfaces as an error. ensureOpen() then
    // reconnects through connectTo(), which runs the whole session setup again.
    mysql_optionsv(m_mysql, MYSQL_OPT_RECONNECT, &off);
    const char *socket = m_params.socket.empty() ? nullptr : m_params.socket.c_str();
    // A given socket means a local connection whatever the host says.
    const char *host = socket ? "localhost" : target.name.c_str();
    if (!mysql_real_connect(m_mysql, host, m_params.user.c_str(), m_params.password.c_str(),
            m_params.database.empty() ? nullptr : m_params.database.c_str(),
            socket ? m_params.port : target.port, socket, 0)) {
        // The error is built before mysql_close(), because the message text belongs to the handle
        // that the close frees.
        DbError err(mysql_error(m_mysql), mysql_errno(m_mysql));
        mysql_close(m_mysql);
        m_mysql = nullptr;
        throw err;
    }
    if (several) {
        // A cluster node cut off from its cluster accepts connections but refuses work.
        std::optional<std::string> ready;
        try {
            // query() does not reconnect here: the close() above gave a fresh lost flag that is
            // false, and m_mysql is set.
            Result on = query("SHOW GLOBAL VARIABLES LIKE 'wsrep_on'");
            if (on.next() && on.text(1) == "ON") {
                Result r = query("SHOW GLOBAL STATUS LIKE 'wsrep_ready'");
                if (r.next())
                    ready = r.text(1);
            }
        } catch (const DbError &) {
            close();
            throw;
        }
        // A server that is not a cluster node, or gives no row, leaves ready empty and passes.
        if (ready && *ready != "ON") {
            close();
            throw DbError("The cluster node " + HostList::describe(target)
                    + " is not ready (wsrep_ready " + *ready + ")",
                ER_UNKNOWN_COM_ERROR);
        }
    }
    // Doubling single quotes is then the whole of quoting.
    execute("SET SESSION sql_mode = CONCAT(@@SESSION.sql_mode, ',NO_BACKSLASH_ESCAPES')");
    execute("SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci");
}

void Connection::markLost() noexcept
{
    *m_lost = true;
}

void Connection::ensureOpen()
{
    if (!m_mysql || *m_lost)
        connect();
}

bool Connection::ping()
{
    if (!m_mysql || *m_lost)
        return false;
    // ping() only reports; reconnecting is left to the next ensureOpen().
    if (mysql_ping(m_mysql) != 0) {
        markLost();
        return false;
    }
    return true;
}

void Connection::fail()
{
    DbError err(mysql_error(m_mysql), mysql_errno(m_mysql));
    // Only connection-lost codes mark the connection lost, so an ordinary SQL error leaves it in
    // use.
    if (err.connectionLost())
        markLost();
    throw err;
}

void Connection::execute(std::string_view sql)
{
    ensureOpen();
    if (mysql_real_query(m_mysql, sql.data(), sql.size()) != 0)
        fail();
    // A statement that returns rows through execute(): drop them.
    if (MYSQL_RES *res = mysql_store_result(m_mysql))
        mysql_free_result(res);
}

Result Connection::query(std::string_view sql)
{
    ensureOpen();
    if (mysql_real_query(m_mysql, sql.data(), sql.size()) != 0)
        fail();
    MYSQL_RES *res = mysql_store_result(m_mysql);
    // A null result with error code 0 is a statement without rows, and the Result then holds a
    // null pointer.
    if (!res && mysql_errno(m_mysql) != 0)
        fail();
    return Result(res);
}

Statement Connection::prepare(std::string_view sql)
{
    ensureOpen();
    // The statement shares this handle's flags, so its failures mark this connection lost.
    return Statement(m_mysql, std::string(sql), m_lost, m_rowsRefused);
}

std::uint64_t Connection::affectedRows() const
{
    return m_mysql ? mysql_affected_rows(m_mysql) : 0;
}

std::uint64_t Connection::lastInsertId() const
{
    return m_mysql ? mysql_insert_id(m_mysql) : 0;
}

void Connection::begin()
{
    execute("START TRANSACTION");
}

void Connection::commit()
{
    execute("COMMIT");
}

void Connection::rollback() noexcept
{
    // Nothing can be open on a closed or lost connection, and any error from the ROLLBACK is
    // ignored so that the noexcept holds.
    if (!m_mysql || *m_lost)
        return;
    mysql_real_query(m_mysql, "ROLLBACK", 8);
}

bool Connection::inTransaction() const noexcept
{
    if (!m_mysql || *m_lost)
        return false;
    unsigned int status = 0;
    // The status comes from the server's last reply on this handle, so no round trip is made.
    if (mariadb_get_infov(m_mysql, MARIADB_CONNECTION_SERVER_STATUS, &status) != 0)
        return false;
    return (status & SERVER_STATUS_IN_TRANS) != 0;
}

std::string Connection::quote(std::string_view text)
{
    // The two extra bytes are for the surrounding quotes. Example: O'Brien becomes 'O''Brien',
    // which is complete only under the NO_BACKSLASH_ESCAPES mode set in connectTo().
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('\'');
    for (char c : text) {
        if (c == '\'')
            out.push_back('\'');
        out.push_back(c);
    }
    out.push_back('\'');
    return out;
}

} // namespace db
