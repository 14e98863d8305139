#pragma once

#include "db/Connection.h"

#include <string>

// A fresh database with the shared schema and seed rows on the test server, dropped again
// when the object goes. Each test that touches the database makes its own.
class TestDatabase
{
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    const std::string &name() const { return m_name; }
    // How to reach this database (socket of the test server, user root, no password).
    db::ConnectionParams params() const;
    // A connection of its own to this database.
    db::Connection &connection() { return m_conn; }

    static std::string socketPath();

private:
    std::string m_name;
    db::Connection m_conn;
};
