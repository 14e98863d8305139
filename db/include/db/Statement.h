#pragma once

#include "db/ColumnKind.h"
#include "db/DateTime.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct st_mysql MYSQL;
typedef struct st_mysql_stmt MYSQL_STMT;

namespace db {

// The type a NULL parameter is bound with.
enum class NullKind { Integer, Float, Text, DateTime, LongText };

// A server-side prepared statement whose parameters are named in the text as ":name"
// (":0", ":1", ":id"). Markers are found outside quoted strings and comments; a name
// that appears twice is bound at each place. Results are read forward only, as text.
class Statement
{
public:
    // lostFlag, when given, is set when the statement fails because the connection is gone;
    // rowsRefusedFlag, when the server refuses to run a statement over an array of rows.
    Statement(MYSQL *mysql, std::string sql, std::shared_ptr<bool> lostFlag = {},
        std::shared_ptr<bool> rowsRefusedFlag = {});
    Statement(Statement &&) noexcept;
    Statement &operator=(Statement &&) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    ~Statement();

    const std::string &sql() const { return m_sql; }
    // Distinct parameter names in order of first appearance.
    const std::vector<std::string> &parameterNames() const { return m_names; }
    std::size_t parameterCount() const { return m_names.size(); }

    void bindInt(std::string_view name, long long value);
    void bindDouble(std::string_view name, double value);
    void bindText(std::string_view name, std::string_view value);
    void bindDateTime(std::string_view name, const DateTime &value);
    void bindNull(std::string_view name, NullKind kind);
    // By position among the distinct names.
    void bindInt(std::size_t index, long long value);
    void bindDouble(std::size_t index, double value);
    void bindText(std::size_t index, std::string_view value);
    void bindDateTime(std::size_t index, const DateTime &value);
    void bindNull(std::size_t index, NullKind kind);

    // Runs the statement with the current bindings; a statement that gives rows can then be read.
    void execute();
    std::uint64_t affectedRows() const;
    std::uint64_t lastInsertId() const;

    // Many rows in one round trip (array binding, MariaDB 10.2 and later): the statement is
    // prepared with one row's markers, addRow() keeps the current bindings as the next row and
    // executeRows() runs the statement over every row kept, then starts an empty batch. Each
    // parameter takes one type in a batch (NULLs aside). A row the server refuses stops the run
    // with the rows before it done: run it inside a transaction.
    // False when the server cannot, or once refused on this connection.
    bool rowsSupported() const;
    void addRow();
    std::size_t rowCount() const;
    void executeRows();
    void clearRows() noexcept;

    bool next();
    std::size_t columnCount() const { return m_columnNames.size(); }
    const std::string &columnName(std::size_t col) const { return m_columnNames.at(col); }
    ColumnKind columnKind(std::size_t col) const { return m_columnKinds.at(col); }
    // The column called name (without case), -1 when there is none.
    int columnIndex(std::string_view name) const { return columnIndexOf(m_columnNames, name); }
    std::string text(std::size_t col) const;
    bool isNull(std::size_t col) const;
    std::vector<std::string> row() const;
    void freeResult();

    // The SQL text with each ":name" replaced by "?", and the name at each "?" in order.
    static std::string rewrite(
        std::string_view sql, std::vector<std::string> &names, std::vector<std::size_t> &slots);

private:
    struct Param;
    struct Column;
    struct Batch;
    std::size_t indexOf(std::string_view name) const;
    Param &param(std::size_t index);
    [[noreturn]] void fail() const;

    MYSQL_STMT *m_stmt = nullptr;
    std::string m_sql;
    std::vector<std::string> m_names;
    std::unordered_map<std::string, std::size_t> m_index;
    std::vector<std::size_t> m_slots; // for each "?", the index of its name
    std::vector<Param> m_params;
    std::vector<std::string> m_columnNames;
    std::vector<ColumnKind> m_columnKinds;
    std::vector<Column> m_columns;
    bool m_hasResult = false;
    std::shared_ptr<bool> m_lostFlag;
    std::shared_ptr<bool> m_rowsRefusedFlag;
    std::unique_ptr<Batch> m_batch;
};

} // namespace db
