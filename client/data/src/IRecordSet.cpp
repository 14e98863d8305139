#include "client_data/IRecordSet.h"

#include "client_data/IDatabase.h"
#include "client_data/IDbException.h"
#include "client_data/IException.h"
#include "client_data/IObjList.h"
#include "client_data/IObject.h"
#include "client_data/IRecordSetException.h"
#include "client_data/StringTable.h"
#include "client_data/TextValue.h"

#include "db/DbError.h"
#include "db/Retry.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <random>
#include <stdexcept>
#include <thread>
#include <utility>

namespace quorvel {

// A parameter value waiting for the prepared statement.
struct IRecordSet::Param
{
    enum class Type { Unset, Null, Integer, Float, Text, DateTime };
    Type type = Type::Unset;
    db::NullKind nullKind = db::NullKind::Text;
    long long integer = 0;
    double real = 0;
    std::string text;
    db::DateTime dateTime;

    // Back to unset, keeping the text's storage (one Param serves every value of a bulk
    // insert).
    void reset()
    {
        type = Type::Unset;
        nullKind = db::NullKind::Text;
        integer = 0;
        real = 0;
        text.clear();
        dateTime = db::DateTime {};
    }
};

// The result of a plain (not prepared) statement, held on the client side.
struct IRecordSet::Cursor
{
    db::Result result;
};

namespace {

// Tries of a transaction of our own that the server rolled back: a deadlock, or on a cluster
// a certification conflict with a client on another node taking ids from the same row. A node
// a little behind its cluster can lose several times in a row (up to 16 tries seen with three
// clients taking ids nonstop); with the pauses below, 25 tries give up after about a second.
constexpr int RolledBackAttempts = 25;

// Runs work through db::retryRolledBack, with a short random pause before each new try:
// clients that collided on one row and all came back at once would collide again.
template <typename Work> decltype(auto) retryWithPause(Work &&work)
{
    int attempt = 0;
    return db::retryRolledBack(RolledBackAttempts, [&]() -> decltype(auto) {
        if (attempt++ > 0) {
            thread_local std::minstd_rand random { std::random_device {}() };
            const int ceiling = 1 << std::min(attempt, 6);
            std::this_thread::sleep_for(std::chrono::microseconds(
                std::uniform_int_distribution<int>(0, ceiling * 1000)(random)));
        }
        return work();
    });
}

IRecordSet::LogHook &logHook()
{
    static IRecordSet::LogHook hook;
    return hook;
}

IRecordSet::FieldKind kindOf(db::ColumnKind kind)
{
    using K = IRecordSet::FieldKind;
    switch (kind) {
    case db::ColumnKind::Integer:
        return K::Integer;
    case db::ColumnKind::Float:
        return K::Float;
    case db::ColumnKind::Text:
        return K::Text;
    case db::ColumnKind::DateTime:
        return K::DateTime;
    case db::ColumnKind::Date:
        return K::Date;
    case db::ColumnKind::Time:
        return K::Time;
    case db::ColumnKind::Other:
        break;
    }
    return K::Other;
}

IRecordSet::FieldKind kindOfColumn(char kind)
{
    switch (kind) {
    case 'I':
        return IRecordSet::FieldKind::Integer;
    case 'D':
        return IRecordSet::FieldKind::DateTime;
    default:
        return IRecordSet::FieldKind::Text;
    }
}

std::string columnList(const IObject &o)
{
    std::string out;
    for (int i = 0; i < o.columnCount(); ++i) {
        if (i)
            out += ',';
        out += o.ColumnName(i);
    }
    return out;
}

std::string markerList(int count, int firstNumber = 0)
{
    std::string out;
    for (int i = 0; i < count; ++i) {
        if (i)
            out += ',';
        out += ':';
        out += std::to_string(firstNumber + i);
    }
    return out;
}

std::string assignmentList(const IObject &o)
{
    std::string out;
    for (int i = 1; i < o.columnCount(); ++i) {
        if (i > 1)
            out += ',';
        out += o.ColumnName(i);
        out += "=:";
        out += std::to_string(i);
    }
    return out;
}

void bindParam(db::Statement &st, std::size_t index, const IRecordSet::Param &p)
{
    using T = IRecordSet::Param::Type;
    switch (p.type) {
    case T::Unset:
        break;
    case T::Null:
        st.bindNull(index, p.nullKind);
        break;
    case T::Integer:
        st.bindInt(index, p.integer);
        break;
    case T::Float:
        st.bindDouble(index, p.real);
        break;
    case T::Text:
        st.bindText(index, p.text);
        break;
    case T::DateTime:
        st.bindDateTime(index, p.dateTime);
        break;
    }
}

// The parameter a text makes for a column kind; false for a kind that binds nothing.
bool paramFromText(const std::string &text, char kind, IRecordSet::Param &p)
{
    using T = IRecordSet::Param::Type;
    p.reset();
    switch (std::toupper(static_cast<unsigned char>(kind))) {
    case 'I':
        if (text.empty()) {
            p.type = T::Null;
            p.nullKind = db::NullKind::Integer;
        } else {
            p.type = T::Integer;
            p.integer = TextValue::toInteger(text);
        }
        return true;
    case 'F':
        if (text.empty()) {
            p.type = T::Null;
            p.nullKind = db::NullKind::Float;
        } else {
            p.type = T::Float;
            p.real = TextValue::toFloat(text);
        }
        return true;
    case 'S':
    case 'M':
        if (text.empty()) {
            p.type = T::Null;
            p.nullKind = std::toupper(static_cast<unsigned char>(kind)) == 'S'
                ? db::NullKind::Text
                : db::NullKind::LongText;
        } else {
            p.type = T::Text;
            p.text = text;
        }
        return true;
    case 'D':
        if (auto dt = TextValue::toDateTime(text)) {
            p.type = T::DateTime;
            p.dateTime = *dt;
        } else {
            p.type = T::Null;
            p.nullKind = db::NullKind::DateTime;
        }
        return true;
    default:
        return false;
    }
}

} // namespace

IRecordSet::IRecordSet()
    : m_database(IDatabase::current())
{
    if (!m_database)
        throw IDbException(150, "IRecordSet.Create");
}

IRecordSet::IRecordSet(IDatabase &database)
    : m_database(&database)
{ }

IRecordSet::~IRecordSet() = default;

void IRecordSet::setLogHook(LogHook hook)
{
    logHook() = std::move(hook);
}

void IRecordSet::raise(
    const char *operation, int number, const std::string &argument, const std::exception &error)
{
    // The first error of a chain is the one worth keeping as the cause.
    const auto *own = dynamic_cast<const IException *>(&error);
    const std::string cause = own && !own->detail().empty() ? own->detail() : error.what();
    close();
    if (const LogHook &hook = logHook())
        hook(operation, cause);
    throw IRecordSetException(number, argument, cause);
}

// --- The statement -------------------------------------------------------------------------

void IRecordSet::setSql(std::string sql)
{
    unprepare();
    m_sql = std::move(sql);
    m_paramNames.clear();
    std::vector<std::size_t> slots;
    db::Statement::rewrite(m_sql, m_paramNames, slots);
    m_params.assign(m_paramNames.size(), Param {});
    m_preparedKinds.clear();
    m_preparedKindsKnown = false;
}

void IRecordSet::addSql(std::string_view line)
{
    std::string sql = m_sql;
    if (!sql.empty() && !line.empty())
        sql += ' ';
    sql += line;
    setSql(std::move(sql));
}

void IRecordSet::clearSql()
{
    setSql(std::string());
}

void IRecordSet::prepare()
{
    if (m_statement)
        return;
    m_statement = std::make_unique<db::Statement>(m_database->connection().prepare(m_sql));
}

void IRecordSet::unprepare()
{
    close();
    m_statement.reset();
}

bool IRecordSet::isPrepared() const
{
    return m_statement != nullptr;
}

void IRecordSet::applyParams()
{
    for (std::size_t i = 0; i < m_params.size(); ++i)
        bindParam(*m_statement, i, m_params[i]);
}

void IRecordSet::open()
{
    close();
    bool anyParam = std::any_of(m_params.begin(), m_params.end(),
        [](const Param &p) { return p.type != Param::Type::Unset; });
    if (m_statement || anyParam) {
        prepare();
        applyParams();
        m_statement->execute();
        m_open = true;
        m_eof = !m_statement->next();
        return;
    }

    // A lost connection is marked by the query, so the next statement reconnects.
    m_cursor = std::make_unique<Cursor>(Cursor { m_database->connection().query(m_sql) });
    m_open = true;
    m_eof = !m_cursor->result.next();
}

void IRecordSet::execSql()
{
    close();
    m_rowsAffected = 0;
    bool anyParam = std::any_of(m_params.begin(), m_params.end(),
        [](const Param &p) { return p.type != Param::Type::Unset; });
    if (m_statement || anyParam) {
        prepare();
        applyParams();
        m_statement->execute();
        m_rowsAffected = m_statement->affectedRows();
        m_statement->freeResult();
        return;
    }
    db::Connection &conn = m_database->connection();
    conn.execute(m_sql);
    m_rowsAffected = conn.affectedRows();
}

void IRecordSet::close()
{
    m_cursor.reset();
    if (m_statement)
        m_statement->freeResult();
    m_open = false;
    m_eof = true;
}

// --- The result ----------------------------------------------------------------------------

void IRecordSet::next()
{
    if (!m_open || m_eof)
        return;
    if (m_cursor)
        m_eof = !m_cursor->result.next();
    else
        m_eof = !m_statement->next();
}

int IRecordSet::fieldCount() const
{
    if (m_cursor)
        return static_cast<int>(m_cursor->result.columnCount());
    if (m_open && m_statement)
        return static_cast<int>(m_statement->columnCount());
    return 0;
}

std::string IRecordSet::fieldName(int i) const
{
    if (i < 0 || i >= fieldCount())
        throw std::out_of_range("Field index " + std::to_string(i) + " out of range");
    return m_cursor ? m_cursor->result.columnName(i) : m_statement->columnName(i);
}

int IRecordSet::fieldIndex(std::string_view name) const
{
    if (m_cursor)
        return m_cursor->result.columnIndex(name);
    if (m_open && m_statement)
        return m_statement->columnIndex(name);
    return -1;
}

IRecordSet::FieldKind IRecordSet::fieldKind(int i) const
{
    if (i < 0 || i >= fieldCount())
        throw std::out_of_range("Field index " + std::to_string(i) + " out of range");
    if (m_cursor)
        return kindOf(m_cursor->result.columnKind(i));
    // A generated load reads its columns by the table descriptor's kinds.
    if (m_preparedKindsKnown)
        return static_cast<std::size_t>(i) < m_preparedKinds.size() ? m_preparedKinds[i]
                                                                    : FieldKind::Text;
    return kindOf(m_statement->columnKind(i));
}

bool IRecordSet::fieldIsNull(int i) const
{
    if (i < 0 || i >= fieldCount())
        throw std::out_of_range("Field index " + std::to_string(i) + " out of range");
    if (m_eof)
        return true;
    return m_cursor ? m_cursor->result.isNull(i) : m_statement->isNull(i);
}

std::string IRecordSet::fieldAsString(int i) const
{
    if (fieldIsNull(i))
        return {};
    if (m_cursor) {
        // The common path of every grid fill: the column's kind straight from the result.
        const db::Result &result = m_cursor->result;
        const db::ColumnKind kind = result.columnKind(static_cast<std::size_t>(i));
        if (kind == db::ColumnKind::DateTime || kind == db::ColumnKind::Date)
            return TextValue::fromSqlDateTime(result.view(static_cast<std::size_t>(i)));
        return result.text(static_cast<std::size_t>(i));
    }
    std::string raw = m_statement->text(i);
    FieldKind kind = fieldKind(i);
    if (kind == FieldKind::DateTime || kind == FieldKind::Date)
        return TextValue::fromSqlDateTime(raw);
    return raw;
}

long long IRecordSet::fieldAsInteger(int i) const
{
    if (fieldIsNull(i))
        return 0;
    std::string raw = m_cursor ? m_cursor->result.text(i) : m_statement->text(i);
    try {
        return TextValue::toInteger(raw);
    } catch (const std::exception &) {
        // A decimal or floating-point value: rounded to the nearest whole number, so a sum or
        // an average reads as the count it stands for.
        return std::llround(TextValue::toFloat(raw));
    }
}

double IRecordSet::fieldAsFloat(int i) const
{
    if (fieldIsNull(i))
        return 0;
    return TextValue::toFloat(m_cursor ? m_cursor->result.text(i) : m_statement->text(i));
}

long long IRecordSet::recordCount() const
{
    if (m_cursor)
        return static_cast<long long>(m_cursor->result.rowCount());
    return -1;
}

std::vector<std::string> &IRecordSet::GetRow()
{
    try {
        m_row.clear();
        int n = fieldCount();
        m_row.reserve(n);
        for (int i = 0; i < n; ++i) {
            try {
                m_row.push_back(m_eof ? std::string() : fieldAsString(i));
            } catch (const std::exception &) {
                m_row.emplace_back();
            }
        }
    } catch (const std::exception &e) {
        raise("IRecordSet.GetRow", 152, "IRecordSet.GetRow", e);
    }
    return m_row;
}

// --- Row objects ---------------------------------------------------------------------------

void IRecordSet::useDescriptorKinds(const IObject &object)
{
    m_preparedKinds.clear();
    for (int i = 0; i < object.columnCount(); ++i)
        m_preparedKinds.push_back(kindOfColumn(object.ColumnKind(i)));
    m_preparedKindsKnown = true;
}

void IRecordSet::bindInteger(int index, const std::string &text)
{
    Param &p = m_params.at(static_cast<std::size_t>(index));
    p = Param {};
    p.type = Param::Type::Integer;
    p.integer = TextValue::toInteger(text);
}

void IRecordSet::SetParam(int index, const std::string &text, char kind)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_params.size())
        throw std::out_of_range("Parameter index " + std::to_string(index) + " out of range");
    Param p;
    if (paramFromText(text, kind, p))
        m_params[static_cast<std::size_t>(index)] = std::move(p);
}

