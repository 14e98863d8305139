#pragma once

#include "db/DateTime.h"
#include "db/Statement.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

class IDatabase;
class IObject;
class IObjList;

// One SQL statement on the client's shared connection: create it, run one statement or
// one load/save, let it go (also after an error).
//
// Hand-written statements:
//     IRecordSet rs;                       // on IDatabase::current()
//     rs.setSql("select ctc_id, ctc_nom from contact where ctc_obsolete = 0");
//     rs.open();
//     for (; !rs.eof(); rs.next())
//         use(rs.fieldAsInteger(0), rs.fieldAsString(1));
//     rs.close();                          // or just let rs go
// execSql() runs a statement that returns no rows. Without parameters a statement runs
// as plain text (not prepared); once SetParam() binds a parameter (":name" markers) or
// prepare() is called, it runs as a prepared statement. Results are read forward only and
// are held on the client side, so other statements may run while one is open.
//
// Field texts are what the client shows: NULL reads as empty text; DATETIME and
// TIMESTAMP read as "dd/mm/yyyy hh:mm:ss" ("dd/mm/yyyy" alone at midnight), DATE as
// "dd/mm/yyyy"; everything else as the server sends it.
//
// Errors: a failing hand-written statement throws db::DbError; the given operations
// (LoadObjectById … ExecSQLRes) throw IRecordSetException with their numbered message.
class IRecordSet
{
public:
    enum class FieldKind { Integer, Float, Text, DateTime, Date, Time, Other };
    // Receives every error a given operation turns into its own: the operation's name and
    // the message of the error. Nothing is logged by default.
    using LogHook = std::function<void(const std::string &operation, const std::string &message)>;

    // On the program's database (IDatabase::current()); IDbException 150 if there is none.
    IRecordSet();
    explicit IRecordSet(IDatabase &database);
    IRecordSet(const IRecordSet &) = delete;
    IRecordSet &operator=(const IRecordSet &) = delete;
    ~IRecordSet();

    IDatabase &database() { return *m_database; }

    // --- The statement -------------------------------------------------------------------
    // Replaces the SQL text (closes and unprepares first, forgets parameters).
    void setSql(std::string sql);
    // Adds a line to the SQL text (joined with a blank).
    void addSql(std::string_view line);
    void clearSql();
    const std::string &sql() const { return m_sql; }
    // The ":name" markers of the SQL text, distinct, in order of first appearance.
    const std::vector<std::string> &paramNames() const { return m_paramNames; }

    void prepare();
    void unprepare();
    bool isPrepared() const;

    // Runs a statement that returns rows and stands on the first one (eof() when none).
    void open();
    // Runs a statement without rows.
    void execSql();
    void close();
    bool isOpen() const { return m_open; }

    // --- The result ----------------------------------------------------------------------
    bool eof() const { return m_eof; }
    void next();
    int fieldCount() const;
    std::string fieldName(int i) const;
    // Position of a field by name (case-insensitive), -1 when there is none.
    int fieldIndex(std::string_view name) const;
    FieldKind fieldKind(int i) const;
    bool fieldIsNull(int i) const;
    std::string fieldAsString(int i) const;
    // NULL reads as 0; a decimal value is rounded; text that is no number raises
    // ConversionError.
    long long fieldAsInteger(int i) const;
    double fieldAsFloat(int i) const;
    // Rows of the result of a plain statement; -1 for a prepared one.
    long long recordCount() const;
    // Rows changed by the last execSql().
    std::uint64_t rowsAffected() const { return m_rowsAffected; }

    // Clears the row list and fills it with the fields of the current record as text, in
    // field order; at the end of the data one empty text per field.
    std::vector<std::string> &GetRow();

