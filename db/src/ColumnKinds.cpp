/*
 * Maps the client library's field types onto the small set of ColumnKind values, and finds a
 * column by name without regard to case. Result and Statement both rely on columnIndexOf() for
 * their columnIndex() lookups.
 */
#include "ColumnKinds.h"

#include <algorithm>
#include <cctype>

namespace db {

ColumnKind columnKindOf(enum_field_types type)
{
    switch (type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONGLONG:
    // YEAR is counted as a number.
    case MYSQL_TYPE_YEAR:
        return ColumnKind::Integer;
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
        return ColumnKind::Float;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
    case MYSQL_TYPE_DATETIME2:
    case MYSQL_TYPE_TIMESTAMP2:
        return ColumnKind::DateTime;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
        return ColumnKind::Date;
    case MYSQL_TYPE_TIME:
    case MYSQL_TYPE_TIME2:
        return ColumnKind::Time;
    case MYSQL_TYPE_VARCHAR:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
    // A column whose type is NULL (a bare NULL in a select list) is treated as text, which reads
    // as empty.
    case MYSQL_TYPE_NULL:
    case MYSQL_TYPE_ENUM:
    case MYSQL_TYPE_SET:
        return ColumnKind::Text;
    // Every type not listed here, DECIMAL among them, is Other.
    default:
        return ColumnKind::Other;
    }
}

int columnIndexOf(const std::vector<std::string> &names, std::string_view name)
{
    const auto same = [name](const std::string &candidate) {
        // The size check comes first, so names of different lengths never reach the byte
        // comparison.
        return candidate.size() == name.size()
            && std::equal(candidate.begin(), candidate.end(), name.begin(), [](char x, char y) {
                   // The bytes are cast to unsigned char because std::tolower is undefined for
                   // negative values other than EOF, which a plain char above 127 can be.
                   return std::tolower(static_cast<unsigned char>(x))
                       == std::tolower(static_cast<unsigned char>(y));
               });
    };
    // With duplicate names, the first match wins. Example: names {"id", "Text"} and name "TEXT"
    // give 1.
    const auto found = std::find_if(names.begin(), names.end(), same);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

} // namespace db
