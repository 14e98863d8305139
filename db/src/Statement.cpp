/*
 * Wraps a server-side prepared statement whose SQL uses named markers such as :id. The constructor
 * rewrites the SQL to positional ? markers. Values are bound by name or by index into Param slots,
 * one slot per distinct name. execute() passes them by pointer, stores any result on the client,
 * and lets next() fetch rows as text. For bulk work, addRow() copies the bound values into a
 * Batch, and executeRows() sends every row as arrays in a single execution. Two flags shared with
 * the creator record a lost connection and a server that refuses array execution.
 */
#include "db/Statement.h"

#include "db/DbError.h"

#include "ColumnKinds.h"

#include <errmsg.h>
#include <mysql.h>
#include <mysqld_error.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <unordered_map>
#include <utility>

namespace db {

// Holds one value per distinct name, even when the name appears several times in the SQL.
// MYSQL_TYPE_NULL means the slot was never bound; otherwise i, d, s or t holds the value, chosen
// by type.
struct Statement::Param
{
    enum_field_types type = MYSQL_TYPE_NULL;
    bool isNull = true;
    long long i = 0;
    double d = 0;
    std::string s;
    MYSQL_TIME t {};
    // The byte length of s. execute() points the bind at this field so the library reads the
    // length from here.
    unsigned long length = 0;

    // Back to unbound, keeping the text's storage: a statement run again and again for a
    // bulk insert then binds its texts without allocating.
    void reset()
    {
        type = MYSQL_TYPE_NULL;
        isNull = true;
        i = 0;
        d = 0;
        s.clear();
        t = MYSQL_TIME {};
        length = 0;
    }
};

// Receive buffer for one result column, always fetched as text. It starts at 64 bytes, grows in
// next() when a value is longer, and keeps that size for later rows.
struct Statement::Column
{
    std::vector<char> buffer = std::vector<char>(64);
    unsigned long length = 0;
    my_bool isNull = 0;
    my_bool error = 0;
};

// The rows kept for executeRows(): each value as bound, then laid out per parameter the way
// the client library reads an array (one array of values, lengths and indicators each).
struct Statement::Batch
{
    // One bound value as copied by addRow(). Text is kept in the shared texts string and found by
    // offset, because that string may still grow and move.
    struct Cell
    {
        enum_field_types type = MYSQL_TYPE_NULL;
        bool isNull = true;
        long long i = 0;
        double d = 0;
        MYSQL_TIME t {};
        std::size_t offset = 0; // of the text in texts
        unsigned long length = 0;
    };
    // One parameter's values across all rows; only the vectors that match type are filled.
    struct Array
    {
        enum_field_types type = MYSQL_TYPE_NULL;
        std::vector<char> indicators;
        std::vector<long long> ints;
        std::vector<double> doubles;
        std::vector<MYSQL_TIME> times;
        std::vector<MYSQL_TIME *> timePointers; // the library reads dates through pointers
        std::vector<char *> texts;
        std::vector<unsigned long> lengths;
    };
    std::size_t rows = 0;
    // Row-major: the value of parameter k in row r is at cells[r * parameters + k].
    std::vector<Cell> cells; // rows x parameters
    std::string texts;
    std::vector<Array> arrays;
    std::vector<MYSQL_BIND> binds;