void IRecordSet::loadOne(IObject &object)
{
    prepare();
    open();
    object.SetRow(GetRow());
    close();
}

void IRecordSet::LoadObjectById(IObject &object, long long id)
{
    try {
        close();
        setSql("SELECT " + columnList(object) + " FROM " + object.tableName() + " WHERE "
            + object.ColumnName(0) + "=:0");
        useDescriptorKinds(object);
        m_params.at(0).type = Param::Type::Integer;
        m_params.at(0).integer = id;
        loadOne(object);
        unprepare();
    } catch (const std::exception &e) {
        raise("IRecordSet.LoadObjectById", 151, "IRecordSet.LoadObjectById", e);
    }
}

void IRecordSet::LoadObjectByItem(IObject &object, const std::string &value, int column)
{
    try {
        setSql("SELECT " + columnList(object) + " FROM " + object.tableName() + " WHERE "
            + object.ColumnName(column) + "=:0");
        useDescriptorKinds(object);
        SetParam(0, value, object.ColumnKind(column));
        loadOne(object);
    } catch (const std::exception &e) {
        raise("IRecordSet.LoadObjectByItem", 157, "IRecordSet.LoadObjectByItem", e);
    }
}

void IRecordSet::LoadObjectByItems(
    IObject &object, const std::string &value1, int column1, const std::string &value2, int column2)
{
    try {
        setSql("SELECT " + columnList(object) + " FROM " + object.tableName() + " WHERE "
            + object.ColumnName(column1) + "=:0" + " AND " + object.ColumnName(column2) + "=:1");
        useDescriptorKinds(object);
        SetParam(0, value1, object.ColumnKind(column1));
        SetParam(1, value2, object.ColumnKind(column2));
        loadOne(object);
    } catch (const std::exception &e) {
        raise("IRecordSet.LoadObjectByItems", 157, "IRecordSet.LoadObjectByItems", e);
    }
}

