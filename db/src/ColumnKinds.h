#pragma once

#include "db/ColumnKind.h"

#include <mysql.h>

namespace db {

// The kind of a column of the server's type; DECIMAL (sums, averages) is Other: shown as the
// server writes it.
ColumnKind columnKindOf(enum_field_types type);

} // namespace db
