/*
 * Tests the table objects built on IObject. Each class takes a descriptor whose StringTable
 * entries give its table name, column names and kind letters, and it holds its values as texts
 * with the id at position 0. Subclass accessors, GetValue/SetValue, SetRow and SetValues all
 * address the same positions, and bad indexes or counts raise numbered IObjException errors.
 * IObjList creates objects from a prototype and finds them by id. Load and save calls without a
 * database fail with their own numbers and leave the values untouched.
 */
#include "client_data/IObject.h"

#include "client_data/ICOMPAIGN.h"
#include "client_data/ICONTACT.h"
#include "client_data/IGROUPS.h"
#include "client_data/IINBOX.h"
#include "client_data/IINDICATIF.h"
#include "client_data/IMESSAGES.h"
#include "client_data/IOUTBOX.h"
#include "client_data/IObjException.h"
#include "client_data/IObjList.h"
#include "client_data/IObjListException.h"
#include "client_data/IRecordSetException.h"
#include "client_data/StringTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace quorvel;

namespace {

// Column names in position order, from 0 to columnCount()-1.
std::vector<std::string> columnNames(const IObject &o)
{
    std::vector<std::string> out;
    for (int i = 0; i < o.columnCount(); ++i)
        out.push_back(o.ColumnName(i));
    return out;
}

// Concatenates one kind letter per column, for example "ISSDI" for GROUPS.
std::string kinds(const IObject &o)
{
    std::string out;
    for (int i = 0; i < o.columnCount(); ++i)
        out += o.ColumnKind(i);
    return out;
}

// The error an action raises, with its number and message, or a failure.
template <class E, class F> E caught(F &&action)
{
    // Only E is caught, so any other exception escapes. When nothing is thrown, the failure is
    // recorded and E(0, "") is returned, so the checks that follow compare against number 0
    // instead of stopping.
    try {
        action();
    } catch (const E &e) {
        return e;
    }
    ADD_FAILURE() << "no exception";
    return E(0, "");
}

} // namespace

TEST(IObject, NewContactHasSixteenColumnsAnIdOfZeroAndOneSpareEntry)
{
    ICONTACT c;
    EXPECT_EQ(c.tableName(), "CONTACT");
    EXPECT_EQ(c.descriptor(), 2000);
    ASSERT_EQ(c.columnCount(), 16);
    // 17 entries for 16 columns: the last one is a spare entry past the columns.
    ASSERT_EQ(c.values().size(), 17u);
    // A new object's id reads "0" and every other entry is empty.
    EXPECT_EQ(c.GetValue(0), "0");
    for (int i = 1; i <= 16; ++i)
        EXPECT_EQ(c.GetValue(i), "") << i;

    c.SetValue(16, "spare");
    EXPECT_EQ(c.GetValue(16), "spare");

    IObjException e = caught<IObjException>([&] { c.SetValue(17, "x"); });
    EXPECT_EQ(e.number(), 211);
    // The message joins the bad index, the last valid index (16) and the method name.
    EXPECT_EQ(std::string(e.what()), "Invalid index17 16 IObject.SetValue");
    EXPECT_EQ(caught<IObjException>([&] { c.GetValue(17); }).number(), 211);
    EXPECT_EQ(caught<IObjException>([&] { c.GetValue(-1); }).number(), 211);
    EXPECT_EQ(caught<IObjException>([&] { c.ColumnName(17); }).number(), 211);
    EXPECT_EQ(caught<IObjException>([&] { c.ColumnKind(17); }).number(), 211);
    // The spare entry has no column: asking for its name fails the same way.
    EXPECT_EQ(caught<IObjException>([&] { c.ColumnName(16); }).number(), 211);
}