    // arrays and binds are kept because executeRows() rebuilds them on each call; the cleared
    // vectors keep their capacity.
    void clear() noexcept
    {
        rows = 0;
        cells.clear();
        texts.clear();
    }
};

namespace {

// Errors by which a server (or the library for it) turns down array execution itself, not a row.
bool refusesRows(unsigned code)
{
    return code == ER_UNKNOWN_COM_ERROR || code == ER_BINLOG_NON_SUPPORTED_BULK
        || code == CR_NOT_IMPLEMENTED || code == CR_FUNCTION_NOT_SUPPORTED;
}

bool isNameChar(char c)
{
    // The cast to unsigned char is needed because isalnum is undefined for negative char values.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

} // namespace

// Replaces each :name marker with ? and appends to slots, for each ?, the index of that name in
// names; a repeated name reuses its index. Quoted text and comments are copied unchanged, so a
// colon inside them is not a marker. For example, "a = :x OR b = :x AND c = :y" becomes "a = ? OR
// b = ? AND c = ?", with names {x, y} and slots {0, 0, 1}.
std::string Statement::rewrite(
    std::string_view sql, std::vector<std::string> &names, std::vector<std::size_t> &slots)
{
    std::string out;
    out.reserve(sql.size());
    // Multi-row inserts carry thousands of markers: look names up by hash, not by scan.
    std::unordered_map<std::string, std::size_t> index;
    // Names already in the vector keep their indices, so newly found names are appended after
    // them.
    for (std::size_t k = 0; k < names.size(); ++k)
        index.emplace(names[k], k);
    std::size_t i = 0;
    const std::size_t n = sql.size();
    while (i < n) {
        char c = sql[i];
        if (c == '\'' || c == '"' || c == '`') {
            // Quoted text: copied as is; a doubled quote stays inside.
            std::size_t j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // An unterminated quote or comment extends to the end of the text.
            std::size_t end = j < n ? j + 1 : n;
            out.append(sql.substr(i, end - i));
            i = end;
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            std::size_t j = sql.find('\n', i);
            std::size_t end = j == std::string_view::npos ? n : j;
            out.append(sql.substr(i, end - i));
            i = end;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            std::size_t j = sql.find("*/", i + 2);
            std::size_t end = j == std::string_view::npos ? n : j + 2;
            out.append(sql.substr(i, end - i));
            i = end;
        } else if (c == ':' && i + 1 < n && isNameChar(sql[i + 1])
            && (i == 0 || (sql[i - 1] != ':' && !isNameChar(sql[i - 1])))) {
            std::size_t j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            std::string name(sql.substr(i + 1, j - i - 1));
            // emplace inserts only a name not seen before; either way, it->second is the name's
            // index.
            auto [it, added] = index.emplace(name, names.size());
            if (added)
                names.push_back(name);
            slots.push_back(it->second);
            out.push_back('?');
            i = j;
        } else {
            out.push_back(c);
            ++i;
        }
    }
    return out;
}

// lostFlag and rowsRefusedFlag are shared with the creator and may be null; every write to them
// checks first.
Statement::Statement(MYSQL *mysql, std::string sql, std::shared_ptr<bool> lostFlag,
    std::shared_ptr<bool> rowsRefusedFlag)
    : m_sql(std::move(sql))
    , m_lostFlag(std::move(lostFlag))
    , m_rowsRefusedFlag(std::move(rowsRefusedFlag))
{
    std::string text = rewrite(m_sql, m_names, m_slots);
    // m_params gets one slot per distinct name, while m_slots holds one entry per ? in the
    // prepared text.
    m_params.resize(m_names.size());
    for (std::size_t k = 0; k < m_names.size(); ++k)
        m_index.emplace(m_names[k], k);
    m_stmt = mysql_stmt_init(mysql);
    if (!m_stmt)
        throw DbError(mysql_error(mysql), mysql_errno(mysql));
    // A destructor does not run for a constructor that throws, so the handle is closed here, and a
    // lost connection is flagged, before the error is thrown.
    if (mysql_stmt_prepare(m_stmt, text.data(), text.size()) != 0) {
        DbError err(mysql_stmt_error(m_stmt), mysql_stmt_errno(m_stmt));
        if (err.connectionLost() && m_lostFlag)
            *m_lostFlag = true;
        mysql_stmt_close(m_stmt);
        m_stmt = nullptr;
        throw err;
    }
}

// The source is left with no handle and no result, so its destructor releases nothing.
Statement::Statement(Statement &&o) noexcept
    : m_stmt(std::exchange(o.m_stmt, nullptr))
    , m_sql(std::move(o.m_sql))
    , m_names(std::move(o.m_names))
    , m_index(std::move(o.m_index))
    , m_slots(std::move(o.m_slots))
    , m_params(std::move(o.m_params))
    , m_columnNames(std::move(o.m_columnNames))
    , m_columnKinds(std::move(o.m_columnKinds))
    , m_columns(std::move(o.m_columns))
    , m_hasResult(std::exchange(o.m_hasResult, false))
    , m_lostFlag(std::move(o.m_lostFlag))
    , m_rowsRefusedFlag(std::move(o.m_rowsRefusedFlag))
    , m_batch(std::move(o.m_batch))
{ }

Statement &Statement::operator=(Statement &&o) noexcept
{
    if (this != &o) {
        // Any handle this object held is closed before it takes over the other's.
        if (m_stmt)
            mysql_stmt_close(m_stmt);
        m_stmt = std::exchange(o.m_stmt, nullptr);
        m_sql = std::move(o.m_sql);
        m_names = std::move(o.m_names);
        m_index = std::move(o.m_index);
        m_slots = std::move(o.m_slots);
        m_params = std::move(o.m_params);
        m_columnNames = std::move(o.m_columnNames);
        m_columnKinds = std::move(o.m_columnKinds);
        m_columns = std::move(o.m_columns);
        m_hasResult = std::exchange(o.m_hasResult, false);
        m_lostFlag = std::move(o.m_lostFlag);
        m_rowsRefusedFlag = std::move(o.m_rowsRefusedFlag);
        m_batch = std::move(o.m_batch);
    }
    return *this;
}

Statement::~Statement()
{
    if (m_stmt) {
        // An open stored result is freed before the handle is closed.
        if (m_hasResult)
            mysql_stmt_free_result(m_stmt);
        mysql_stmt_close(m_stmt);
    }
}

void Statement::fail() const
{
    // A lost connection is recorded in the shared flag before the error is thrown.
    DbError err(mysql_stmt_error(m_stmt), mysql_stmt_errno(m_stmt));
    if (err.connectionLost() && m_lostFlag)
        *m_lostFlag = true;
    throw err;
}

std::size_t Statement::indexOf(std::string_view name) const
{
    // Names are stored without the colon, as rewrite() collected them.
    if (auto it = m_index.find(std::string(name)); it != m_index.end())
        return it->second;
    throw DbError("Unknown parameter :" + std::string(name));
}

Statement::Param &Statement::param(std::size_t index)
{
    if (index >= m_params.size())
        throw DbError("Parameter index " + std::to_string(index) + " out of range");
    return m_params[index];
}

void Statement::bindInt(std::string_view name, long long v)
{
    bindInt(indexOf(name), v);
}
void Statement::bindDouble(std::string_view name, double v)
{
    bindDouble(indexOf(name), v);
}
void Statement::bindText(std::string_view name, std::string_view v)
{
    bindText(indexOf(name), v);
}
void Statement::bindDateTime(std::string_view name, const DateTime &v)
{
    bindDateTime(indexOf(name), v);
}
void Statement::bindNull(std::string_view name, NullKind k)
{
    bindNull(indexOf(name), k);
}

// Every bind starts from reset(), so no value of an earlier type is left behind. The by-name
// overloads above forward here after indexOf().
void Statement::bindInt(std::size_t index, long long v)
{
    Param &p = param(index);
    p.reset();
    p.type = MYSQL_TYPE_LONGLONG;
    p.isNull = false;
    p.i = v;
}

void Statement::bindDouble(std::size_t index, double v)
{
    Param &p = param(index);
    p.reset();
    p.type = MYSQL_TYPE_DOUBLE;
    p.isNull = false;
    p.d = v;
}

void Statement::bindText(std::size_t index, std::string_view v)
{
    Param &p = param(index);
    p.reset();
    p.type = MYSQL_TYPE_STRING;
    p.isNull = false;
    // p.s keeps its own copy, so the caller's view need not outlive the call.
    p.s.assign(v);
    p.length = static_cast<unsigned long>(p.s.size());
}

void Statement::bindDateTime(std::size_t index, const DateTime &v)
{
    Param &p = param(index);
    p.reset();
    p.type = MYSQL_TYPE_DATETIME;
    p.isNull = false;
    p.t.year = static_cast<unsigned>(v.year);
    p.t.month = static_cast<unsigned>(v.month);
    p.t.day = static_cast<unsigned>(v.day);
    p.t.hour = static_cast<unsigned>(v.hour);
    p.t.minute = static_cast<unsigned>(v.minute);
    p.t.second = static_cast<unsigned>(v.second);
    p.t.time_type = MYSQL_TIMESTAMP_DATETIME;
}

// A NULL still carries a type, which becomes the buffer type sent with it; LongText maps to BLOB.
void Statement::bindNull(std::size_t index, NullKind kind)
{
    Param &p = param(index);
    p.reset();
    p.isNull = true;
    switch (kind) {
    case NullKind::Integer:
        p.type = MYSQL_TYPE_LONGLONG;
        break;
    case NullKind::Float:
        p.type = MYSQL_TYPE_DOUBLE;
        break;
    case NullKind::Text:
        p.type = MYSQL_TYPE_STRING;
        break;
    case NullKind::DateTime:
        p.type = MYSQL_TYPE_DATETIME;
        break;
    case NullKind::LongText:
        p.type = MYSQL_TYPE_BLOB;
        break;
    }
}

void Statement::execute()
{
    // Any earlier stored result is released before the statement runs again.
    freeResult();
    // There is one bind per ? position, so a name used twice is bound twice to the same Param.
    // nulls is local but lives until after mysql_stmt_execute below.
    std::vector<MYSQL_BIND> binds(m_slots.size());
    std::vector<my_bool> nulls(m_slots.size());
    for (std::size_t k = 0; k < m_slots.size(); ++k) {
        Param &p = m_params[m_slots[k]];
        MYSQL_BIND &b = binds[k];
        std::memset(&b, 0, sizeof b);
        nulls[k] = p.isNull;
        b.is_null = &nulls[k];
        b.buffer_type = p.type == MYSQL_TYPE_NULL ? MYSQL_TYPE_NULL : p.type;
        // A NULL value needs no buffer; a Param that was never bound goes as MYSQL_TYPE_NULL with
        // is_null set.
        if (p.isNull)
            continue;
        switch (p.type) {
        case MYSQL_TYPE_LONGLONG:
            b.buffer = &p.i;
            break;
        case MYSQL_TYPE_DOUBLE:
            b.buffer = &p.d;
            break;
        case MYSQL_TYPE_DATETIME:
            b.buffer = &p.t;
            b.buffer_length = sizeof p.t;
            break;
        default:
            b.buffer = p.s.data();
            b.buffer_length = p.length;
            b.length = &p.length;
            break;
        }
    }
    // A statement without markers has nothing to bind.
    if (!binds.empty() && mysql_stmt_bind_param(m_stmt, binds.data()) != 0)
        fail();
    if (mysql_stmt_execute(m_stmt) != 0)
        fail();

    MYSQL_RES *meta = mysql_stmt_result_metadata(m_stmt);
    m_columnNames.clear();
    m_columnKinds.clear();
    // No metadata means the statement produces no rows, for example an INSERT or UPDATE. Clearing
    // the columns leaves no stale values for text() or isNull().
    if (!meta) {
        m_columns.clear();
        return;
    }
    unsigned n = mysql_num_fields(meta);
    MYSQL_FIELD *fields = mysql_fetch_fields(meta);
    for (unsigned i = 0; i < n; ++i) {
        m_columnNames.emplace_back(fields[i].name, fields[i].name_length);
        m_columnKinds.push_back(columnKindOf(fields[i].type));
    }
    mysql_free_result(meta);

    // Whole result on the client side, so the connection is free for the next statement.
    if (mysql_stmt_store_result(m_stmt) != 0)
        fail();
    m_hasResult = true;
    // Each column gets a fresh 64-byte buffer for the new result.
    m_columns.assign(n, Column {});
}

bool Statement::next()
{
    if (!m_hasResult)
        return false;
    // The binds are rebuilt on every fetch because a buffer grown for an earlier long value may
    // have moved.
    std::vector<MYSQL_BIND> binds(m_columns.size());
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        Column &c = m_columns[i];
        MYSQL_BIND &b = binds[i];
        std::memset(&b, 0, sizeof b);
        b.buffer_type = MYSQL_TYPE_STRING;
        b.buffer = c.buffer.data();
        b.buffer_length = static_cast<unsigned long>(c.buffer.size());
        b.length = &c.length;
        b.is_null = &c.isNull;
        b.error = &c.error;
    }
    if (!binds.empty() && mysql_stmt_bind_result(m_stmt, binds.data()) != 0)
        fail();
    // mysql_stmt_fetch returns 0 for a row, 1 on error, MYSQL_NO_DATA at the end, and
    // MYSQL_DATA_TRUNCATED when some value did not fit its buffer.
    int rc = mysql_stmt_fetch(m_stmt);
    if (rc == MYSQL_NO_DATA)
        return false;
    if (rc == 1)
        fail();
    if (rc == MYSQL_DATA_TRUNCATED) {
        // For each truncated value, length holds the full size. Only that column's buffer grows
        // and is fetched again from offset 0: a 200-byte text in a 64-byte buffer reports 200, the
        // buffer becomes 200 bytes, and the column is refetched.
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
            Column &c = m_columns[i];
            if (c.isNull || c.length <= c.buffer.size())
                continue;
            c.buffer.resize(c.length);
            MYSQL_BIND b;
            std::memset(&b, 0, sizeof b);
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = c.buffer.data();
            b.buffer_length = static_cast<unsigned long>(c.buffer.size());
            b.length = &c.length;
            if (mysql_stmt_fetch_column(m_stmt, &b, static_cast<unsigned>(i), 0) != 0)
                fail();
        }
    }
    return true;
}