    // --- Row objects ---------------------------------------------------------------------
    void LoadObjectById(IObject &object, long long id);
    void LoadObjectByItem(IObject &object, const std::string &value, int column);
    void LoadObjectByItems(IObject &object, const std::string &value1, int column1,
        const std::string &value2, int column2);
    void LoadObjectsByItem(IObjList &list, const std::string &value, int column);
    void LoadObjectsByItems(IObjList &list, const std::string &value1, int column1,
        const std::string &value2, int column2);
    // select / from empty: the generated column list / table; tail is appended as is.
    void LoadObjectsBySQLString(IObjList &list, const std::string &select, const std::string &from,
        const std::string &tail);
    void LoadAllObjects(IObjList &list);
    void DeleteObject(IObject &object);
    void DeleteObjectByItems(IObject &object, const std::string &value1, int column1,
        const std::string &value2, int column2);
    // Id "0": a new id from the sequence table, then INSERT; any other id: UPDATE. A failed
    // INSERT puts the id back to "0" (the sequence has advanced all the same).
    void SaveObject(IObject &object);
    // INSERT with the id the object already has.
    void SaveObjectIns(IObject &object);
    // Takes the next id of the object's table from xxx_serial into its values[0]. Ids are taken
    // in a transaction of their own, run again when the server rolled it back (a deadlock, or a
    // cluster node's certification conflict with a client on another node); inside the
    // caller's open transaction (ITransaction) they are taken in that one instead, and such an
    // error goes to the caller, whose whole transaction the server undid.
    void Serial(IObject &object);
    // The statement is the string table's text with that number.
    void OpenRes(int number);
    void ExecSQLRes(int number);
    // Binds parameter 'index' from text by kind: 'I' integer, 'F' float, 'S' text,
    // 'D' date ("dd/mm/yyyy[ hh:mm[:ss]]"), 'M' long text (any case); empty text (and the
    // empty date masks) bind a NULL of that type; any other kind leaves the parameter as
    // it is. Raises ConversionError for text that does not convert.
    void SetParam(int index, const std::string &text, char kind);

    // --- Large runs ----------------------------------------------------------------------
    // Hands out 'count' consecutive ids for a table (name as in the descriptors, e.g.
    // "OUTBOX") in one transaction on the locked sequence row (as Serial(): run again, or the
    // caller's); returns the first. The sequence row ends 'count' higher. Failure:
    // IRecordSetException 154.
    long long reserveIds(const std::string &table, long long count);
    // Inserts many row objects in one transaction with multi-row INSERT statements, each run
    // of objects of one table in the order given (so a parent row can come before the rows
    // that refer to it, and all commit together). Objects with id "0" first get ids from one
    // reserveIds() block per table; others keep theirs. On failure nothing is inserted (the
    // reserved ids stay used, the objects keep the ids they were given) and
    // IRecordSetException 154 is raised. A transaction the server rolled back is run again
    // (progress starts again from the first statement). Inside the caller's open transaction
    // the ids and rows go into that one, which the caller commits or rolls back. progress, when
    // given, hears the number of objects inserted so far after each statement.
    void insertObjects(const std::vector<IObject *> &objects,
        const std::function<void(std::size_t inserted)> &progress = {});

    static void setLogHook(LogHook hook);

    // A parameter value waiting for its statement (defined with the implementation).
    struct Param;

private:
    struct Cursor;

    void InsertRow(IObject &object);
    void InsertNewRow(IObject &object);
    void UpdateRow(IObject &object);

    void runInsert(IObject &object);
    void applyParams();
    void useDescriptorKinds(const IObject &object);
    void loadOne(IObject &object);
    void loadMany(IObjList &list, bool skipZeroIds);
    void bindInteger(int index, const std::string &text);
    long long sequenceStep(const std::string &table, long long count, bool own);
    long long takeIds(const std::string &table, long long count);
    [[noreturn]] void raise(const char *operation, int number, const std::string &argument,
        const std::exception &error);
    [[noreturn]] void raise(
        const char *operation, int number, const std::string &argument, const std::string &cause);

    IDatabase *m_database = nullptr;
    std::string m_sql;
    std::vector<std::string> m_paramNames;
    std::vector<Param> m_params;
    std::unique_ptr<db::Statement> m_statement;
    std::unique_ptr<Cursor> m_cursor;
    // Kinds of the fields of a generated load, from the table descriptor; a hand-written
    // prepared statement has the server's.
    mutable std::vector<FieldKind> m_preparedKinds;
    mutable bool m_preparedKindsKnown = false;
    bool m_open = false;
    bool m_eof = true;
    std::uint64_t m_rowsAffected = 0;
    std::vector<std::string> m_row;
};

} // namespace quorvel