void IRecordSet::loadMany(IObjList &list, bool skipZeroIds)
{
    open();
    for (; !m_eof; next()) {
        std::vector<std::string> &row = GetRow();
        if (skipZeroIds && !row.empty() && row[0] == "0")
            continue;
        list.add(list.createObject(row));
    }
    close();
}

void IRecordSet::LoadObjectsByItem(IObjList &list, const std::string &value, int column)
{
    try {
        const IObject &p = list.prototype();
        setSql("SELECT " + columnList(p) + " FROM " + p.tableName() + " WHERE "
            + p.ColumnName(column) + "=:0");
        useDescriptorKinds(p);
        SetParam(0, value, p.ColumnKind(column));
        loadMany(list, true);
    } catch (const std::exception &e) {
        raise("IRecordSet.LoadObjectsByItem", 158, "IRecordSet.LoadObjectsByItem", e);
    }
}

void IRecordSet::LoadObjectsByItems(
    IObjList &list, const std::string &value1, int column1, const std::string &value2, int column2)
{
    try {
        const IObject &p = list.prototype();
        setSql("SELECT " + columnList(p) + " FROM " + p.tableName() + " WHERE "
            + p.ColumnName(column1) + "=:0" + " AND " + p.ColumnName(column2) + "=:1");
        useDescriptorKinds(p);
        SetParam(0, value1, p.ColumnKind(column1));
        SetParam(1, value2, p.ColumnKind(column2));
        loadMany(list, true);
    } catch (const std::exception &e) {
        raise("IRecordSet.LoadObjectsByItems", 158, "IRecordSet.LoadObjectsByItems", e);
    }
}

