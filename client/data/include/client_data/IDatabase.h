#pragma once

#include "db/Connection.h"
#include "db/ConnectionParams.h"

#include <string>

namespace quorvel {

// The client's one database connection, reached through the alias "dbquorvel". The alias
// is resolved from the [dbquorvel] section of the client's settings file "Quorvel.ini"
// (keys Host, Port, Socket, Database, User, Password; defaults localhost, 3306, none,
// basesms, root, empty). The connection opens with the first statement and stays open
// until the object goes; after a lost connection the next statement reconnects.
//
// The first IDatabase created becomes the program's database (current()): record sets
// and row objects made without naming a database use it.
class IDatabase
{
public:
    static constexpr const char *AliasName = "dbquorvel";
    static constexpr const char *IniFileName = "Quorvel.ini";

    // iniPath: the settings file to resolve the alias from, normally
    // iniPathInFolder(<program folder>). A missing file or key gives the default.
    // Failure: IDbException 201 "Création DataBase".
    explicit IDatabase(const std::string &iniPath);
    // Explicit connection settings (tools, tests); no settings file read.
    explicit IDatabase(const db::ConnectionParams &params);
    IDatabase(const IDatabase &) = delete;
    IDatabase &operator=(const IDatabase &) = delete;
    ~IDatabase();

    // The program's database, or nullptr when none has been created.
    static IDatabase *current();

    // "<folder>/Quorvel.ini"
    static std::string iniPathInFolder(const std::string &folder);
    // The alias settings read from a settings file, with the defaults above.
    static db::ConnectionParams readAlias(const std::string &iniPath);

    const std::string &iniPath() const { return m_iniPath; }
    const db::ConnectionParams &params() const { return m_connection.params(); }
    // The shared connection; opened on first use.
    db::Connection &connection() { return m_connection; }

private:
    void registerAsCurrent();

    std::string m_iniPath;
    db::Connection m_connection;
};

} // namespace quorvel
