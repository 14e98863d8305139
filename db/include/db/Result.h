#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

typedef struct st_mysql_res MYSQL_RES;

namespace db {

// Rows of a plain query, read forward only. Values read as text; NULL reads as empty
// text and isNull() tells it apart.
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
    std::string text(std::size_t col) const;
    bool isNull(std::size_t col) const;
    // The value as an integer; nullopt for NULL or text that is not a whole number.
    std::optional<long long> integer(std::size_t col) const;
    // The current row as texts (NULL as empty text).
    std::vector<std::string> row() const;

private:
    MYSQL_RES *m_res = nullptr;
    char **m_row = nullptr;
    unsigned long *m_lengths = nullptr;
    std::vector<std::string> m_columns;
};

} // namespace db
