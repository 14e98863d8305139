/*
 * Checks TagBinding, which links widgets to ICONTACT fields through an integer tag. ObjectToPanel
 * and PanelToObject copy values between a panel's tagged controls and a contact, SetControlValue
 * and GetControlValue convert per widget class, and ClearPanel resets a panel. The tests also
 * cover the IDateEdit mask and calendar and the retranslation of field buttons. ContactPanel
 * builds one panel shared in shape by several tests: controls tagged 0 and 100, which are not
 * bound, a nested frame that ObjectToPanel enters, and a NoDescent frame that it does not enter.
 */
#include "client_ui/TagBinding.h"

#include "UiTestMain.h"
#include "client_ui/ICLComboBox.h"
#include "client_ui/IComboBox.h"
#include "client_ui/IDateEdit.h"
#include "client_ui/IFileEdit.h"
#include "client_ui/IRadioGroup.h"

#include "client_data/ConversionError.h"
#include "client_data/ICONTACT.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <QVBoxLayout>

using namespace quorvel;

namespace {

// Creates a W owned by parent, tags it, and adds it to the parent's layout if there is one.
template <typename W> W *tagged(QWidget *parent, int tag)
{
    auto *w = new W(parent);
    TagBinding::setTag(w, tag);
    // The panel and each frame get a layout before their children are made, so every child lands
    // in it.
    if (parent->layout())
        parent->layout()->addWidget(w);
    return w;
}

// A contact detail panel: controls on the panel, a nested frame, a frame the binding must not
// enter (19999), and controls tagged 0 and 100.
struct ContactPanel
{
    // Every control is created with the panel or one of its frames as parent, so they are
    // destroyed along with it.
    QWidget panel;
    IRadioGroup *civilite;
    QLineEdit *nom;
    QLineEdit *prenom;
    IDateEdit *naissance;
    QLineEdit *untagged;
    QLineEdit *tag100;
    QFrame *nested;
    QLineEdit *ville; // inside 'nested', tag 8
    QFrame *closed;
    QLineEdit *cp; // inside 'closed', tag 7
    QCheckBox *obsolete;
    ICLComboBox *groupes;
    IComboBox *indicatif;
    QPlainTextEdit *fonction;

    ContactPanel()
    {
        // The layout is created first so that tagged() can add each control to it.
        new QVBoxLayout(&panel);
        civilite = tagged<IRadioGroup>(&panel, 1);
        civilite->setItems({ "Mr", "Mme", "Mlle", "?" });
        nom = tagged<QLineEdit>(&panel, 2);
        prenom = tagged<QLineEdit>(&panel, 3);
        naissance = tagged<IDateEdit>(&panel, 4);
        untagged = tagged<QLineEdit>(&panel, 0);
        tag100 = tagged<QLineEdit>(&panel, 100);
        // The frame itself has tag 0, but ObjectToPanel still goes into it to reach ville.
        nested = tagged<QFrame>(&panel, 0);
        new QVBoxLayout(nested);
        ville = tagged<QLineEdit>(nested, 8);
        closed = tagged<QFrame>(&panel, TagBinding::NoDescent);
        new QVBoxLayout(closed);
        cp = tagged<QLineEdit>(closed, 7);
        obsolete = tagged<QCheckBox>(&panel, 12);
        groupes = tagged<ICLComboBox>(&panel, 14);
        for (const char *id : { "3", "5", "7" })
            groupes->AddItem(QStringLiteral("g") + QLatin1String(id), QLatin1String(id));
        indicatif = tagged<IComboBox>(&panel, 15);
        // The blank item has id "0", which an empty value selects.
        indicatif->AddItem(QStringLiteral(" "), QStringLiteral("0"));
        indicatif->AddItem(QStringLiteral("+216"), QStringLiteral("1"));
        indicatif->AddItem(QStringLiteral("+33"), QStringLiteral("2"));
        fonction = tagged<QPlainTextEdit>(&panel, 11);
    }
};

} // namespace

