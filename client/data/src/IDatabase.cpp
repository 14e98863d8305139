/*
 * Keeps one process-wide current database and builds connection settings from an INI file. The
 * first IDatabase to be constructed registers itself through an atomic compare-and-swap, and
 * IRecordSet and ITransaction find it through current(). Later databases never replace that
 * registration, and the registered one clears it when destroyed. Settings come from the AliasName
 * section of the INI file, with a default for each key, and a failure while reading them becomes
 * IDbException 201.
 */
#include "client_data/IDatabase.h"

#include "client_data/IDbException.h"
#include "gateway_settings/IniFile.h"

#include <atomic>

namespace quorvel {

namespace {

std::atomic<IDatabase *> currentDatabase { nullptr };

db::ConnectionParams paramsOrThrow(const std::string &iniPath)
{
    try {
        return IDatabase::readAlias(iniPath);
    } catch (const std::exception &e) {
        throw IDbException(201, "Création DataBase", e.what());
    }
}

} // namespace

IDatabase::IDatabase(const std::string &iniPath)
    : m_iniPath(iniPath)
    , m_connection(paramsOrThrow(iniPath))
{
    registerAsCurrent();
}

IDatabase::IDatabase(const db::ConnectionParams &params)
    : m_connection(params)
{
    registerAsCurrent();
}

IDatabase::~IDatabase()
{
    IDatabase *self = this;
    // Clears the registration only if this object is still the current one, so destroying a second
    // database leaves the first registered.
    currentDatabase.compare_exchange_strong(self, nullptr);
}

void IDatabase::registerAsCurrent()
{
    IDatabase *none = nullptr;
    // Succeeds only while no database is current.
    currentDatabase.compare_exchange_strong(none, this);
}

IDatabase *IDatabase::current()
{
    return currentDatabase.load();
}

std::string IDatabase::iniPathInFolder(const std::string &folder)
{
    if (folder.empty())
        return IniFileName;
    // "cfg" gives "cfg/" + IniFileName, and "cfg/" gives the same without a doubled slash.
    return folder.back() == '/' ? folder + IniFileName : folder + '/' + IniFileName;
}

db::ConnectionParams IDatabase::readAlias(const std::string &iniPath)
{
    gateway_settings::IniFile ini(iniPath);
    db::ConnectionParams p;
    p.host = ini.readString(AliasName, "Host", "localhost");
    const int port = ini.readInteger(AliasName, "Port", 3306);
    // A port outside 1 to 65535 falls back to 3306; for example, 0 or 70000 both give 3306.
    p.port = port > 0 && port < 65536 ? static_cast<unsigned>(port) : 3306;
    p.socket = ini.readString(AliasName, "Socket", "");
    p.database = ini.readString(AliasName, "Database", "basesms");
    p.user = ini.readString(AliasName, "User", "root");
    p.password = ini.readString(AliasName, "Password", "");
    return p;
}

} // namespace quorvel
