/*
 * Carries a client or server error number with its message and sorts it into a few cases:
 * connection loss, a deadlock that rolled the transaction back, or a lock wait that timed out. The
 * connection-loss test is also offered as a static check on a bare code, so code that holds only
 * an error number can sort it the same way.
 */
#include "db/DbError.h"

#include <errmsg.h>
#include <mysqld_error.h>

namespace db {

DbError::DbError(const std::string &message, unsigned code)
    : std::runtime_error(message)
    , m_code(code)
{ }

bool DbError::connectionLost() const noexcept
{
    return isConnectionLostCode(m_code);
}

bool DbError::rolledBack() const noexcept
{
    // A deadlock makes the server roll back the whole transaction, not just the failing statement.
    return m_code == ER_LOCK_DEADLOCK;
}

bool DbError::lockWaitTimedOut() const noexcept
{
    return m_code == ER_LOCK_WAIT_TIMEOUT;
}

bool DbError::isConnectionLostCode(unsigned code) noexcept
{
    // m_code may hold either a client library code (CR_) or a server code (ER_), so both families
    // are listed.
    switch (code) {
    case CR_SERVER_GONE_ERROR:
    case CR_SERVER_LOST:
    case CR_CONNECTION_ERROR:
    case CR_CONN_HOST_ERROR:
    case CR_SERVER_LOST_EXTENDED:
    case ER_CONNECTION_KILLED:
    case ER_SERVER_SHUTDOWN:
    // A cluster node cut off from its cluster's primary part answers every statement so.
    case ER_UNKNOWN_COM_ERROR:
    case ER_NET_READ_ERROR:
    case ER_NET_READ_INTERRUPTED:
    case ER_NET_ERROR_ON_WRITE:
    case ER_NET_WRITE_INTERRUPTED:
        return true;
    default:
        return false;
    }
}

} // namespace db
