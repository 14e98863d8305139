#pragma once

#include "db/ConnectionParams.h"
#include "db/HostList.h"
#include "db/Result.h"
#include "db/Statement.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

typedef struct st_mysql MYSQL;

namespace db {

// One connection to the MariaDB server. Every connect sets the session to utf8mb4 and adds
// NO_BACKSLASH_ESCAPES to its SQL mode, so a literal made by quote() is complete; several
// statements in one call are never allowed. After a lost connection (DbError::connectionLost)
// the next use reconnects; a failed statement is never replayed.
//
// The host may name several servers (HostList: the nodes of a cluster). Connecting tries them
// in order and stays on the first that answers; once that one is lost, the next connect starts
// with the host after it, so a dead node is not waited on first. A cluster node that answers
// but is not ready for work (out of its cluster's primary part) counts as not answering.
class Connection
{
public:
    explicit Connection(ConnectionParams params);
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    ~Connection();

    const ConnectionParams &params() const { return m_params; }
    void connect();
    // The server of the open connection, or of the last one (for messages).
    const HostList::Host &currentHost() const { return m_hosts.at(m_current); }
    bool severalHosts() const { return m_hosts.size() > 1; }
    void close() noexcept;
    bool isOpen() const { return m_mysql != nullptr && !*m_lost; }
    // Asks the server whether it is there; false (and the connection marked lost) if not.
    bool ping();

    void execute(std::string_view sql);
    Result query(std::string_view sql);
    Statement prepare(std::string_view sql);
    std::uint64_t affectedRows() const;
    std::uint64_t lastInsertId() const;

    void begin();
    void commit();
    void rollback() noexcept;
    // True while the session is inside a transaction that it opened (begin(), or a hand-written
    // "START TRANSACTION"), as the server's last answer says; false on a closed or lost
    // connection, where no transaction can be open.
    bool inTransaction() const noexcept;

    // 'text' with every single quote doubled.
    static std::string quote(std::string_view text);

private:
    void ensureOpen();
    [[noreturn]] void fail();
    void markLost() noexcept;
    void connectTo(const HostList::Host &host);

    ConnectionParams m_params;
    HostList m_hosts;
    std::size_t m_current = 0;
    std::size_t m_next = 0;
    MYSQL *m_mysql = nullptr;
    std::shared_ptr<bool> m_lost = std::make_shared<bool>(false);
    // Set once the server turns down a statement run over an array of rows.
    std::shared_ptr<bool> m_rowsRefused = std::make_shared<bool>(false);
};

} // namespace db
