#pragma once

#include "db/ConnectionParams.h"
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
class Connection
{
public:
    explicit Connection(ConnectionParams params);
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    ~Connection();

    const ConnectionParams &params() const { return m_params; }
    void connect();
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

    // 'text' with every single quote doubled.
    static std::string quote(std::string_view text);

    MYSQL *handle();

private:
    void ensureOpen();
    [[noreturn]] void fail();

    ConnectionParams m_params;
    MYSQL *m_mysql = nullptr;
    std::shared_ptr<bool> m_lost = std::make_shared<bool>(false);
};

} // namespace db
