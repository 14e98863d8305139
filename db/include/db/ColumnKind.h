#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace db {

// What a result column holds, from the server's type of the column: callers show dates their
// own way and read numbers as numbers.
enum class ColumnKind { Integer, Float, Text, DateTime, Date, Time, Other };

// The position of the column called name among names, compared without case (SQL names are);
// -1 when there is none.
int columnIndexOf(const std::vector<std::string> &names, std::string_view name);

} // namespace db
