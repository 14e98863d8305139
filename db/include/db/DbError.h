#pragma once

#include <stdexcept>
#include <string>

namespace db {

// A failure reported by the server or the client library: its message and error code.
class DbError : public std::runtime_error
{
public:
    DbError(const std::string &message, unsigned code = 0);

    unsigned code() const noexcept { return m_code; }
    // True when the connection itself is gone (server restarted, network cut):
    // the next use of the connection reconnects.
    bool connectionLost() const noexcept;

    // True for a deadlock, which is also how a cluster reports a transaction that lost its
    // certification against another node's: the server rolled the whole transaction back,
    // and running it again from its start is the cure.
    bool rolledBack() const noexcept;
    // True when a row or table lock held by another session outlasted the wait allowed: the
    // statement failed, the connection is fine, and a later try may pass.
    bool lockWaitTimedOut() const noexcept;

    static bool isConnectionLostCode(unsigned code) noexcept;

private:
    unsigned m_code;
};

} // namespace db
