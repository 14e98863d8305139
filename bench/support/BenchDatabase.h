#pragma once

#include "db/ConnectionParams.h"

#include <string>

// A scratch database with the shared schema on the project's own server (scripts/db), made
// for one benchmark run and dropped with the object.
class BenchDatabase
{
public:
    // socket: the server's socket; empty means $QUORVEL_DB_SOCKET, else the one scripts/db uses.
    explicit BenchDatabase(const std::string &prefix, std::string socket = {});
    ~BenchDatabase();
    BenchDatabase(const BenchDatabase &) = delete;
    BenchDatabase &operator=(const BenchDatabase &) = delete;

    const std::string &name() const { return m_name; }
    // Socket, user root, this database.
    db::ConnectionParams params() const;

    static std::string projectSocket();

private:
    db::ConnectionParams m_server;
    std::string m_name;
};
