/*
 * Checks the widgets that pair each shown label with an id string: the IComboBox drop-down, the
 * ICLComboBox check list and the IListBox plain list. The tests cover trimming of labels, refusal
 * of duplicate ids, selection by id, filling from SQL, silence of change signals while filling,
 * typed completion, checking by id list, toggling by mouse clicks and the rule for the -1 item.
 * initTestCase creates one TestDatabase for the whole run and seeds four groups rows, one of them
 * obsolete, which the SQL-fill tests read back. cleanupTestCase releases the IDatabase before the
 * TestDatabase its parameters came from.
 */
#include "client_ui/ICLComboBox.h"
#include "client_ui/IComboBox.h"
#include "client_ui/IListBox.h"

#include "TestDatabase.h"
#include "UiTestMain.h"

#include "client_data/IDatabase.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace quorvel;

class IdListsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_tdb;
    // Opened from m_tdb's connection parameters and kept open for every test; cleanupTestCase
    // resets it before m_tdb.
    std::unique_ptr<IDatabase> m_db;

    // Runs raw SQL on the test database's own connection, without going through IDatabase; it is
    // used only to seed rows.
    void exec(const std::string &sql) { m_tdb->connection().execute(sql); }

private slots:
    void initTestCase()
    {
        m_tdb = std::make_unique<TestDatabase>();
        db::ConnectionParams p = m_tdb->params();
        m_db = std::make_unique<IDatabase>(p);
        // Id 5 has blanks around its name so that the fill tests can check trimming and sort
        // order. Id 7 is obsolete, so queries filtered on grp_obsolete = 0 return three rows. The
        // ids are not in name order, so a result ordered by name can be told apart from one
        // ordered by id.
        exec("insert into `groups` (grp_id, grp_nom, grp_obsolete) values "
             "(5, '  Clients ', 0), (9, 'VIP', 0), (2, 'Amis', 0), (7, 'Anciens', 1)");
    }
    void cleanupTestCase()
    {
        // The IDatabase is dropped first, while the database it was opened on still exists.
        m_db.reset();
        m_tdb.reset();
    }

    void comboTrimsBlanksAndRefusesKnownIds()
    {
        IComboBox combo;
        combo.AddItem(QStringLiteral("  Tunisie  "), QStringLiteral("216"));
        combo.AddItem(QStringLiteral("\tFrance "), QStringLiteral("33"));
        // "Autre" reuses id 216, so it is refused and the count stays at 2, not 3.
        combo.AddItem(QStringLiteral("Autre"), QStringLiteral("216"));
        QCOMPARE(combo.count(), 2);
        QCOMPARE(combo.itemText(0), QStringLiteral("Tunisie"));
        // Only spaces are trimmed: the leading tab stays in the label while the trailing space
        // goes.
        QCOMPARE(combo.itemText(1), QStringLiteral("\tFrance")); // tabs are not blanks
        QCOMPARE(combo.IdItems(), (QStringList { "216", "33" }));
        // AddItem with no second id stores "0" as the Id2 of each item.
        QCOMPARE(combo.Id2Items(), (QStringList { "0", "0" }));
        combo.ClearItems();
        QCOMPARE(combo.count(), 0);
        QVERIFY(combo.IdItems().isEmpty());
        QVERIFY(combo.Id2Items().isEmpty());
    }

    void comboSelectsById()
    {
        IComboBox combo;
        // With nothing selected the combo reports "0", not an empty string.
        QCOMPARE(combo.SelectedId(), QStringLiteral("0")); // empty combo
        combo.AddItem(QStringLiteral("A"), QStringLiteral("4"));
        combo.AddItem(QStringLiteral("B"), QStringLiteral("x7"));
        combo.SelectId(QStringLiteral("x7"));
        QCOMPARE(combo.currentIndex(), 1);
        QCOMPARE(combo.SelectedId(), QStringLiteral("x7"));
        // "x7" does not parse as a number, so the integer form falls back to 0.
        QCOMPARE(combo.SelectedIdAsInteger(), 0); // not a number
        combo.SelectId(QStringLiteral("99")); // unknown: selection kept
        QCOMPARE(combo.currentIndex(), 1);
        combo.SelectId(QStringLiteral("4"));
        QCOMPARE(combo.SelectedIdAsInteger(), 4);
        combo.SelectId(QString()); // empty: nothing selected
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(combo.SelectedId(), QStringLiteral("0"));
        QCOMPARE(combo.SelectedIdAsInteger(), 0);
    }

    void comboFillsFromSqlWithABlankFirstItem()
    {
        IComboBox combo;
        combo.AddItem(QStringLiteral("stale"), QStringLiteral("1"));
        // The stale item must disappear, which shows that the fill replaces the items rather than
        // adding to them. The fill puts a blank item with id "0" first, so the three live groups
        // give four ids, and obsolete group 7 is absent.
        combo.FillComboFromSql(QStringLiteral(
            "select grp_id, grp_nom from groups where grp_obsolete = 0 order by grp_nom"));
        // Ordered by the stored names: "  Clients " sorts first, and shows trimmed.
        QCOMPARE(combo.IdItems(), (QStringList { "0", "5", "2", "9" }));
        QCOMPARE(combo.itemText(0), QString());
        QCOMPARE(combo.itemText(1), QStringLiteral("Clients"));
        // Filling selects nothing, so the blank first item is not chosen on its own.
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(combo.SelectedId(), QStringLiteral("0"));
        // Choosing the blank item reads the same as having no selection, because its id is "0".
        combo.setCurrentIndex(0);
        QCOMPARE(combo.SelectedId(), QStringLiteral("0"));

        // A failing statement reaches the caller.
        bool thrown = false;
        // The table does not exist, so the statement fails; the test expects the exception to
        // propagate out of FillComboFromSql.
        try {
            combo.FillComboFromSql(QStringLiteral("select nothing from nowhere"));
        } catch (const std::exception &) {
            thrown = true;
        }
        QVERIFY(thrown);
    }

    // Filling a list is no choice: a window's change handler must not run for an item that
    // was never selected.
    void fillingReportsNoSelection()
    {
        IComboBox combo;
        ICLComboBox list;
        QSignalSpy comboChanged(&combo, &QComboBox::currentIndexChanged);
        QSignalSpy listChanged(&list, &QComboBox::currentIndexChanged);
        // There is no obsolete filter here, so all four groups come back.
        const QString sql = QStringLiteral("select grp_id, grp_nom from groups order by grp_id");
        combo.FillComboFromSql(sql);
        combo.AddItem(QStringLiteral("Autre"), QStringLiteral("42"));
        list.FillFromSql(sql);
        list.AddItem(QStringLiteral("Aucun"), QStringLiteral("-1"));
        // The combo holds the blank item, four groups and "Autre", which makes 6. The check list
        // has no blank item: four groups and "Aucun" make 5.
        QCOMPARE(combo.count(), 6);
        QCOMPARE(list.count(), 5);
        QCOMPARE(comboChanged.count(), 0);
        QCOMPARE(listChanged.count(), 0);
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(list.currentIndex(), -1);

        // Adding to a combo with a selection keeps it, and says nothing either.
        combo.SelectId(QStringLiteral("9"));
        // Selecting by id does emit the change signal, once; only filling and adding stay silent.
        QCOMPARE(comboChanged.count(), 1);
        combo.AddItem(QStringLiteral("Encore"), QStringLiteral("43"));
        QCOMPARE(combo.SelectedId(), QStringLiteral("9"));
        QCOMPARE(comboChanged.count(), 1);
    }

    void comboCompletesTypedText()
    {
        IComboBox combo;
        // Completion needs an editable combo, setComplete(true) and, here, at least two typed
        // characters.
        combo.setEditable(true);
        combo.setComplete(true);
        combo.setMinLengthComplete(2);
        for (const char *label : { "Tunisie", "Turquie", "France" })
            combo.AddItem(QString::fromUtf8(label), QString::fromUtf8(label).left(2));
        combo.setCurrentIndex(-1);
        combo.show();
        QLineEdit *edit = combo.lineEdit();
        edit->clear();

        QTest::keyClicks(edit, QStringLiteral("t"));
        QCOMPARE(edit->text(), QStringLiteral("t")); // shorter than MinLengthComplete
        QTest::keyClicks(edit, QStringLiteral("u"));
        // At two characters the prefix "tu" matches "Tunisie": the typed part keeps its case and
        // the rest is appended.
        QCOMPARE(edit->text(), QStringLiteral("tunisie"));
        // The appended part is left selected, so the next keystroke replaces it.
        QCOMPARE(edit->selectedText(), QStringLiteral("nisie"));
        // Backspace removes the completed part and does not complete again.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QStringLiteral("tu"));
        // lastKey holds the code of the last key pressed, here 8 for backspace; after a backspace
        // no new completion is offered.
        QCOMPARE(combo.lastKey(), quint16(8));

        // The owner may change or refuse the completion.
        combo.setOnComplete([](IComboBox *, quint16, QString &with, bool &doComplete) {
            // The callback receives only the part to append. For typed "Fr" it gets "ance" and
            // uppercases it, which gives "FrANCE". Any suffix starting with 'q' is refused through
            // doComplete.
            if (with.startsWith(QLatin1Char('q')))
                doComplete = false;
            else
                with = with.toUpper();
        });
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("Tur"));
        QCOMPARE(edit->text(), QStringLiteral("Tur")); // "quie" refused
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("Fr"));
        QCOMPARE(edit->text(), QStringLiteral("FrANCE"));

        // Leaving the combo with no item chosen selects the completed one.
        combo.setCurrentIndex(-1);
        // With currentIndex at -1, the text alone has to decide what is selected when focus
        // leaves.
        edit->setText(QStringLiteral("FrANCE"));
        QFocusEvent out(QEvent::FocusOut);
        // The focus-out event is sent straight to the line edit, so no real focus change or window
        // activation is needed.
        QApplication::sendEvent(edit, &out);
        QCOMPARE(combo.SelectedId(), QStringLiteral("Fr"));
    }

    void completionIsOffByDefault()
    {
        IComboBox combo;
        combo.setEditable(true);
        combo.AddItem(QStringLiteral("Tunisie"), QStringLiteral("1"));
        combo.show();
        combo.lineEdit()->clear();
        // setComplete was never called, so typing two characters leaves the text as typed.
        QTest::keyClicks(combo.lineEdit(), QStringLiteral("Tu"));
        QCOMPARE(combo.lineEdit()->text(), QStringLiteral("Tu"));
    }

    void checkListTrimsRefusesDuplicatesAndStartsUnchecked()
    {
        ICLComboBox list;
        list.AddItem(QStringLiteral(" Clients "), QStringLiteral("5"));
        // The check list also refuses a second item with id 5, and it trims " Clients ".
        list.AddItem(QStringLiteral("Doublon"), QStringLiteral("5"));
        list.AddItem(QStringLiteral("VIP"), QStringLiteral("9"));
        QCOMPARE(list.count(), 2);
        QCOMPARE(list.itemText(0), QStringLiteral("Clients"));
        QCOMPARE(list.Id2Items(), (QStringList { "0", "0" }));
        QVERIFY(!list.isItemChecked(0));
        // With nothing checked, both reports are empty strings, unlike IComboBox's "0" for no
        // selection.
        QCOMPARE(list.CheckedIds(), QString());
        QCOMPARE(list.CheckedLabels(), QString());
    }

    void checkListChecksByIdList_data()
    {
        QTest::addColumn<QString>("ids");
        QTest::addColumn<QString>("checked");
        QTest::newRow("one") << "3"
                             << "3";
        // Parsing stops at the first empty entry, so 7 after ",," is never checked.
        QTest::newRow("stops at the first empty entry") << "3,,7"
                                                        << "3";
        QTest::newRow("empty text") << ""
                                    << "";
        // Ids 8 and 42 have no item; only 7 matches.
        QTest::newRow("unknown ids ignored") << "8,7,42"
                                             << "7";
        // The result follows the order of the items, 1,3,7, not the order of the ids passed in.
        QTest::newRow("item order, not list order") << "7,1,3"
                                                    << "1,3,7";
        // The first entry is already empty, so parsing stops before 3.
        QTest::newRow("leading comma") << ",3"
                                       << "";
    }
    void checkListChecksByIdList()
    {
        QFETCH(QString, ids);
        QFETCH(QString, checked);
        ICLComboBox list;
        // Every row starts from the same three items, with ids 1, 3 and 7 and labels g1, g3 and
        // g7.
        for (const char *id : { "1", "3", "7" })
            list.AddItem(QStringLiteral("g") + QLatin1String(id), QLatin1String(id));
        list.CheckIds(ids);
        QCOMPARE(list.CheckedIds(), checked);
    }

    void checkListReportsCheckedInItemOrder()
    {
        ICLComboBox list;
        list.AddItem(QStringLiteral("Cinq"), QStringLiteral("5"));
        list.AddItem(QStringLiteral("Neuf"), QStringLiteral("9"));
        list.AddItem(QStringLiteral("Deux"), QStringLiteral("2"));
        list.CheckId(QStringLiteral("2"));
        list.CheckId(QStringLiteral("5"));
        // Id 404 has no item and is ignored without error.
        list.CheckId(QStringLiteral("404"));
        // The checks were made on 2 and then 5, but the report follows the items: 5 comes before
        // 2.
        QCOMPARE(list.CheckedIds(), QStringLiteral("5,2"));
        // Each label is followed by CRLF, the last one included.
        QCOMPARE(list.CheckedLabels(), QStringLiteral("Cinq\r\nDeux\r\n"));
        QVERIFY(list.IsIdChecked(QStringLiteral("5")));
        QVERIFY(!list.IsIdChecked(QStringLiteral("9")));
        QVERIFY(!list.IsIdChecked(QStringLiteral("404")));
        // The closed combo shows the checked labels joined with ", ".
        QCOMPARE(list.displayText(), QStringLiteral("Cinq, Deux"));
        list.SetAllChecked(true);
        QCOMPARE(list.CheckedIds(), QStringLiteral("5,9,2"));
        list.SetAllChecked(false);
        QCOMPARE(list.CheckedIds(), QString());
    }

    void checkListFillsFromSqlNumberingMinusOneRows()
    {
        ICLComboBox list;
        list.AddItem(QStringLiteral("stale"), QStringLiteral("1"));
        // Rows whose id is -1 are numbered in turn: the first becomes "1" and the next "2", while
        // the real id 4 is kept. No blank first item is added, and the stale item is dropped.
        list.FillFromSql(QStringLiteral("select -1, 'a' union all select 4, 'b' union all "
                                        "select -1, 'c'"));
        QCOMPARE(list.IdItems(), (QStringList { "1", "4", "2" }));
        QCOMPARE(list.itemText(2), QStringLiteral("c"));

        list.FillFromSql(QStringLiteral(
            "select grp_id, grp_nom from groups where grp_obsolete = 0 order by grp_nom"));
        // A second fill replaces the first. "  Clients " sorts before "Amis" because its stored
        // name starts with spaces, which gives 5,2,9.
        QCOMPARE(list.IdItems(), (QStringList { "5", "2", "9" }));
    }

    void checkListTogglesOnClickAndStaysOpen()
    {
        ICLComboBox list;
        list.AddItem(QStringLiteral("Clients"), QStringLiteral("5"));
        list.AddItem(QStringLiteral("VIP"), QStringLiteral("9"));
        list.show();
        // The popup and the item rectangles need a shown and exposed window to have real geometry.
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // clickCheckBox carries the clicked row, which is checked below as 1.
        QSignalSpy clicks(&list, &ICLComboBox::clickCheckBox);
        list.showPopup();
        QAbstractItemView *view = list.view();
        QTRY_VERIFY(view->isVisible());
        const QRect second = view->visualRect(view->model()->index(1, 0));
        // Clicking the second row toggles the check on id 9, and the popup is expected to stay
        // open.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(list.CheckedIds(), QStringLiteral("9"));
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.at(0).at(0).toInt(), 1);
        QVERIFY(view->isVisible());
        // The same click again removes the check.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(list.CheckedIds(), QString());
        list.hidePopup();
        // Changes made in code are not the operator's clicks.
        list.CheckId(QStringLiteral("5"));
        // The count stays at the two clicks, because CheckId called from code emits no
        // clickCheckBox.
        QCOMPARE(clicks.count(), 2);
    }

    void noneItemStaysAlone()
    {
        ICLComboBox list;
        list.AddItem(QStringLiteral("Clients"), QStringLiteral("5"));
        list.AddItem(QStringLiteral("Aucun"), QStringLiteral("-1"));
        // Both items are checked; while -1 is checked, applyNoneRule is expected to clear every
        // other check.
        list.CheckIds(QStringLiteral("5,-1"));
        list.applyNoneRule();
        QCOMPARE(list.CheckedIds(), QStringLiteral("-1"));
        // Once -1 is unchecked, the rule leaves the other checks alone.
        list.setItemChecked(1, false);
        list.CheckId(QStringLiteral("5"));
        list.applyNoneRule();
        QCOMPARE(list.CheckedIds(), QStringLiteral("5"));
    }

    void listBoxKeepsLabelsAsTheyAreAndFollowsDeletes()
    {
        IListBox box;
        // IListBox reports an empty string when nothing is selected, not "0" like IComboBox.
        QCOMPARE(box.SelectedId(), QString());
        box.AddItem(QStringLiteral(" Nom "), QStringLiteral("ctc_nom"));
        box.AddItem(QStringLiteral("Prénom"), QStringLiteral("ctc_prenom"));
        // Unlike the combos, the list box keeps the duplicate id ctc_nom and the untrimmed label,
        // so the count is 3.
        box.AddItem(QStringLiteral("Nom"), QStringLiteral("ctc_nom"));
        QCOMPARE(box.count(), 3);
        QCOMPARE(box.item(0)->text(), QStringLiteral(" Nom "));
        box.setCurrentRow(1);
        QCOMPARE(box.SelectedId(), QStringLiteral("ctc_prenom"));
        // Deleting row 0 also drops its id, so the ids stay aligned with the rows and row 1 is now
        // the second "Nom".
        box.DeleteItem(0);
        QCOMPARE(box.IdItems(), (QStringList { "ctc_prenom", "ctc_nom" }));
        box.setCurrentRow(1);
        QCOMPARE(box.SelectedId(), QStringLiteral("ctc_nom"));
        box.ClearItems();
        QCOMPARE(box.count(), 0);
        QCOMPARE(box.SelectedId(), QString());
    }
};

QUORVEL_UI_TEST_MAIN(IdListsTest)
#include "IdListsTest.moc"
