#pragma once

#include <string>

namespace db {

// Where and as whom to connect. An empty socket with host "localhost" uses the client
// library's default socket; a non-empty socket is used whatever the host.
struct ConnectionParams
{
    std::string host = "localhost";
    unsigned port = 3306;
    std::string socket;
    std::string database;
    std::string user = "root";
    std::string password;
    // Seconds a connect may take; 0: the library's choice (3 per host of several, else 10).
    unsigned connectTimeout = 0;
    // How long one read or write on the connection may wait for the server; 0 leaves the
    // client library's own (none on a single server). A frozen server then fails the statement
    // as a lost connection instead of holding the caller for ever.
    unsigned ioTimeoutSeconds = 0;
};

} // namespace db
