/*
 * Gives row objects their shape from the string table and passes load, save and delete to a fresh
 * IRecordSet each time. Clear() sizes the values from the count at descriptor+99, and
 * LoadColumns() reads the table name and the column entries. GetValue(), SetValue() and the column
 * accessors check an index against both the column count and the size of the vector concerned.
 */
#include "client_data/IObject.h"

#include "client_data/IObjException.h"
#include "client_data/IRecordSet.h"
#include "client_data/StringTable.h"
#include "client_data/TextValue.h"

#include <cctype>
#include <functional>

namespace quorvel {

namespace {

// Runs one record-set operation on a record set of its own; its failure becomes the
// object's, under the object's message number. When the record set already reported that
// number, its argument is kept so the text the operator reads stays the same.
void onRecordSet(int number, const char *operation, const std::function<void(IRecordSet &)> &run)
{
    try {
        IRecordSet rs;
        run(rs);
    } catch (const IException &e) {
        // When the record set reported the same number, its argument is kept; any other number
        // (for example 150 when there is no database) is rewrapped with its full text.
        if (e.number() == number)
            throw IObjException(number, e.argument(), e.detail());
        throw IObjException(number, e.what(), e.detail());
    } catch (const std::exception &e) {
        throw IObjException(number, operation, e.what());
    }
}

} // namespace

IObject::IObject() = default;

// Clear() must run first because it sets the column count from the descriptor.
IObject::IObject(int descriptor)
    : m_descriptor(descriptor)
{
    try {
        Clear();
        LoadColumns();
    } catch (const std::exception &e) {
        throw IObjException(208, "IObject.Create", e.what());
    }
}

IObject::~IObject() = default;

void IObject::Clear()
{
    int count = 0;
    try {
        // For example, with descriptor 2000 and entry 2099 "07", the count is 7 and the values
        // become "0", six empty texts and a spare entry, eight in all.
        count = static_cast<int>(TextValue::toInteger(StringTable::text(m_descriptor + 99)));
    } catch (const std::exception &e) {
        throw IObjException(210, "IObject.Clear", e.what());
    }
    if (count < 1)
        throw IObjException(210, "IObject.Clear");
    m_columnCount = count;
    // The id "0", an empty text per further column, and one spare entry.
    m_values.assign(static_cast<std::size_t>(count) + 1, std::string());
    m_values[0] = "0";
}

void IObject::LoadColumns()
{
    // Columns load only once; after that a call does nothing, whatever the descriptor is now.
    if (!m_columns.empty())
        return;
    try {
        std::string_view table = StringTable::text(m_descriptor);
        if (table.empty())
            throw IObjException(212, "IObject.LoadColumns");
        int count = static_cast<int>(TextValue::toInteger(StringTable::text(m_descriptor + 99)));
        std::vector<std::string> columns;
        for (int k = 1; k <= count; ++k) {
            std::string_view entry = StringTable::text(m_descriptor + k);
            // Each entry needs a name and a kind letter, because ColumnName() drops the last
            // character and ColumnKind() reads it.
            if (entry.size() < 2)
                throw IObjException(212, "IObject.LoadColumns");
            columns.emplace_back(entry);
        }
        // Members are set only after every entry has passed its check, so a failure leaves the
        // earlier table and columns in place.
        m_tableName = table;
        m_columnCount = count;
        m_columns = std::move(columns);
    } catch (const IObjException &) {
        // An IObjException 212 is passed on as it is, not wrapped a second time.
        throw;
    } catch (const std::exception &e) {
        throw IObjException(212, "IObject.LoadColumns", e.what());
    }
}

void IObject::invalidIndex(int index, const char *operation) const
{
    throw IObjException(
        211, std::to_string(index) + ' ' + std::to_string(m_columnCount) + ' ' + operation);
}

const std::string &IObject::GetValue(int index) const
{
    // An index equal to the column count reaches the spare entry; the size check still catches
    // values shortened by SetRow().
    if (index < 0 || index > m_columnCount || static_cast<std::size_t>(index) >= m_values.size())
        invalidIndex(index, "IObject.GetValue");
    return m_values[static_cast<std::size_t>(index)];
}

void IObject::SetValue(int index, const std::string &text)
{
    if (index < 0 || index > m_columnCount || static_cast<std::size_t>(index) >= m_values.size())
        invalidIndex(index, "IObject.SetValue");
    m_values[static_cast<std::size_t>(index)] = text;
}

const std::string &IObject::columnEntry(int index, const char *operation) const
{
    if (index < 0 || index > m_columnCount || static_cast<std::size_t>(index) >= m_columns.size())
        invalidIndex(index, operation);
    return m_columns[static_cast<std::size_t>(index)];
}

std::string IObject::ColumnName(int index) const
{
    const std::string &entry = columnEntry(index, "IObject.ColumnName");
    // For example, "CTC_NOMs" gives "CTC_NOM".
    return entry.substr(0, entry.size() - 1);
}

char IObject::ColumnKind(int index) const
{
    const std::string &entry = columnEntry(index, "IObject.ColumnKind");
    // The letter is upper-cased, so "s" reads as 'S'.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(entry.back())));
}

void IObject::SetRow(const std::vector<std::string> &row)
{
    if (row.size() < static_cast<std::size_t>(m_columnCount))
        throw IObjException(224, "IObject.SetRow");
    // Longer rows are taken whole; a row of exactly the column count leaves no spare entry, so
    // GetValue(columnCount) then raises 211.
    m_values = row;
}

void IObject::SetValues(const std::vector<std::string> &texts)
{
    // Checked first, so a list too long for the object changes nothing.
    if (!texts.empty())
        GetValue(static_cast<int>(texts.size()) - 1);
    // Each index was already checked through the last one, so a list that is too long throws
    // before any value changes.
    for (std::size_t i = 0; i < texts.size(); ++i)
        m_values[i] = texts[i];
}

void IObject::LoadById(long long id)
{
    onRecordSet(151, "IObject.LoadById", [&](IRecordSet &rs) { rs.LoadObjectById(*this, id); });
}

void IObject::LoadByItem(const std::string &value, int column)
{
    onRecordSet(157, "IObject.LoadByItem",
        [&](IRecordSet &rs) { rs.LoadObjectByItem(*this, value, column); });
}

void IObject::LoadByItems(
    const std::string &value1, int column1, const std::string &value2, int column2)
{
    onRecordSet(157, "IObject.LoadByItems",
        [&](IRecordSet &rs) { rs.LoadObjectByItems(*this, value1, column1, value2, column2); });
}

void IObject::Save()
{
    onRecordSet(154, "IObject.Save", [&](IRecordSet &rs) { rs.SaveObject(*this); });
}

void IObject::SaveIns()
{
    try {
        IRecordSet rs;
        rs.SaveObjectIns(*this);
    } catch (const IException &e) {
        // A cause the record set already reported under 154 keeps only its argument; any other
        // error keeps its whole message.
        const std::string &cause = e.number() == 154 ? e.argument() : std::string(e.what());
        throw IObjException(154, "Erreur (Saveins) :" + cause, e.detail());
    } catch (const std::exception &e) {
        throw IObjException(154, std::string("Erreur (Saveins) :") + e.what(), e.what());
    }
}

void IObject::Delete()
{
    onRecordSet(153, "IObject.Delete", [&](IRecordSet &rs) { rs.DeleteObject(*this); });
    // Resets the id to "0", so a later Save() inserts a new row with a new id; Clear() can still
    // raise 210 after the row is gone.
    Clear();
}

} // namespace quorvel
