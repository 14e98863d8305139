#pragma once

#include "db/ColumnKind.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

typedef struct st_mysql_res MYSQL_RES;

namespace db {

// Rows of a plain query, held on the client side and read forward only. Values read as text;
// NULL reads as empty text and isNull() tells it apart.
class Result
{
public:
    explicit Result(MYSQL_RES *res);
    Result(Result &&other) noexcept;
    Result &operator=(Result &&other) noexcept;
    Result(const Result &) = delete;
    Result &operator=(const Result &) = delete;
    ~Result();

    bool next();
    std::size_t columnCount() const { return m_columns.size(); }
    const std::string &columnName(std::size_t col) const { return m_columns.at(col); }
    ColumnKind columnKind(std::size_t col) const { return m_kinds.at(col); }
    // The column called name (without case), -1 when there is none.
    int columnIndex(std::string_view name) const { return columnIndexOf(m_columns, name); }
    // Rows of the whole result.
    std::uint64_t rowCount() const;
    // These three run for every cell a window or a benchmark reads: defined here so they inline.
    std::string text(std::size_t col) const { return std::string(view(col)); }
    // The value without a copy, valid until next(); empty for NULL.
    std::string_view view(std::size_t col) const
    {
        if (isNull(col))
            return {};
        return std::string_view(m_row[col], m_lengths[col]);
    }
    bool isNull(std::size_t col) const { return !m_row || col >= m_columns.size() || !m_row[col]; }
    // The value as an integer; nullopt for NULL or text that is not a whole number.
    std::optional<long long> integer(std::size_t col) const;
    // The current row as texts (NULL as empty text).
    std::vector<std::string> row() const;

private:
    MYSQL_RES *m_res = nullptr;
    char **m_row = nullptr;
    unsigned long *m_lengths = nullptr;
    std::vector<std::string> m_columns;
    std::vector<ColumnKind> m_kinds;
};

} // namespace db
