/*
 * Creates a scratch database named after the prefix and the process id, loads the shared schema
 * into it, and drops it when the object is destroyed. params() gives callers the server settings
 * pointed at that database. The constructor lets connection errors propagate, and the destructor
 * swallows them.
 */
#include "BenchDatabase.h"

#include "db/Connection.h"
#include "db/SqlScript.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

std::string BenchDatabase::projectSocket()
{
    if (const char *s = std::getenv("QUORVEL_DB_SOCKET"); s && *s)
        return s;
    std::string out;
    // Otherwise the script's whole output is the socket path; if the script cannot be started, the
    // result stays empty.
    if (FILE *p = popen(QUORVEL_SOURCE_DIR "/scripts/db socket", "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, p))
            out += buf;
        pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

BenchDatabase::BenchDatabase(const std::string &prefix, std::string socket)
    : m_name(prefix + "_" + std::to_string(getpid()))
{
    m_server.socket = socket.empty() ? projectSocket() : std::move(socket);
    db::Connection admin(m_server);
    admin.connect();
    // Dropping first clears a database left behind by an earlier run that had the same process id.
    admin.execute("DROP DATABASE IF EXISTS `" + m_name + "`");
    admin.execute(
        "CREATE DATABASE `" + m_name + "` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci");
    // The schema script runs on this admin connection, so it must select the new database first.
    admin.execute("USE `" + m_name + "`");
    db::runSqlScript(admin, QUORVEL_SOURCE_DIR "/db/schema.sql");
}

BenchDatabase::~BenchDatabase()
{
    try {
        db::Connection admin(m_server);
        admin.execute("DROP DATABASE IF EXISTS `" + m_name + "`");
    } catch (...) {
        // The server went away: the scratch database goes with the next reset.
    }
}

db::ConnectionParams BenchDatabase::params() const
{
    db::ConnectionParams p = m_server;
    p.database = m_name;
    return p;
}
