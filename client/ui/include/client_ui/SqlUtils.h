#pragma once

#include <QString>

namespace quorvel {

// SQL helpers of the client's windows. Each runs its statement on a record set of its own on
// the program's database (IDatabase::current()).

// Runs a statement without result; errors reach the caller.
void ExecSql(const QString &statement);
// Field 0 of the first row as an integer: 0 when there is no row, -1 on any error.
int SqlInteger(const QString &statement);
// Field 0 of the first row as text: empty when there is no row; errors reach the caller.
QString SqlString(const QString &statement);
// Field 0 of every row, joined by "," in row order; errors reach the caller.
QString SqlConcat(const QString &statement);
// The ids of the live contacts in at least one of the groups of a ","-separated group id
// list, joined by ","; empty text for an empty list.
QString ContactsOfGroups(const QString &groups);
// The statement ContactsOfGroups runs for a group list (empty text for an empty list).
QString ContactsOfGroupsSql(const QString &groups);

// A text as a single-quoted SQL literal, embedded quotes doubled (every connection runs with
// NO_BACKSLASH_ESCAPES, so that is complete).
QString SqlQuote(const QString &text);

} // namespace quorvel