void IRecordSet::LoadObjectsBySQLString(
    IObjList &list, const std::string &select, const std::string &from, const std::string &tail)
{
    try {
        const IObject &p = list.prototype();
        std::string sql = select.empty() ? "SELECT " + columnList(p) : select;
        sql += from.empty() ? " FROM " + p.tableName() : from;
        sql += tail;
        setSql(std::move(sql));
        // Run as plain text even if the tail happens to hold a ":name".
        m_params.assign(m_params.size(), Param {});
        loadMany(list, false);
    } catch (const std::exception &e) {
        raise("IRecordSet.LoadObjectsBySQLString", 159, "IRecordSet.LoadObjectsBySQLString", e);
    }
}

void IRecordSet::LoadAllObjects(IObjList &list)
{
    try {
        const IObject &p = list.prototype();
        setSql("SELECT " + columnList(p) + " FROM " + p.tableName());
        loadMany(list, true);
    } catch (const std::exception &e) {
        raise("IRecordSet.LoadAllObjects", 159, "IRecordSet.LoadAllObjects", e);
    }
}

void IRecordSet::DeleteObject(IObject &object)
{
    try {
        setSql("DELETE FROM " + object.tableName() + " WHERE " + object.ColumnName(0) + "=:0");
        bindInteger(0, object.GetValue(0));
        prepare();
        execSql();
        close();
    } catch (const std::exception &e) {
        raise("IRecordSet.DeleteObject", 153, "IRecordSet.DeleteObject", e);
    }
}

