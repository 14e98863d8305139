#pragma once

#include "gateway_settings/TIniOptions.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the dialog asks of the gateway's database with the values being edited: whether a
// connection opens, and the counts of sent and failed messages. Each call opens its own
// connection and closes it; nothing is kept between calls.
class DatabaseCheck
{
public:
    // A connect gives up after this long, so the dialog is not held long by a silent host.
    static constexpr unsigned ConnectTimeoutSeconds = 4;

    struct Outcome
    {
        bool connected = false;
        std::string message; // the server's or the client library's message when not connected
    };

    // (gateway name, count), by name; an empty name for rows no gateway marked (sent before
    // gateways named themselves).
    using PerGateway = std::vector<std::pair<std::string, long long>>;

    struct Counts
    {
        long long sent = 0; // history rows in state 2
        long long failed = 0; // outbox rows in state 15
        // The same counts by the gateway that sent or last tried each row; empty when the
        // tables have no gateway column yet (a database not upgraded).
        PerGateway sentByGateway;
        PerGateway failedByGateway;
    };

    explicit DatabaseCheck(const gateway_settings::TIniOptions &settings);

    // Tries a connection; an unsupported protocol is refused before any connect.
    Outcome tryConnection() const;
    // Nothing when the database cannot be reached or the tables cannot be read.
    std::optional<Counts> counts() const;

    // The gateway's own rule: "mysql..." or "mariadb..." protocols, any case.
    static bool supportedProtocol(const std::string &protocol);
    // A table name from the settings when it is a plain identifier, otherwise the fallback.
    static std::string tableName(const std::string &configured, const char *fallback);

private:
    const gateway_settings::TIniOptions &m_settings;
};