class TagBindingTest : public QObject
{
    Q_OBJECT

private slots:
    void objectToPanelShowsEveryBoundControlAndStopsAt19999()
    {
        ContactPanel p;
        p.untagged->setText(QStringLiteral("keep"));
        p.tag100->setText(QStringLiteral("keep100"));
        p.cp->setText(QStringLiteral("keepcp"));
        ICONTACT c;
        c.setCTC_CIVILITE("1");
        c.setCTC_NOM("Dupont");
        c.setCTC_PRENOM("Amélie");
        c.setCTC_DATE_NAISSANCE("05/03/1990");
        c.setCTC_CP("1002");
        c.setCTC_VILLE("Tunis");
        c.setCTC_FONCTION("Chef\nde projet");
        c.setCTC_OBSOLETE("1");
        // Groups are stored as a semicolon list with a trailing semicolon, while the check list
        // reports them as "3,7".
        c.setCTC_GROUPS_ID("3;7;");
        // This field is bound to indicatif, tag 15, so it selects the item with id "2", "+33".
        c.setCTC_OPERATEUR_ID("2");
        ObjectToPanel(&p.panel, c);
        // The civilite value "1" becomes the radio index 1, "Mme".
        QCOMPARE(p.civilite->ItemIndex(), 1);
        QCOMPARE(p.nom->text(), QStringLiteral("Dupont"));
        QCOMPARE(p.prenom->text(), QStringLiteral("Amélie"));
        QCOMPARE(p.naissance->dateText(), QStringLiteral("05/03/1990"));
        QCOMPARE(p.ville->text(), QStringLiteral("Tunis")); // nested container entered
        QCOMPARE(p.cp->text(), QStringLiteral("keepcp")); // 19999 not entered
        QCOMPARE(p.untagged->text(), QStringLiteral("keep"));
        QCOMPARE(p.tag100->text(), QStringLiteral("keep100"));
        QVERIFY(p.obsolete->isChecked());
        QCOMPARE(p.groupes->CheckedIds(), QStringLiteral("3,7"));
        QCOMPARE(p.indicatif->SelectedId(), QStringLiteral("2"));
        QCOMPARE(p.fonction->toPlainText(), QStringLiteral("Chef\nde projet"));
    }

    void emptyValuesTakeTheirDefaults()
    {
        ContactPanel p;
        p.indicatif->SelectId(QStringLiteral("1"));
        p.groupes->CheckId(QStringLiteral("5"));
        p.obsolete->setChecked(true);
        p.naissance->setDateText(QStringLiteral("01/01/2000"));
        ICONTACT c; // every value empty but the id
        ObjectToPanel(&p.panel, c);
        QCOMPARE(p.civilite->ItemIndex(), 3); // "" counts as "3": "?"
        QCOMPARE(p.indicatif->SelectedId(), QStringLiteral("0")); // "" counts as "0"
        QCOMPARE(p.groupes->CheckedIds(), QStringLiteral("5")); // checks stay checked
        QVERIFY(!p.obsolete->isChecked());
        // The empty mask is how the field shows that there is no date.
        QCOMPARE(p.naissance->dateText(), QStringLiteral("  /  /    "));
    }