void IRecordSet::DeleteObjectByItems(
    IObject &object, const std::string &value1, int column1, const std::string &value2, int column2)
{
    try {
        setSql("DELETE FROM " + object.tableName() + " WHERE " + object.ColumnName(column1) + "=:0"
            + " AND " + object.ColumnName(column2) + "=:1");
        SetParam(0, value1, object.ColumnKind(column1));
        SetParam(1, value2, object.ColumnKind(column2));
        execSql();
        close();
    } catch (const std::exception &e) {
        raise("IRecordSet.DeleteObjectByItems", 153, "IRecordSet.DeleteObjectByItems", e);
    }
}

void IRecordSet::SaveObject(IObject &object)
{
    try {
        if (object.GetValue(0) == "0")
            InsertNewRow(object);
        else
            UpdateRow(object);
    } catch (const std::exception &e) {
        raise("IRecordSet.SaveObject", 154, e.what(), e);
    }
}

void IRecordSet::SaveObjectIns(IObject &object)
{
    try {
        InsertRow(object);
    } catch (const std::exception &e) {
        raise("IRecordSet.SaveObjectIns", 154, e.what(), e);
    }
}

void IRecordSet::runInsert(IObject &object)
{
    const int n = object.columnCount();
    setSql("INSERT INTO  " + object.tableName() + "(" + columnList(object) + ") VALUES ("
        + markerList(n) + ")");
    for (int i = 0; i < n; ++i)
        SetParam(i, object.GetValue(i), object.ColumnKind(i));
    prepare();
    execSql();
    close();
}

