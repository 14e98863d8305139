/*
 * Opens a database transaction when constructed and rolls it back on destruction unless commit()
 * ran first, so an exception or early return undoes the work. The default constructor uses
 * IDatabase::current() and throws code 150 when there is none.
 */
#include "client_data/ITransaction.h"

#include "client_data/IDatabase.h"
#include "client_data/IDbException.h"

namespace quorvel {

ITransaction::ITransaction()
    : m_database(IDatabase::current())
{
    if (!m_database)
        throw IDbException(150, "ITransaction.Create");
    m_database->connection().begin();
    m_open = true;
}

ITransaction::ITransaction(IDatabase &database)
    : m_database(&database)
{
    m_database->connection().begin();
    m_open = true;
}

ITransaction::~ITransaction()
{
    if (m_open)
        m_database->connection().rollback();
}

void ITransaction::commit()
{
    m_database->connection().commit();
    m_open = false;
}

} // namespace quorvel
