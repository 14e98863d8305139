#pragma once

#include <string>
#include <vector>

namespace quorvel {

// A row of a table held as texts, one per column, addressed by column position; values[0]
// is the id, "0" for an object that has no row yet. The table and its columns come from a
// table descriptor of the string table (number N: table name, N+1... "COLUMNkind", N+99 the
// column count). Integers are decimal text, dates "dd/mm/yyyy" with an optional time,
// NULL is empty text.
//
// Load, save and delete each run on a record set of their own on the program's database
// (IDatabase::current()).
class IObject
{
public:
    // The bare object: column count 2, descriptor 0, no table, no values or columns.
    IObject();
    // The object of a table: Clear() and LoadColumns() with that descriptor.
    // Failure: IObjException 208.
    explicit IObject(int descriptor);
    virtual ~IObject();
    IObject(const IObject &) = default;
    IObject &operator=(const IObject &) = default;

    virtual void LoadById(long long id);
    virtual void LoadByItem(const std::string &value, int column);
    virtual void LoadByItems(
        const std::string &value1, int column1, const std::string &value2, int column2);
    // Values := a copy of the row; a row shorter than the column count: IObjException 224.
    virtual void SetRow(const std::vector<std::string> &row);
    // values[i] := texts[i] for every text of the list.
    virtual void SetValues(const std::vector<std::string> &texts);
    virtual void Save();
    virtual void SaveIns();
    // Deletes the row of values[0], then Clear().
    virtual void Delete();
    virtual void LoadColumns();

    // Values := "0", then an empty text per further column, then one spare entry; the
    // column count is read again from the descriptor. Failure: IObjException 210.
    void Clear();
    // Index up to the column count (the count itself addresses the spare entry); beyond
    // it: IObjException 211.
    const std::string &GetValue(int index) const;
    void SetValue(int index, const std::string &text);
    // "CTC_NOM" for the entry "CTC_NOMs".
    std::string ColumnName(int index) const;
    // 'I', 'S' or 'D'.
    char ColumnKind(int index) const;

    int columnCount() const { return m_columnCount; }
    int descriptor() const { return m_descriptor; }
    const std::string &tableName() const { return m_tableName; }
    const std::vector<std::string> &values() const { return m_values; }
    const std::vector<std::string> &columns() const { return m_columns; }

protected:
    void setDescriptor(int descriptor) { m_descriptor = descriptor; }

private:
    [[noreturn]] void invalidIndex(int index, const char *operation) const;
    const std::string &columnEntry(int index, const char *operation) const;

    int m_columnCount = 2;
    int m_descriptor = 0;
    std::string m_tableName;
    std::vector<std::string> m_values;
    std::vector<std::string> m_columns;
};

// One text accessor pair per column of a table class: NAME() reads, setNAME() writes the
// value at that column's position.
#define IOBJECT_COLUMN(Name, Position)                                                             \
    const std::string &Name() const                                                                \
    {                                                                                              \
        return GetValue(Position);                                                                 \
    }                                                                                              \
    void set##Name(const std::string &text)                                                        \
    {                                                                                              \
        SetValue(Position, text);                                                                  \
    }

} // namespace quorvel