void IRecordSet::InsertRow(IObject &object)
{
    try {
        runInsert(object);
    } catch (const std::exception &e) {
        raise("IRecordSet.InsertRow", 155, "IRecordSet.InsertRow", e);
    }
}

void IRecordSet::InsertNewRow(IObject &object)
{
    bool numbered = false;
    try {
        Serial(object);
        numbered = true;
        runInsert(object);
    } catch (const std::exception &e) {
        // No row went in: the object stays new, so saving it again inserts it instead of
        // updating a row that does not exist (and reporting success).
        if (numbered)
            object.SetValue(0, "0");
        raise("IRecordSet.InsertNewRow", 155, "IRecordSet.InsertNewRow", e);
    }
}

void IRecordSet::UpdateRow(IObject &object)
{
    try {
        const int n = object.columnCount();
        setSql("UPDATE " + object.tableName() + " SET " + assignmentList(object) + " WHERE "
            + object.ColumnName(0) + "=:id");
        for (int i = 1; i < n; ++i)
            SetParam(i - 1, object.GetValue(i), object.ColumnKind(i));
        bindInteger(n - 1, object.GetValue(0));
        prepare();
        execSql();
        close();
    } catch (const std::exception &e) {
        raise("IRecordSet.UpdateRow", 156, "IRecordSet.UpdateRow", e);
    }
}

// --- Ids from the sequence table -----------------------------------------------------------

// Takes 'count' ids of a table: reads xxx_id with the sequence row locked (a second client on
// the same server waits there instead of reading the same value), then moves it on by count.
// Returns the value read; the ids are the next 'count' after it. In a transaction of its own
// (own) or in the caller's.
long long IRecordSet::sequenceStep(const std::string &table, long long count, bool own)
{
    try {
        if (own) {
            setSql("START TRANSACTION;");
            execSql();
            clearSql();
        }
        setSql("Select xxx_id from xxx_serial where xxx_table = :1 FOR UPDATE;");
        SetParam(0, table, 'S');
        open();
        if (m_eof)
            throw db::DbError("No row for table " + table + " in xxx_serial");
        const long long last = fieldAsInteger(0);
        close();
        clearSql();
        if (count == 1) {
            setSql("Update xxx_serial set xxx_id = xxx_id+1 where xxx_table = :2;");
            SetParam(0, table, 'S');
        } else {
            setSql("Update xxx_serial set xxx_id = xxx_id+:n where xxx_table = :2;");
            m_params.at(0).type = Param::Type::Integer;
            m_params.at(0).integer = count;
            SetParam(1, table, 'S');
        }
        execSql();
        clearSql();
        if (own) {
            setSql("COMMIT;");
            execSql();
            clearSql();
        }
        return last;
    } catch (...) {
        close();
        clearSql();
        // Our own transaction (and its row lock) never stays open on the shared connection;
        // the caller's is the caller's to end.
        if (own)
            m_database->connection().rollback();
        throw;
    }
}