TEST(IObject, EveryTableClassCarriesItsDescriptorColumnsAndKinds)
{
    struct Case
    {
        std::unique_ptr<IObject> object;
        std::string table;
        std::vector<std::string> columns;
        std::string kinds;
    };
    // Each case lists its names in position order and one kind letter per column: I, S or D.
    Case cases[] = {
        { std::make_unique<ICONTACT>(), "CONTACT",
            { "CTC_ID", "CTC_CIVILITE", "CTC_NOM", "CTC_PRENOM", "CTC_DATE_NAISSANCE", "CTC_ADR1",
                "CTC_ADR2", "CTC_CP", "CTC_VILLE", "CTC_TEL", "CTC_EMAIL", "CTC_FONCTION",
                "CTC_OBSOLETE", "CTC_STATUS", "CTC_GROUPS_ID", "CTC_OPERATEUR_ID" },
            "IISSDSSSSSSSIISI" },
        { std::make_unique<IGROUPS>(), "GROUPS",
            { "GRP_ID", "GRP_NOM", "GRP_DESCRIPTION", "GRP_DATE_CREATION", "GRP_OBSOLETE" },
            "ISSDI" },
        { std::make_unique<ICOMPAIGN>(), "COMPAIGN",
            { "CMP_ID", "CMP_DATE_DEB", "CMP_DATE_FIN", "CMP_ETAT", "CMP_TOTAL_SMS", "CMP_SENT_SMS",
                "CMP_NOM", "CMP_MSG_DEFAULT" },
            "IDDIIISS" },
        { std::make_unique<IMESSAGES>(), "MESSAGES",
            { "MSG_ID", "MSG_TEXT", "MSG_DATETIME", "MSG_ETAT", "MSG_CTC_ID", "MSG_CMP_ID",
                "MSG_NUM_TEL", "MSG_DATE_ENVOI", "MSG_UNICODE" },
            "ISDIIISDI" },
        { std::make_unique<IOUTBOX>(), "OUTBOX",
            { "MSG_ID", "MSG_TEXT", "MSG_DATETIME", "MSG_ETAT", "MSG_CTC_ID", "MSG_CMP_ID",
                "MSG_NUM_TEL", "MSG_DATE_ENVOI", "MSG_UNICODE" },
            "ISDIIISDI" },
        { std::make_unique<IINDICATIF>(), "INDICATIF",
            { "IND_ID", "IND_INDICATIF", "IND_ZONE", "IND_PAYS", "IND_IMG", "IND_USED", "IND_DEF",
                "IND_NBRE_CHIF_TEL" },
            "ISSSSIII" },
        { std::make_unique<IINBOX>(), "INBOX",
            { "MSG_ID", "MSG_TEXT", "MSG_DATETIME", "MSG_ETAT", "MSG_NUM_TEL" }, "ISDIS" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(c.object->tableName(), c.table);
        EXPECT_EQ(columnNames(*c.object), c.columns);
        EXPECT_EQ(kinds(*c.object), c.kinds);
        // Every new object has one spare entry past its columns.
        EXPECT_EQ(c.object->values().size(), c.columns.size() + 1);
    }
    ICONTACT contact;
    EXPECT_EQ(contact.ColumnName(2), "CTC_NOM");
    // Position 4, CTC_DATE_NAISSANCE, is a date column.
    EXPECT_EQ(contact.ColumnKind(4), 'D');
}

TEST(IObject, DescriptorsWithoutTableClassAndTheCountTexts)
{
    // Descriptor plus 99 holds the column count as two digits: 2000 + 99 gives "16", the count of
    // CONTACT columns above.
    EXPECT_EQ(StringTable::text(2099), "16");
    EXPECT_EQ(StringTable::text(2199), "05");
    EXPECT_EQ(StringTable::text(2899), "09");
    EXPECT_EQ(StringTable::text(2400), "MODELS");
    // As the expected texts show, these column entries end in a lowercase letter after the name:
    // "d" here, "s" below.
    EXPECT_EQ(StringTable::text(2403), "MDL_DATE_CREATIONd");
    EXPECT_EQ(StringTable::text(2500), "OPERATORS");
    EXPECT_EQ(StringTable::text(2503), "OPR_REGEXPs");
    EXPECT_EQ(StringTable::text(2600), "PARAMETERS");
    EXPECT_EQ(StringTable::text(2699), "03");
    // A number missing from the table yields an empty text, not an error.
    EXPECT_FALSE(StringTable::contains(2017));
    EXPECT_EQ(StringTable::text(2017), "");
}

TEST(IObject, MessagesCarryTheirArgument)
{
    struct Case
    {
        int number;
        const char *argument;
        const char *message;
    };
    // The message is a fixed text for each number followed by the argument, with or without a
    // space as that text has it; an empty argument leaves the fixed text alone.
    const Case cases[] = {
        { 151, "IRecordSet.LoadObjectById",
            "Chargement impossible par IdIRecordSet.LoadObjectById" },
        { 154, "x", "Sauvegarde Impossible x" },
        { 155, "IRecordSet.InsertRow", "Insertion Impossible IRecordSet.InsertRow" },
        { 156, "IRecordSet.UpdateRow", "Maj Impossible IRecordSet.UpdateRow" },
        { 158, "y", "Chargement impossible Id y" },
        { 159, "z", "Chargements impossible z" },
        { 201, "Création DataBase", "Can't initialise databaseCréation DataBase" },
        { 224, "", "Can't load all objects in list" },
        { 235, "!", "Can't add object in objects list!" },
    };
    for (const Case &c : cases) {
        IRecordSetException e(c.number, c.argument);
        EXPECT_EQ(std::string(e.what()), c.message);
        EXPECT_EQ(e.number(), c.number);
        EXPECT_EQ(e.argument(), c.argument);
    }
}

TEST(IObject, SetRowNeedsAtLeastOneTextPerColumn)
{
    IGROUPS g;
    g.SetValue(1, "old");
    // Four texts for five columns fail with 224.
    IObjException e = caught<IObjException>([&] { g.SetRow({ "1", "a", "b", "01/02/2026" }); });
    EXPECT_EQ(e.number(), 224);
    EXPECT_EQ(g.GetValue(1), "old"); // a failed operation changes nothing

    // SetRow replaces the whole list, so values holds exactly these five texts.
    g.SetRow({ "7", "Clients", "", "01/02/2026", "0" });
    EXPECT_EQ(g.values(), (std::vector<std::string> { "7", "Clients", "", "01/02/2026", "0" }));
    EXPECT_EQ(g.GRP_ID(), "7");
    EXPECT_EQ(g.GRP_NOM(), "Clients");
    // No spare entry after SetRow: the count itself is now out of the list.
    EXPECT_EQ(caught<IObjException>([&] { g.SetValue(5, "x"); }).number(), 211);
    // Clear restores the id "0", empty texts and the spare entry: six entries for five columns.
    g.Clear();
    EXPECT_EQ(g.values(), (std::vector<std::string> { "0", "", "", "", "", "" }));
}

TEST(IObject, SetValuesAndPropertiesAddressTheSamePositions)
{
    IOUTBOX o;
    // Three texts fill positions 0 to 2; the later positions keep their values.
    o.SetValues({ "5", "Bonjour", "13/12/2026 10:00" });
    EXPECT_EQ(o.MSG_ID(), "5");
    EXPECT_EQ(o.MSG_TEXT(), "Bonjour");
    EXPECT_EQ(o.MSG_DATETIME(), "13/12/2026 10:00");
    EXPECT_EQ(o.MSG_ETAT(), "");
    o.setMSG_NUM_TEL("+21612345678");
    EXPECT_EQ(o.GetValue(6), "+21612345678");
    o.setMSG_UNICODE("2");
    EXPECT_EQ(o.GetValue(8), "2");

    // Eleven texts exceed the ten entries of OUTBOX (nine columns and the spare), so SetValues
    // fails with 211 and writes none of them.
    std::vector<std::string> tooMany(11, "x");
    EXPECT_EQ(caught<IObjException>([&] { o.SetValues(tooMany); }).number(), 211);
    EXPECT_EQ(o.MSG_TEXT(), "Bonjour");
}

TEST(IObject, BareObjectHasNoDescriptor)
{
    IObject bare;
    // A bare object reports two columns but holds no values and no descriptor; Clear, LoadColumns
    // and construction with the unknown descriptor 3100 fail with 210, 212 and 208.
    EXPECT_EQ(bare.columnCount(), 2);
    EXPECT_EQ(bare.descriptor(), 0);
    EXPECT_EQ(bare.tableName(), "");
    EXPECT_TRUE(bare.values().empty());
    EXPECT_EQ(caught<IObjException>([&] { bare.Clear(); }).number(), 210);
    EXPECT_EQ(caught<IObjException>([&] { bare.LoadColumns(); }).number(), 212);
    EXPECT_EQ(caught<IObjException>([] { IObject missing(3100); }).number(), 208);
}

TEST(IObject, ObjectListKeepsOrderAndFindsById)
{
    // of<IGROUPS>() gives a list whose prototype is a GROUPS object, and createObject builds
    // objects of that class from texts.
    IObjList list = IObjList::of<IGROUPS>();
    EXPECT_EQ(list.prototype().tableName(), "GROUPS");
    list.add(list.createObject({ "3", "c", "", "", "0" }));
    list.add(list.createObject({ "1", "a", "", "", "0" }));
    // A duplicate id is accepted, and add returns the stored object.
    IObject &added = list.add(list.createObject({ "3", "again", "", "", "1" }));
    ASSERT_EQ(list.count(), 3u);
    EXPECT_EQ(list.at(0).GetValue(1), "c");
    EXPECT_EQ(list.at(1).GetValue(1), "a");
    EXPECT_EQ(&list.at(2), &added);
    ASSERT_NE(list.find("3"), nullptr);
    // find returns the first object with that id, in insertion order.
    EXPECT_EQ(list.find("3")->GetValue(1), "c");
    EXPECT_EQ(list.find("2"), nullptr);
    EXPECT_NE(dynamic_cast<IGROUPS *>(&list.at(1)), nullptr);

    // Two texts are fewer than the five columns of GROUPS.
    EXPECT_THROW(list.createObject({ "1", "short" }), IObjException);
    try {
        list.add(nullptr);
        ADD_FAILURE();
    } catch (const IObjListException &e) {
        EXPECT_EQ(e.number(), 235);
    }
    // After clear, no earlier id can be found.
    list.clear();
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.find("3"), nullptr);
}