std::string Statement::text(std::size_t col) const
{
    // An out-of-range column and a NULL both read as empty text; isNull() reports true for both.
    if (col >= m_columns.size() || m_columns[col].isNull)
        return {};
    const Column &c = m_columns[col];
    return std::string(c.buffer.data(), std::min<std::size_t>(c.length, c.buffer.size()));
}

bool Statement::isNull(std::size_t col) const
{
    return col >= m_columns.size() || m_columns[col].isNull;
}

std::vector<std::string> Statement::row() const
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        out.push_back(text(i));
    return out;
}

void Statement::freeResult()
{
    if (m_hasResult) {
        mysql_stmt_free_result(m_stmt);
        m_hasResult = false;
    }
}

bool Statement::rowsSupported() const
{
    // Once the shared flag records a refusal, every statement sharing it skips the capability
    // query and reports false.
    if (!m_stmt || (m_rowsRefusedFlag && *m_rowsRefusedFlag))
        return false;
    MYSQL *mysql = m_stmt->mysql;
    unsigned long caps = 0;
    unsigned long extended = 0;
    // Server capabilities come in two words. The bulk-operation flag is defined above bit 32 of a
    // 64-bit set, so it is shifted down before it is tested against the extended word.
    if (!mysql || mariadb_get_infov(mysql, MARIADB_CONNECTION_SERVER_CAPABILITIES, &caps) != 0
        || mariadb_get_infov(mysql, MARIADB_CONNECTION_EXTENDED_SERVER_CAPABILITIES, &extended)
            != 0)
        return false;
    // A MariaDB server (not MySQL) that announces array execution.
    return !(caps & CLIENT_MYSQL) && (extended & (MARIADB_CLIENT_STMT_BULK_OPERATIONS >> 32));
}