long long IRecordSet::takeIds(const std::string &table, long long count)
{
    // Inside the caller's transaction the ids are taken in it: a transaction of our own would
    // commit the caller's work half done. When the server rolls that transaction back (a
    // deadlock, a cluster's certification conflict), all of the caller's work is gone, so only
    // the caller can run it again: the error goes to it as it came.
    if (m_database->connection().inTransaction())
        return sequenceStep(table, count, false);
    // On a cluster, two clients on different nodes that take ids from one row at once both
    // read the same value; the one that commits second is rolled back and reads again.
    return retryWithPause([&] { return sequenceStep(table, count, true); });
}

void IRecordSet::Serial(IObject &object)
{
    const long long last = takeIds(object.tableName(), 1);
    object.SetValue(0, std::to_string(last + 1));
}

long long IRecordSet::reserveIds(const std::string &table, long long count)
{
    try {
        if (count < 1)
            throw std::invalid_argument("Invalid id count " + std::to_string(count));
        return takeIds(table, count) + 1;
    } catch (const std::exception &e) {
        raise("IRecordSet.reserveIds", 154, "IRecordSet.reserveIds", e);
    }
}

void IRecordSet::insertObjects(const std::vector<IObject *> &objects,
    const std::function<void(std::size_t inserted)> &progress)
{
    if (objects.empty())
        return;
    db::Connection &conn = m_database->connection();
    try {
        // Runs of objects of one table, in the order given (a parent row before its children).
        struct Run
        {
            std::size_t begin;
            std::size_t end;
            std::size_t widest;
        };
        std::vector<Run> runs;
        std::vector<std::string> tables;
        std::vector<long long> freshPerTable;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            IObject *o = objects[i];
            if (!o)
                throw std::invalid_argument("No object to insert");
            if (runs.empty() || objects[runs.back().begin]->tableName() != o->tableName())
                runs.push_back({ i, i, 0 });
            const IObject &head = *objects[runs.back().begin];
            if (o->columnCount() != head.columnCount())
                throw std::invalid_argument("Objects of different tables in one insertion");
            std::size_t bytes = 0;
            for (int c = 0; c < o->columnCount(); ++c)
                bytes += o->GetValue(c).size() + 8;
            runs.back().widest = std::max(runs.back().widest, bytes);
            runs.back().end = i + 1;
            if (o->GetValue(0) == "0") {
                auto t = std::find(tables.begin(), tables.end(), o->tableName());
                if (t == tables.end()) {
                    tables.push_back(o->tableName());
                    freshPerTable.push_back(1);
                } else {
                    ++freshPerTable[static_cast<std::size_t>(t - tables.begin())];
                }
            }
        }
        for (std::size_t t = 0; t < tables.size(); ++t) {
            long long id = reserveIds(tables[t], freshPerTable[t]);
            for (IObject *o : objects)
                if (o->tableName() == tables[t] && o->GetValue(0) == "0")
                    o->SetValue(0, std::to_string(id++));
        }

        close();
        clearSql();
        auto insertRuns = [&] {
            Param p;
            std::size_t inserted = 0;
            for (const Run &run : runs) {
                const IObject &first = *objects[run.begin];
                const int n = first.columnCount();
                const std::size_t count = run.end - run.begin;
                // Rows per statement: few enough parameters for the protocol and a statement well
                // under the server's packet limit.
                const std::size_t byParams = std::max<std::size_t>(1, 4096 / n);
                const std::size_t byBytes = std::max<std::size_t>(1, (4u << 20) / run.widest);
                const std::string head
                    = "INSERT INTO  " + first.tableName() + "(" + columnList(first) + ") VALUES ";
                std::size_t at = 0;
                auto bindRow = [&](db::Statement &st, const IObject &o, std::size_t offset) {
                    for (int i = 0; i < n; ++i) {
                        const std::size_t index = offset + static_cast<std::size_t>(i);
                        // A column of no known kind goes in as NULL.
                        if (paramFromText(o.GetValue(i), o.ColumnKind(i), p))
                            bindParam(st, index, p);
                        else
                            st.bindNull(index, db::NullKind::Text);
                    }
                };

                // One row's statement run over arrays of rows: one round trip for thousands of
                // rows, where statements of many rows' markers take one per few hundred.
                db::Statement single = conn.prepare(head + "(" + markerList(n, 0) + ")");
                if (single.rowsSupported()) {
                    try {
                        const std::size_t perRun = std::min(byBytes, count);
                        while (at < count) {
                            const std::size_t rows = std::min(perRun, count - at);
                            for (std::size_t r = 0; r < rows; ++r) {
                                bindRow(single, *objects[run.begin + at + r], 0);
                                single.addRow();
                            }
                            single.executeRows();
                            at += rows;
                            inserted += rows;
                            if (progress)
                                progress(inserted);
                        }
                    } catch (const db::DbError &e) {
                        // Only a server that turns down arrays themselves (nothing of these rows
                        // went in) gets the statements below, from here on; any other error is the
                        // block's.
                        if (single.rowsSupported() || e.connectionLost())
                            throw;
                    }
                }
                if (at == count)
                    continue;

                const std::size_t left = count - at;
                const std::size_t most = std::min({ byParams, byBytes, left });
                // The rows shared evenly among the statements that many rows need: 5,000 rows go
                // as 20 x 250 with one statement prepared, not 19 x 256 and a second one for 136.
                const std::size_t statements = (left + most - 1) / most;
                const std::size_t perStatement = (left + statements - 1) / statements;
                auto statementFor = [&](std::size_t rows) {
                    std::string sql = head;
                    for (std::size_t r = 0; r < rows; ++r) {
                        if (r)
                            sql += ',';
                        sql += '(';
                        sql += markerList(n, static_cast<int>(r * n));
                        sql += ')';
                    }
                    return conn.prepare(sql);
                };
                std::unique_ptr<db::Statement> full;
                for (; at < count; at += perStatement) {
                    std::size_t rows = std::min(perStatement, count - at);
                    std::unique_ptr<db::Statement> partial;
                    if (rows == perStatement && !full)
                        full = std::make_unique<db::Statement>(statementFor(rows));
                    if (rows != perStatement)
                        partial = std::make_unique<db::Statement>(statementFor(rows));
                    db::Statement &st = rows == perStatement ? *full : *partial;
                    for (std::size_t r = 0; r < rows; ++r)
                        bindRow(st, *objects[run.begin + at + r], r * n);
                    st.execute();
                    inserted += rows;
                    if (progress)
                        progress(inserted);
                }
            }
        };
        if (conn.inTransaction()) {
            // The caller's transaction: the rows go into it, and it is the caller's to commit,
            // to roll back, or to run again.
            insertRuns();
        } else {
            // A transaction of our own, run again from its start (same ids, same rows) when
            // the server rolled it back.
            retryWithPause([&] {
                conn.begin();
                try {
                    insertRuns();
                    conn.commit();
                } catch (...) {
                    conn.rollback();
                    throw;
                }
            });
        }
        m_rowsAffected = objects.size();
    } catch (const IException &e) {
        // Already our own message (ids not reserved): keep its wording, once.
        raise("IRecordSet.insertObjects", 154, e.number() == 154 ? e.argument() : e.what(), e);
    } catch (const std::exception &e) {
        raise("IRecordSet.insertObjects", 154, e.what(), e);
    }
}

// --- Statements from the string table ------------------------------------------------------

void IRecordSet::OpenRes(int number)
{
    try {
        std::string_view text = StringTable::text(number);
        if (text.empty())
            throw std::invalid_argument("No string " + std::to_string(number));
        setSql(std::string(text));
        open();
    } catch (const std::exception &e) {
        raise("IRecordSet.OpenRes", 150, "IRecordSet.OpenRes", e);
    }
}

void IRecordSet::ExecSQLRes(int number)
{
    try {
        std::string_view text = StringTable::text(number);
        if (text.empty())
            throw std::invalid_argument("No string " + std::to_string(number));
        setSql(std::string(text));
        execSql();
    } catch (const std::exception &e) {
        raise("IRecordSet.ExecSQLRes", 150, "IRecordSet.ExecSQLRes", e);
    }
}

} // namespace quorvel
