/*
 * Owns a MYSQL_RES and reads it row by row as text, capturing column names and column kinds once
 * at construction. next() must be called, and must return true, before any value is read. It moves
 * the current row and its lengths together. A moved-from object holds no result, so the result is
 * freed only once. A null result behaves as empty: no columns, no rows.
 */
#include "db/Result.h"

#include "ColumnKinds.h"

#include <mysql.h>

#include <charconv>
#include <utility>

namespace db {

Result::Result(MYSQL_RES *res)
    : m_res(res)
{
    // A null result (a statement with no result set) leaves the column lists empty; next() then
    // returns false and rowCount() returns 0.
    if (!m_res)
        return;
    unsigned n = mysql_num_fields(m_res);
    MYSQL_FIELD *fields = mysql_fetch_fields(m_res);
    m_columns.reserve(n);
    m_kinds.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
        m_columns.emplace_back(fields[i].name, fields[i].name_length);
        m_kinds.push_back(columnKindOf(fields[i].type));
    }
}

Result::Result(Result &&other) noexcept
    : m_res(std::exchange(other.m_res, nullptr))
    , m_row(std::exchange(other.m_row, nullptr))
    , m_lengths(std::exchange(other.m_lengths, nullptr))
    , m_columns(std::move(other.m_columns))
    , m_kinds(std::move(other.m_kinds))
{ }

Result &Result::operator=(Result &&other) noexcept
{
    if (this != &other) {
        // This object owns at most one result, so its own is freed before it takes over the
        // other's.
        if (m_res)
            mysql_free_result(m_res);
        m_res = std::exchange(other.m_res, nullptr);
        m_row = std::exchange(other.m_row, nullptr);
        m_lengths = std::exchange(other.m_lengths, nullptr);
        m_columns = std::move(other.m_columns);
        m_kinds = std::move(other.m_kinds);
    }
    return *this;
}

Result::~Result()
{
    if (m_res)
        mysql_free_result(m_res);
}

bool Result::next()
{
    if (!m_res)
        return false;
    m_row = mysql_fetch_row(m_res);
    // The lengths are kept because a value may contain NUL bytes, so its end can't be found by
    // scanning for a terminator.
    m_lengths = m_row ? mysql_fetch_lengths(m_res) : nullptr;
    return m_row != nullptr;
}

std::uint64_t Result::rowCount() const
{
    return m_res ? mysql_num_rows(m_res) : 0;
}

std::optional<long long> Result::integer(std::size_t col) const
{
    if (isNull(col))
        return std::nullopt;
    // The value is parsed from its text with from_chars, so the whole text must be a decimal
    // integer that fits: "12.5" stops at the dot and yields nullopt, just as NULL does.
    const char *b = m_row[col];
    const char *e = b + m_lengths[col];
    long long v = 0;
    auto [p, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || p != e)
        return std::nullopt;
    return v;
}

std::vector<std::string> Result::row() const
{
    std::vector<std::string> out;
    out.reserve(m_columns.size());
    // Reads the current row, so it is meaningful only after next() has returned true.
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        out.push_back(text(i));
    return out;
}

} // namespace db
