/*
 * Gives each TestDatabase its own database on the shared test server. The name joins the process
 * id, a per-process counter and a random number; the database is created with utf8mb4 and filled
 * from db/schema.sql over one root connection, then dropped in the destructor over a second one.
 * The socket comes from QUORVEL_TEST_DB_SOCKET when it is set and not empty, otherwise from the
 * build default.
 */
#include "TestDatabase.h"

#include "db/SqlScript.h"

#include <atomic>
#include <cstdlib>
#include <random>
#include <sstream>
#include <unistd.h>

namespace {

std::string uniqueName()
{
    // The counter separates databases of one process; the random part separates runs that reuse a
    // process id.
    static std::atomic<int> counter { 0 };
    std::random_device rd;
    std::ostringstream out;
    out << "t_" << getpid() << '_' << counter++ << '_' << (rd() % 100000);
    return out.str();
}

db::ConnectionParams serverParams()
{
    db::ConnectionParams p;
    // No database is named, so this reaches the server itself; params() adds the database.
    p.socket = TestDatabase::socketPath();
    p.user = "root";
    return p;
}

} // namespace

std::string TestDatabase::socketPath()
{
    if (const char *s = std::getenv("QUORVEL_TEST_DB_SOCKET"); s && *s)
        return s;
    return QUORVEL_TEST_DB_SOCKET_DEFAULT;
}

TestDatabase::TestDatabase()
    : m_name(uniqueName())
    , m_conn(serverParams())
{
    m_conn.connect();
    m_conn.execute(
        "CREATE DATABASE `" + m_name + "` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci");
    m_conn.execute("USE `" + m_name + "`");
    // USE comes first so that the schema's tables are created in this database.
    db::runSqlScript(m_conn, std::string(QUORVEL_SOURCE_DIR) + "/db/schema.sql");
}

TestDatabase::~TestDatabase()
{
    try {
        // A connection of its own, so the drop does not go through m_conn.
        db::Connection c(serverParams());
        c.connect();
        c.execute("DROP DATABASE IF EXISTS `" + m_name + "`");
    } catch (...) {
        // A test that stopped the server leaves its database behind; the next run's
        // server start keeps the data folder, and names never repeat.
    }
}

db::ConnectionParams TestDatabase::params() const
{
    db::ConnectionParams p = serverParams();
    p.database = m_name;
    return p;
}
