#pragma once

#include <stdexcept>

namespace db {

class Connection;

// A database whose schema is older than this build needs. The message says which command
// brings it up to date.
class SchemaTooOld : public std::runtime_error
{
public:
    SchemaTooOld(int found, int needed);

    int found() const noexcept { return m_found; }
    int needed() const noexcept { return m_needed; }

private:
    int m_found;
    int m_needed;
};

// The number of the last script in db/upgrades when this program was built.
int requiredSchemaVersion() noexcept;

// The version recorded in the database's schema_version table; 0 when the table is missing
// (a database made before the first upgrade).
int schemaVersion(Connection &conn);

// Throws SchemaTooOld when the database is older than this program needs. A newer database
// is accepted: upgrades only add tables, columns and indexes.
void requireSchemaVersion(Connection &conn);

} // namespace db
