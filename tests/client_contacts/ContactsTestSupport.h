#pragma once

#include "TestDatabase.h"
#include "client_common/LanguageTable.h"

#include "client_data/IDatabase.h"

#include <QStringList>

#include <memory>
#include <string>

// A fresh database with its client connection (the program's database) and the French texts.
class ContactsDb
{
public:
    ContactsDb()
        : m_tdb(std::make_unique<TestDatabase>())
        , m_db(std::make_unique<quorvel::IDatabase>(m_tdb->params()))
    {
        quorvel::LanguageTable::apply(quorvel::LanguageTable::French);
    }
    ~ContactsDb()
    {
        m_db.reset();
        m_tdb.reset();
    }

    void exec(const std::string &sql) { m_tdb->connection().execute(sql); }
    // Field 0 of every row of a statement, in row order.
    QStringList column(const std::string &sql);
    // The number of SELECT statements the client's connection has run so far.
    long long selectsRun();
    TestDatabase &test() { return *m_tdb; }

private:
    std::unique_ptr<TestDatabase> m_tdb;
    std::unique_ptr<quorvel::IDatabase> m_db;
};

namespace quorvel {
class IAdvGrid;
}

// The texts of a grid column, data rows only.
QStringList gridColumn(const quorvel::IAdvGrid *grid, int column);
// The grid row whose first cell holds the id; -1 when none does.
int gridRowOf(const quorvel::IAdvGrid *grid, const QString &id);