void Statement::addRow()
{
    // The batch is allocated on first use, so a statement that is never given rows carries none.
    if (!m_batch)
        m_batch = std::make_unique<Batch>();
    Batch &b = *m_batch;
    // Adds one Cell per distinct parameter, in m_params order. The values stay bound afterwards,
    // so the next row needs to rebind only what changes.
    for (const Param &p : m_params) {
        Batch::Cell &c = b.cells.emplace_back();
        c.type = p.type;
        c.isNull = p.isNull;
        if (p.isNull)
            continue;
        switch (p.type) {
        case MYSQL_TYPE_LONGLONG:
            c.i = p.i;
            break;
        case MYSQL_TYPE_DOUBLE:
            c.d = p.d;
            break;
        case MYSQL_TYPE_DATETIME:
            c.t = p.t;
            break;
        default:
            // A position is stored rather than a pointer because later appends may move texts.
            c.offset = b.texts.size();
            c.length = p.length;
            b.texts.append(p.s);
            break;
        }
    }
    ++b.rows;
}

std::size_t Statement::rowCount() const
{
    return m_batch ? m_batch->rows : 0;
}

void Statement::clearRows() noexcept
{
    if (m_batch)
        m_batch->clear();
}

void Statement::executeRows()
{
    // With no rows added, it returns without touching the server.
    if (rowCount() == 0)
        return;
    freeResult();
    Batch &b = *m_batch;
    // The rows are dropped on every exit, whether the execution succeeds or throws; to retry, a
    // caller must add them again.
    struct Clear
    {
        Batch &b;
        ~Clear() { b.clear(); }
    } clearAfter { b };

    const std::size_t names = m_params.size();
    const std::size_t rows = b.rows;
    b.arrays.resize(names);
    for (std::size_t k = 0; k < names; ++k) {
        Batch::Array &a = b.arrays[k];
        // The parameter's type: that of its first value that is not NULL.
        a.type = MYSQL_TYPE_NULL;
        for (std::size_t r = 0; r < rows && a.type == MYSQL_TYPE_NULL; ++r) {
            const Batch::Cell &c = b.cells[r * names + k];
            if (!c.isNull)
                a.type = c.type;
        }
        // A parameter that is NULL in every row is sent as text, with every indicator set to NULL.
        if (a.type == MYSQL_TYPE_NULL)
            a.type = MYSQL_TYPE_STRING;
        // Every indicator starts as "value present"; NULL cells mark theirs in the loop below.
        a.indicators.assign(rows, STMT_INDICATOR_NONE);
        a.ints.clear();
        a.doubles.clear();
        a.times.clear();
        a.timePointers.clear();
        a.texts.clear();
        a.lengths.clear();
        switch (a.type) {
        case MYSQL_TYPE_LONGLONG:
            a.ints.resize(rows);
            break;
        case MYSQL_TYPE_DOUBLE:
            a.doubles.resize(rows);
            break;
        case MYSQL_TYPE_DATETIME:
            a.times.resize(rows);
            a.timePointers.resize(rows);
            // times is sized before its addresses are taken and is not resized afterwards, so the
            // pointers stay valid.
            for (std::size_t r = 0; r < rows; ++r)
                a.timePointers[r] = &a.times[r];
            break;
        default:
            a.texts.resize(rows);
            a.lengths.resize(rows);
            break;
        }
        for (std::size_t r = 0; r < rows; ++r) {
            const Batch::Cell &c = b.cells[r * names + k];
            if (c.isNull) {
                a.indicators[r] = STMT_INDICATOR_NULL;
                continue;
            }
            // Mixed types for one name, such as an integer in row 0 and a text in row 3, throw,
            // and clearAfter drops the whole batch.
            if (c.type != a.type)
                throw DbError("Parameter :" + m_names[k] + " has values of different types");
            switch (a.type) {
            case MYSQL_TYPE_LONGLONG:
                a.ints[r] = c.i;
                break;
            case MYSQL_TYPE_DOUBLE:
                a.doubles[r] = c.d;
                break;
            case MYSQL_TYPE_DATETIME:
                a.times[r] = c.t;
                break;
            default:
                // The texts are complete now: their storage no longer moves.
                a.texts[r] = b.texts.data() + c.offset;
                a.lengths[r] = c.length;
                break;
            }
        }
    }
    // There is one bind per ? position, pointing into the array of that position's name; a name
    // used twice shares one array.
    b.binds.assign(m_slots.size(), MYSQL_BIND {});
    for (std::size_t s = 0; s < m_slots.size(); ++s) {
        Batch::Array &a = b.arrays[m_slots[s]];
        MYSQL_BIND &bind = b.binds[s];
        bind.buffer_type = a.type;
        bind.u.indicator = a.indicators.data();
        switch (a.type) {
        case MYSQL_TYPE_LONGLONG:
            bind.buffer = a.ints.data();
            break;
        case MYSQL_TYPE_DOUBLE:
            bind.buffer = a.doubles.data();
            break;
        case MYSQL_TYPE_DATETIME:
            bind.buffer = a.timePointers.data();
            break;
        default:
            bind.buffer = a.texts.data();
            bind.length = a.lengths.data();
            break;
        }
    }

    // The row count is narrowed to unsigned int, the type the attribute is set with.
    unsigned int size = static_cast<unsigned int>(rows);
    // The steps run in order and stop at the first failure. The error number and text are read
    // right away, before the call that resets the array size.
    bool ok = mysql_stmt_attr_set(m_stmt, STMT_ATTR_ARRAY_SIZE, &size) == 0
        && (b.binds.empty() || mysql_stmt_bind_param(m_stmt, b.binds.data()) == 0)
        && mysql_stmt_execute(m_stmt) == 0;
    const unsigned code = ok ? 0 : mysql_stmt_errno(m_stmt);
    DbError err(ok ? std::string() : std::string(mysql_stmt_error(m_stmt)), code);
    // Back to one row per execution, so execute() binds as before.
    unsigned int one = 0;
    mysql_stmt_attr_set(m_stmt, STMT_ATTR_ARRAY_SIZE, &one);
    if (ok)
        return;
    // Only a refusal of array execution itself sets the flag; after that, rowsSupported() returns
    // false for every statement sharing it. A row-level error such as a duplicate key leaves the
    // flag alone.
    if (refusesRows(code) && m_rowsRefusedFlag)
        *m_rowsRefusedFlag = true;
    if (err.connectionLost() && m_lostFlag)
        *m_lostFlag = true;
    throw err;
}

std::uint64_t Statement::affectedRows() const
{
    // Reads the handle's count from its most recent execution.
    return mysql_stmt_affected_rows(m_stmt);
}

std::uint64_t Statement::lastInsertId() const
{
    // The id generated by the handle's most recent execution.
    return mysql_stmt_insert_id(m_stmt);
}

} // namespace db