TEST(IObject, LoadAndSaveWithoutDatabaseFailWithTheirMessages)
{
    ICONTACT c;
    c.setCTC_NOM("Ben Ali");
    struct Case
    {
        const char *name;
        std::function<void()> run;
        int number;
    };
    // No IDatabase exists in this test, so each operation fails before changing the values, which
    // the loop checks through CTC_NOM.
    Case cases[] = {
        { "LoadById", [&] { c.LoadById(1); }, 151 },
        { "LoadByItem", [&] { c.LoadByItem("x", 2); }, 157 },
        { "Save", [&] { c.Save(); }, 154 },
        { "SaveIns", [&] { c.SaveIns(); }, 154 },
        { "Delete", [&] { c.Delete(); }, 153 },
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        IObjException e = caught<IObjException>(k.run);
        EXPECT_EQ(e.number(), k.number);
        EXPECT_EQ(c.CTC_NOM(), "Ben Ali");
    }
    IObjException e = caught<IObjException>([&] { c.SaveIns(); });
    // SaveIns wraps the record-set error: its own 154 text, then "Erreur (Saveins) :", then the
    // message a record set gives when there is no database.
    EXPECT_EQ(std::string(e.what()),
        "Sauvegarde Impossible Erreur (Saveins) :Can't create recordsetIRecordSet.Create");
}