    void dateEditShowsTheEmptyMaskForTheZeroDate_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("read");
        // 30/12/1899 counts as the zero date: the field shows the empty mask and reads back as
        // empty.
        QTest::newRow("zero date") << "30/12/1899"
                                   << "  /  /    "
                                   << "";
        QTest::newRow("empty") << ""
                               << "  /  /    "
                               << "";
        QTest::newRow("date") << "05/03/2024"
                              << "05/03/2024"
                              << "05/03/2024";
        // The time part is dropped and only the date is shown.
        QTest::newRow("date and time") << "05/03/2024 10:20:00"
                                       << "05/03/2024"
                                       << "05/03/2024";
        QTest::newRow("empty mask") << "  /  /    "
                                    << "  /  /    "
                                    << "";
    }
    void dateEditShowsTheEmptyMaskForTheZeroDate()
    {
        QFETCH(QString, value);
        QFETCH(QString, shown);
        QFETCH(QString, read);
        IDateEdit edit;
        // The field is filled first, so an empty value visibly clears it.
        edit.setDateText(QStringLiteral("11/11/2011"));
        SetControlValue(&edit, value);
        QCOMPARE(edit.dateText(), shown);
        QCOMPARE(GetControlValue(&edit), read);
    }

    void dateEditTakesTypedDigitsIntoItsMask()
    {
        IDateEdit edit;
        edit.show();
        edit.setFocus();
        edit.setCursorPosition(0);
        // Only digits are typed; the mask supplies the slashes.
        QTest::keyClicks(&edit, QStringLiteral("05032024"));
        QCOMPARE(edit.dateText(), QStringLiteral("05/03/2024"));
        QCOMPARE(edit.date(), QDate(2024, 3, 5));
        edit.clear();
        QCOMPARE(edit.dateText(), QStringLiteral("  /  /    "));
        // The empty mask gives an invalid QDate.
        QVERIFY(!edit.date().isValid());

        // The field's button opens a calendar; a day picked there fills the field.
        QSignalSpy changed(&edit, &IDateEdit::dateChanged);
        // The field carries one action, the calendar button.
        QCOMPARE(edit.actions().size(), 1);
        edit.actions().first()->trigger();
        auto *calendar = edit.findChild<QCalendarWidget *>();
        QVERIFY(calendar && calendar->isVisible());
        // The field is empty after clear(), and the calendar opens on today's date.
        QCOMPARE(calendar->selectedDate(), QDate::currentDate());
        // Emitting clicked stands for a day picked by hand: the field takes it, the calendar
        // closes and dateChanged fires once.
        emit calendar->clicked(QDate(2011, 3, 5));
        QCOMPARE(edit.dateText(), QStringLiteral("05/03/2011"));
        QVERIFY(!calendar->isVisible());
        QCOMPARE(changed.count(), 1);
    }

    void panelToObjectReadsOnlyThePanelsOwnBoundControls()
    {
        ContactPanel p;
        ICONTACT c;
        c.setCTC_VILLE("untouched");
        c.setCTC_CP("untouched");
        c.setCTC_ADR1("untouched");
        p.civilite->SetItemIndex(2);
        p.nom->setText(QStringLiteral("Ben Ali"));
        p.untagged->setText(QStringLiteral("ignored"));
        p.ville->setText(QStringLiteral("nested, ignored"));
        p.cp->setText(QStringLiteral("ignored"));
        p.groupes->CheckIds(QStringLiteral("5,7"));
        p.indicatif->SelectId(QStringLiteral("1"));
        p.fonction->setPlainText(QStringLiteral("Directeur"));
        // Only the panel's own tagged controls are read. ville sits in the nested frame, cp in the
        // NoDescent frame and untagged has tag 0, so none of them are read and the contact keeps
        // "untouched" for those fields. Empty fields give empty strings, the unchecked box gives
        // "0", the groups come back as "5;7;", and indicatif id "1" becomes the operator id.
        PanelToObject(&p.panel, c);
        QCOMPARE(c.CTC_CIVILITE(), std::string("2"));
        QCOMPARE(c.CTC_NOM(), std::string("Ben Ali"));
        QCOMPARE(c.CTC_PRENOM(), std::string());
        QCOMPARE(c.CTC_DATE_NAISSANCE(), std::string());
        QCOMPARE(c.CTC_OBSOLETE(), std::string("0"));
        QCOMPARE(c.CTC_GROUPS_ID(), std::string("5;7;"));
        QCOMPARE(c.CTC_OPERATEUR_ID(), std::string("1"));
        QCOMPARE(c.CTC_FONCTION(), std::string("Directeur"));
        QCOMPARE(c.CTC_VILLE(), std::string("untouched"));
        QCOMPARE(c.CTC_CP(), std::string("untouched"));
        QCOMPARE(c.CTC_ADR1(), std::string("untouched"));
        // The id is not bound to any control and stays "0".
        QCOMPARE(c.CTC_ID(), std::string("0"));
    }

    void controlValuesByClass()
    {
        IRadioGroup radio;
        radio.setItems({ "7 bits", "8 bits", "Unicode" });
        // With no item selected the value is "-1".
        QCOMPARE(GetControlValue(&radio), QStringLiteral("-1"));
        SetControlValue(&radio, QStringLiteral("2"));
        QCOMPARE(GetControlValue(&radio), QStringLiteral("2"));
        SetControlValue(&radio, QStringLiteral("-1"));
        QCOMPARE(GetControlValue(&radio), QStringLiteral("-1"));
        // A value that is not a number throws ConversionError.
        QVERIFY_THROWS_EXCEPTION(ConversionError, SetControlValue(&radio, QStringLiteral("abc")));

        QCheckBox check;
        // Only "1" checks the box; "0", "", "yes" all uncheck it, and the box reads back as "1" or
        // "0".
        for (const char *v : { "1", "0", "", "yes", "1" }) {
            SetControlValue(&check, QLatin1String(v));
            QCOMPARE(check.isChecked(), QLatin1String(v) == QLatin1String("1"));
            QCOMPARE(GetControlValue(&check), QLatin1String(check.isChecked() ? "1" : "0"));
        }

        ICLComboBox groups;
        for (const char *id : { "3", "5", "7" })
            groups.AddItem(QLatin1String(id), QLatin1String(id));
        QCOMPARE(GetControlValue(&groups), QString());
        // Parsing stops at the empty entry after 3, so 7 stays unchecked.
        SetControlValue(&groups, QStringLiteral("3;;7;"));
        QCOMPARE(GetControlValue(&groups), QStringLiteral("3;"));
        // Setting adds to the checks already made without clearing them, and the result is in item
        // order with a trailing semicolon.
        SetControlValue(&groups, QStringLiteral("7;5"));
        QCOMPARE(GetControlValue(&groups), QStringLiteral("3;5;7;"));

        IComboBox combo;
        combo.AddItem(QStringLiteral("a"), QStringLiteral("4"));
        QCOMPARE(GetControlValue(&combo), QStringLiteral("0")); // adding selects nothing
        SetControlValue(&combo, QStringLiteral("4"));
        QCOMPARE(GetControlValue(&combo), QStringLiteral("4"));
        SetControlValue(&combo, QStringLiteral("77")); // unknown: kept
        QCOMPARE(GetControlValue(&combo), QStringLiteral("4"));

        QComboBox plain;
        plain.addItems({ "Mr", "Mme" });
        // A plain QComboBox is read and written by its text.
        SetControlValue(&plain, QStringLiteral("Mme"));
        QCOMPARE(GetControlValue(&plain), QStringLiteral("Mme"));
        QComboBox editable;
        editable.setEditable(true);
        SetControlValue(&editable, QStringLiteral("libre"));
        QCOMPARE(GetControlValue(&editable), QStringLiteral("libre"));

        IFileEdit file;
        SetControlValue(&file, QStringLiteral("/tmp/contacts.xlsx"));
        QCOMPARE(file.FileName(), QStringLiteral("/tmp/contacts.xlsx"));
        QCOMPARE(GetControlValue(&file), QStringLiteral("/tmp/contacts.xlsx"));

        QLabel label(QStringLiteral("Nom :"));
        // A QLabel is neither written nor read.
        SetControlValue(&label, QStringLiteral("x"));
        QCOMPARE(label.text(), QStringLiteral("Nom :"));
        QCOMPARE(GetControlValue(&label), QString());
    }

    void clearPanelEmptiesEditsCombosAndChecksOnly()
    {
        ContactPanel p;
        // This plain combo has tag 0; ClearPanel still resets it.
        QComboBox *plain = tagged<QComboBox>(&p.panel, 0);
        plain->addItems({ "first", "second" });
        plain->setCurrentIndex(1);
        p.nom->setText(QStringLiteral("x"));
        p.untagged->setText(QStringLiteral("x")); // tags do not matter here
        p.naissance->setDateText(QStringLiteral("05/03/2024"));
        p.obsolete->setChecked(true);
        p.indicatif->SelectId(QStringLiteral("2"));
        p.civilite->SetItemIndex(1);
        p.groupes->CheckId(QStringLiteral("3"));
        p.fonction->setPlainText(QStringLiteral("memo"));
        p.ville->setText(QStringLiteral("nested"));
        // The test expects ClearPanel to empty line edits and the date mask, uncheck the box and
        // set combos to index 0. The radio group, the check list and the plain text edit keep
        // their values, and ClearPanel does not go into the nested frame.
        ClearPanel(&p.panel);
        QCOMPARE(p.nom->text(), QString());
        QCOMPARE(p.untagged->text(), QString());
        QCOMPARE(p.naissance->dateText(), QStringLiteral("  /  /    "));
        QVERIFY(!p.obsolete->isChecked());
        // Index 0 is indicatif's blank item.
        QCOMPARE(p.indicatif->currentIndex(), 0);
        QCOMPARE(plain->currentIndex(), 0);
        QCOMPARE(p.civilite->ItemIndex(), 1);
        QCOMPARE(p.groupes->CheckedIds(), QStringLiteral("3"));
        QCOMPARE(p.fonction->toPlainText(), QStringLiteral("memo"));
        QCOMPARE(p.ville->text(), QStringLiteral("nested")); // direct children only
    }

    // Fields already on screen follow a language switch (the German file of the build).
    void fieldButtonsFollowALanguageSwitch()
    {
        IDateEdit date;
        IFileEdit file;
        QAction *pick = date.actions().value(0);
        QVERIFY(pick);
        QCOMPARE(pick->toolTip(), QStringLiteral("Calendrier"));
        QCOMPARE(file.browseButton()->toolTip(), QStringLiteral("Parcourir..."));
        QTranslator german;
        // The test fails at this point if the German .qm file is missing from the stage directory.
        QVERIFY(german.load(QStringLiteral(QUORVEL_STAGE_DIR "/quorvel_de.qm")));
        QCoreApplication::installTranslator(&german);
        // Installing a translator posts a LanguageChange event; sending the posted events now lets
        // the widgets retranslate before the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(pick->toolTip(), QStringLiteral("Kalender"));
        QCOMPARE(file.browseButton()->toolTip(), QStringLiteral("Durchsuchen..."));
        // Removing the translator and delivering the event again brings the French texts back.
        QCoreApplication::removeTranslator(&german);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(pick->toolTip(), QStringLiteral("Calendrier"));
    }
};

QUORVEL_UI_TEST_MAIN(TagBindingTest)
#include "TagBindingTest.moc"
