/*
 * Reads the schema version recorded in the database and compares it with the version this build
 * was compiled for. A missing schema_version table, an empty table or a NULL maximum all count as
 * version 0, so a fresh database is reported as too old instead of failing with a raw error. Any
 * other database error is passed on unchanged.
 */
#include "db/SchemaVersion.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Result.h"

namespace db {

namespace {

// MariaDB's "table doesn't exist".
constexpr unsigned NoSuchTable = 1146;

} // namespace

SchemaTooOld::SchemaTooOld(int found, int needed)
    : std::runtime_error("The database schema is at version " + std::to_string(found)
        + ", this program needs version " + std::to_string(needed)
        + ": run \"scripts/db upgrade\" (or apply the scripts of db/upgrades above version "
        + std::to_string(found) + " in order) to bring it up to date.")
    , m_found(found)
    , m_needed(needed)
{ }

int requiredSchemaVersion() noexcept
{
    return QUORVEL_SCHEMA_VERSION;
}

int schemaVersion(Connection &conn)
{
    try {
        Result r = conn.query("SELECT MAX(version) FROM schema_version");
        if (!r.next())
            return 0;
        // MAX over an empty table gives one row holding NULL, which value_or turns into 0.
        return static_cast<int>(r.integer(0).value_or(0));
    } catch (const DbError &e) {
        if (e.code() == NoSuchTable)
            return 0;
        throw;
    }
}

void requireSchemaVersion(Connection &conn)
{
    const int found = schemaVersion(conn);
    if (found < requiredSchemaVersion())
        throw SchemaTooOld(found, requiredSchemaVersion());
}

} // namespace db
