// The dialog against its files: loading, editing, "Appliquer", "OK", "Annuler", the language
// it follows, the modem list, the hidden password, the pause, the log viewer.
#include "ConfiguratorTestSupport.h"
#include "configurator/TLogViewer.h"
#include "dialogs/Dialogs.h"

#include "Unprivileged.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTest>

#include <sys/stat.h>

namespace {

// Looks up a descendant by object name and type; qFatal aborts the whole run when it is absent, so
// a renamed or retyped control fails at once rather than as a null dereference further on.
template <typename T> T *child(QWidget *form, const char *name)
{
    T *w = form->findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

// Sends a real left-button press and release, so the button emits clicked and runs the dialog's
// handler as a user's click would.
void click(QWidget *form, const char *name)
{
    QTest::mouseClick(child<QPushButton>(form, name), Qt::LeftButton);
}

// Select-all plus Delete empties the field first, so it ends with exactly the given text; the keys
// then arrive one at a time, unlike the single setText used in pauseMustBeAnInteger.
void typeInto(QWidget *form, const char *name, const QString &text)
{
    auto *edit = child<QLineEdit>(form, name);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// The file opens with a comment line and carries an Extra key that no control edits; the save
// tests check that both survive and that sections keep their order. It has no Port or CountryCode
// key, so those values must come from the configurator rather than the file.
const QByteArray kConfig = "; written by hand\n"
                           "[SERVICE]\n"
                           "AutoStart=1\n"
                           "[DBCONN]\n"
                           "Protocol=mysql-5\n"
                           "HostName=db.example\n"
                           "Database=basesms\n"
                           "User=gateway\n"
                           "Password=s3cret\n"
                           "Socket=/nonexistent/mirocat-test.sock\n"
                           "[SENTITEMSTABLE]\n"
                           "TableName=messages\n"
                           "Extra=kept\n"
                           "[SMSOptions]\n"
                           "SMSC=+21698000000\n"
                           "PauseSMSCount=12\n"
                           "COMPort=COM7\n"
                           "PIN=1234\n"
                           "Persistent=0\n"
                           "HangupIncomingCall=1\n";

} // namespace

// Qt Test runs each private slot as a separate test, calling init before each one; every test
// builds its own HomeFixture, so no file is shared between tests.
class TForm1SettingsTest : public QObject
{
    Q_OBJECT

private slots:
    // Clears the recorded message-box requests, so each test's count of requests starts from zero.
    void init() { quorvel::Dialogs::reset(); }

    // Each control must show the value from kConfig, with no message box raised while loading.
    void loadFillsEveryControl()
    {
        HomeFixture home;
        home.writeConfig(kConfig);
        auto form = home.makeForm();
        QVERIFY(quorvel::Dialogs::requests().isEmpty());
        QCOMPARE(
            child<QComboBox>(form.get(), "ComboBoxModems")->currentText(), QStringLiteral("COM7"));
        QCOMPARE(child<QLineEdit>(form.get(), "EditPin")->text(), QStringLiteral("1234"));
        QCOMPARE(child<QLineEdit>(form.get(), "EditSMSC")->text(), QStringLiteral("+21698000000"));
        // Persistent=0 in the file, so the box starts unticked; applyWritesInPlaceThroughTheLink
        // relies on this when one click turns it into 1.
        QVERIFY(!child<QCheckBox>(form.get(), "CheckBoxPertitente")->isChecked());
        QCOMPARE(child<QComboBox>(form.get(), "ComboBoxProtocol")->currentText(),
            QStringLiteral("mysql-5"));
        QCOMPARE(
            child<QLineEdit>(form.get(), "EditHostname")->text(), QStringLiteral("db.example"));
        // kConfig has no Port key, so 3306 does not come from the file.
        QCOMPARE(child<QSpinBox>(form.get(), "EditPort")->value(), 3306);
        QCOMPARE(child<QLineEdit>(form.get(), "EditUsername")->text(), QStringLiteral("gateway"));
        QCOMPARE(child<QLineEdit>(form.get(), "EditPassword")->text(), QStringLiteral("s3cret"));
        QCOMPARE(
            child<QComboBox>(form.get(), "ComboBoxDB")->currentText(), QStringLiteral("basesms"));
        QCOMPARE(child<QLineEdit>(form.get(), "EditPauseSMS")->text(), QStringLiteral("12"));
        QVERIFY(child<QCheckBox>(form.get(), "CheckBoxhangup")->isChecked());
        // No service manager here: the setting decides the tick.
        QVERIFY(child<QCheckBox>(form.get(), "CheckBox1")->isChecked());
        QCOMPARE(child<QLabel>(form.get(), "lblservicestate")->text(), QStringLiteral("Inconnu"));
        // The database named in the file does not answer.
        QCOMPARE(child<QLabel>(form.get(), "lbltotalsent")->text(), QStringLiteral("inconnu"));
        QCOMPARE(child<QLabel>(form.get(), "lbltotalfail")->text(), QStringLiteral("inconnu"));
        // The program folder is recorded for whoever looks for it.
        QSettings user(QStringLiteral("Velmarin"), QStringLiteral("QuorvelDezezaduv"));
        // The folder is stored with its trailing slash, and applyWritesInPlaceThroughTheLink
        // appends "Config.ini" to it directly.
        QCOMPARE(user.value(QStringLiteral("BINPATH")).toString(), home.programFolder());
        QVERIFY(home.programFolder().endsWith(QLatin1Char('/')));
    }

    // Checks that a save changes only the edited keys and writes through the Config.ini link into
    // the home's file.
    void applyWritesInPlaceThroughTheLink()
    {
        HomeFixture home;
        home.writeConfig(kConfig);
        auto form = home.makeForm();
        // Set on the record directly rather than through a control; the file must still read
        // messages afterwards, so the save does not write this field.
        form->IniOptions().SentItems.TableName = "changed"; // never written
        typeInto(form.get(), "EditHostname", QStringLiteral("db2.example"));
        // The record already holds the typed host before any Apply, so edits reach it as they are
        // made.
        QCOMPARE(form->IniOptions().HostName, std::string("db2.example"));
        child<QComboBox>(form.get(), "ComboBoxModems")->setEditText(QStringLiteral("COM12"));
        // One click moves the box from unticked to ticked, which the save must write as
        // Persistent=1.
        QTest::mouseClick(child<QCheckBox>(form.get(), "CheckBoxPertitente"), Qt::LeftButton);
        click(form.get(), "Applicate");
        QVERIFY(quorvel::Dialogs::requests().isEmpty());

        const QByteArray text = home.config();
        // The link still points at the home's file, which took the change.
        QVERIFY(QFileInfo(home.programFolder() + QStringLiteral("Config.ini")).isSymLink());
        // The comment line, the order of the sections and the keys before HostName all stay byte
        // for byte, with only HostName changed.
        QVERIFY(text.startsWith("; written by hand\n[SERVICE]\nAutoStart=1\n[DBCONN]\n"
                                "Protocol=mysql-5\nHostName=db2.example\n"));
        QVERIFY(text.contains("[SENTITEMSTABLE]\nTableName=messages\nExtra=kept\n"));
        QVERIFY(!text.contains("changed"));
        QVERIFY(text.contains("COMPort=COM12\n")); // as typed, port not checked
        QVERIFY(text.contains("Persistent=1\n"));
        QVERIFY(text.contains("PauseSMSCount=12\n"));
        QVERIFY(text.contains("Password=s3cret\n"));
        // A key the file lacked takes the configurator's default, and is written.
        QVERIFY(text.contains("CountryCode=1\n"));
    }

    // Each block destroys its form before the next one is built, so the second form loads whatever
    // the first left on disk.
    void cancelAndOk()
    {
        HomeFixture home;
        home.writeConfig(kConfig);
        {
            auto form = home.makeForm();
            form->show();
            typeInto(form.get(), "EditHostname", QStringLiteral("elsewhere"));
            click(form.get(), "cancel");
            QVERIFY(!form->isVisible());
            QCOMPARE(form->result(), int(QDialog::Rejected));
            // Cancel must leave the file exactly as kConfig, even though the record had already
            // taken "elsewhere" while it was typed.
            QCOMPARE(home.config(), kConfig);
        }
        {
            auto form = home.makeForm();
            form->show();
            typeInto(form.get(), "EditHostname", QStringLiteral("elsewhere"));
            click(form.get(), "validate");
            QVERIFY(!form->isVisible());
            QCOMPARE(form->result(), int(QDialog::Accepted));
            QVERIFY(home.config().contains("HostName=elsewhere\n"));
        }
    }

    // With no Config.ini, loading raises exactly one message box, and the controls fall back to
    // empty text, zero and unticked.
    void missingFileThenApplyWritesEveryKey()
    {
        HomeFixture home;
        auto form = home.makeForm();
        QCOMPARE(quorvel::Dialogs::requests().size(), 1);
        QCOMPARE(
            quorvel::Dialogs::lastRequest().text, QStringLiteral("Configuration File Not Found"));
        QCOMPARE(child<QLineEdit>(form.get(), "EditHostname")->text(), QString());
        QCOMPARE(child<QLineEdit>(form.get(), "EditPauseSMS")->text(), QStringLiteral("0"));
        QVERIFY(!child<QCheckBox>(form.get(), "CheckBoxhangup")->isChecked());
        QVERIFY(!child<QCheckBox>(form.get(), "CheckBox1")->isChecked());
        typeInto(form.get(), "EditSMSC", QStringLiteral("+33600000000"));
        click(form.get(), "Applicate");
        const QByteArray text = home.config();
        // Apply creates the whole file: empty values for missing texts, 0 for missing numbers.
        QVERIFY2(text.startsWith("[SERVICE]\nAutoStart=0\n"), text.constData());
        QVERIFY(text.contains("[DBCONN]\nProtocol=\nHostName=\nDatabase=\nUser=\nPassword=\n"));
        for (const char *line : { "SMSC=+33600000000\n", "CountryCode=0\n", "PauseSMSCount=0\n",
                 "HangupIncomingCall=0\n", "COMPort=\n", "PIN=\n", "[OUTBOXTABLE]\n",
                 "[INBOXTABLE]\n" })
            QVERIFY2(text.contains(line), line);
        // No sentitems section is written for a file that lacked it, while OUTBOXTABLE and
        // INBOXTABLE are written, in that order and before SMSOptions.
        QVERIFY(!text.contains("[SENTITEMSTABLE]"));
        QVERIFY(text.indexOf("[OUTBOXTABLE]") < text.indexOf("[INBOXTABLE]"));
        QVERIFY(text.indexOf("[INBOXTABLE]") < text.indexOf("[SMSOptions]"));
    }

    // A save that cannot write must report it, keep the dialog open and leave the file as it was.
    void failedSaveKeepsTheDialogOpen()
    {
        HomeFixture home;
        home.writeConfig(kConfig);
        ::chmod(home.configPath().toLocal8Bit().constData(), 0444);
        ::chmod(home.home().toLocal8Bit().constData(), 0555);
        auto form = home.makeForm();
        form->show();
        typeInto(form.get(), "EditHostname", QStringLiteral("elsewhere"));
        {
            // Permission bits do not stop a root process, so the click runs inside this scope; the
            // folder's mode is restored once the scope ends.
            Unprivileged asUser;
            click(form.get(), "validate");
        }
        ::chmod(home.home().toLocal8Bit().constData(), 0755);
        QCOMPARE(quorvel::Dialogs::requests().size(), 1);
        QCOMPARE(quorvel::Dialogs::lastRequest().icon, QMessageBox::Critical);
        QVERIFY2(
            quorvel::Dialogs::lastRequest().text.startsWith(QStringLiteral("Unable to write to ")),
            qPrintable(quorvel::Dialogs::lastRequest().text));
        // OK did not close the dialog, because the save failed.
        QVERIFY(form->isVisible());
        QCOMPARE(home.config(), kConfig);
        // The record keeps the edit: a later save can still write it.
        QCOMPARE(form->IniOptions().HostName, std::string("elsewhere"));
    }

    // The password must never appear in the field's displayed text, neither when loaded nor after
    // it is edited, yet the record holds the real text.
    void passwordIsHidden()
    {
        HomeFixture home;
        home.writeConfig(kConfig);
        auto form = home.makeForm();
        auto *edit = child<QLineEdit>(form.get(), "EditPassword");
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        QVERIFY(!edit->displayText().contains(QStringLiteral("s3cret")));
        typeInto(form.get(), "EditPassword", QStringLiteral("other"));
        QCOMPARE(form->IniOptions().Password, std::string("other"));
        QVERIFY(!edit->displayText().contains(QStringLiteral("other")));
    }

    // Each row gives the pasted text, whether it is a valid pause, and the value the record must
    // hold afterwards; invalid rows keep the file's 12. "too big" lies above the largest int
    // (2147483647), so it is rejected rather than wrapped.
    void pauseMustBeAnInteger_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::newRow("number") << QStringLiteral("25") << true << 25;
        QTest::newRow("zero") << QStringLiteral("0") << true << 0;
        QTest::newRow("letters") << QStringLiteral("abc") << false << 12;
        QTest::newRow("decimal") << QStringLiteral("2.5") << false << 12;
        QTest::newRow("emptied") << QString() << false << 12;
        QTest::newRow("too big") << QStringLiteral("99999999999") << false << 12;
    }

    void pauseMustBeAnInteger()
    {
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        QFETCH(int, value);
        HomeFixture home;
        home.writeConfig(kConfig);
        auto form = home.makeForm();
        // One change, as a paste would make it.
        child<QLineEdit>(form.get(), "EditPauseSMS")->setText(typed);
        QCOMPARE(form->IniOptions().PauseSMSCount, value);
        auto *error = child<QLabel>(form.get(), "PauseError");
        // The error label is empty exactly when the value was accepted.
        QCOMPARE(error->text().isEmpty(), valid);
        click(form.get(), "Applicate");
        if (valid) {
            QVERIFY(quorvel::Dialogs::requests().isEmpty());
            QVERIFY(home.config().contains("PauseSMSCount=" + QByteArray::number(value) + "\n"));
        } else {
            // The error names both the refused text and the value that was kept; for "emptied" the
            // first check always holds, because every text contains the empty string.
            QVERIFY(error->text().contains(typed));
            QVERIFY(error->text().contains(QStringLiteral("12")));
            QCOMPARE(quorvel::Dialogs::requests().size(), 1);
            // Apply with an invalid pause shows the label's text in a message box and writes
            // nothing.
            QCOMPARE(quorvel::Dialogs::lastRequest().text, error->text());
            QCOMPARE(home.config(), kConfig); // nothing saved while the field is wrong
        }
    }

    // Each row gives the client's ini text (empty meaning no file), the expected languageId, the
    // caption of the cancel button, and the client file afterwards. Only the "out of range" row
    // changes the client file; every other row leaves it as it found it.
    void languageFollowsTheClient_data()
    {
        QTest::addColumn<QByteArray>("clientIni");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("cancelText");
        QTest::addColumn<QByteArray>("clientIniAfter");
        QTest::newRow("German") << QByteArray("[General]\nLangID=1036\n") << 1136
                                << QStringLiteral("Abbrechen")
                                << QByteArray("[General]\nLangID=1036\n");
        QTest::newRow("French") << QByteArray("[General]\nLangID=1033\n") << 1133
                                << QStringLiteral("Annuler")
                                << QByteArray("[General]\nLangID=1033\n");
        QTest::newRow("no file") << QByteArray() << 1134 << QStringLiteral("Cancel")
                                 << QByteArray();
        QTest::newRow("no key") << QByteArray("[General]\nOther=1\n") << 1134
                                << QStringLiteral("Cancel") << QByteArray("[General]\nOther=1\n");
        QTest::newRow("out of range")
            << QByteArray("[General]\nLangID=1040\n") << 1134 << QStringLiteral("Cancel")
            << QByteArray("[General]\nLangID=1034\n");
        QTest::newRow("stored 2") << QByteArray("[General]\nLangID=2\n") << 102
                                  << QStringLiteral("Annuler")
                                  << QByteArray("[General]\nLangID=2\n");
    }

    // The active language outlives the form, so the form is destroyed first and the language then
    // reset, leaving each row to start from the default.
    void languageFollowsTheClient()
    {
        QFETCH(QByteArray, clientIni);
        QFETCH(int, id);
        QFETCH(QString, cancelText);
        QFETCH(QByteArray, clientIniAfter);
        HomeFixture home;
        home.writeConfig(kConfig);
        if (!clientIni.isEmpty())
            home.writeClientIni(clientIni);
        auto form = home.makeForm();
        form->show();
        QCOMPARE(form->languageId(), id);
        QCOMPARE(child<QPushButton>(form.get(), "cancel")->text(), cancelText);
        QCOMPARE(home.clientIniText(), clientIniAfter);
        form.reset();
        // Back to French for the next case.
        ConfiguratorLanguage().setActiveLanguage(ConfiguratorLanguage::DefaultLanguage);
    }

    // The dialog as drawn in French and in English (the README shows these pictures).
    void drawnInTheClientsLanguage()
    {
        // One picture per language, taken after the window is exposed so that grab captures a
        // painted dialog.
        QImage pictures[2];
        const QByteArray ids[2] = { "1033", "1034" };
        for (int i = 0; i < 2; ++i) {
            HomeFixture home;
            home.writeConfig(kConfig);
            home.writeClientIni("[General]\nLangID=" + ids[i] + "\n");
            auto form = home.makeForm();
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
            pictures[i] = form->grab().toImage();
            // The grab's size must equal the declared client size times the pixel ratio, so the
            // dialog keeps a fixed size in both languages.
            QCOMPARE(pictures[i].size(),
                QSize(TForm1::ClientWidth, TForm1::ClientHeight) * pictures[i].devicePixelRatio());
            const QString file = QStringLiteral(QUORVEL_TEST_TMP "/mirocat-%1.png")
                                     .arg(i == 0 ? QStringLiteral("fr") : QStringLiteral("en"));
            QVERIFY(pictures[i].save(file));
            form.reset();
            ConfiguratorLanguage().setActiveLanguage(ConfiguratorLanguage::DefaultLanguage);
        }
        // Identical pictures would mean the language change never reached the drawn dialog.
        QVERIFY(pictures[0] != pictures[1]);
    }

    // Before show the button keeps its designed geometry; after show, a caption wider than 75
    // pixels widens it to text width + 30, growing to the left. For example, a caption 110 wide
    // gives width 140 at x 160, so the right edge stays at 225 + 75 = 300.
    void viewLogButtonFitsItsCaption()
    {
        HomeFixture home;
        home.writeConfig(kConfig);
        home.writeClientIni("[General]\nLangID=1036\n");
        auto form = home.makeForm();
        auto *button = child<QPushButton>(form.get(), "viewLog");
        QCOMPARE(button->geometry(), QRect(225, 76, 75, 25));
        form->show();
        // "Protokoll anzeigen" does not fit 75 pixels: wider, its right edge kept.
        QCOMPARE(button->text(), QStringLiteral("Protokoll anzeigen"));
        const int needed = QFontMetrics(button->font()).horizontalAdvance(button->text());
        QVERIFY(needed > 75);
        QCOMPARE(button->width(), needed + 30);
        QCOMPARE(button->x() + button->width(), 300);
        form.reset();
        ConfiguratorLanguage().setActiveLanguage(ConfiguratorLanguage::DefaultLanguage);
    }

    // Only entries in the ports folder named like COM ports whose link target exists are listed,
    // sorted: the COM9 link is dangling and "modem" is not a COM name.
    void modemListComesFromThePortsFolder()
    {
        HomeFixture home;
        home.writeConfig(kConfig);
        QFile::link(home.configPath(), home.portsFolder() + QStringLiteral("/COM7"));
        QFile::link(home.configPath(), home.portsFolder() + QStringLiteral("/COM3"));
        QFile::link(
            QStringLiteral("/nonexistent/ttyUSB9"), home.portsFolder() + QStringLiteral("/COM9"));
        QFile::link(home.configPath(), home.portsFolder() + QStringLiteral("/modem"));
        auto form = home.makeForm();
        auto *combo = child<QComboBox>(form.get(), "ComboBoxModems");
        // A port typed in by hand survives the list being rebuilt, and it stays in the record.
        combo->setEditText(QStringLiteral("COM21"));
        form->ComboBoxModemsClick();
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        QCOMPARE(items, QStringList({ QStringLiteral("COM3"), QStringLiteral("COM7") }));
        QCOMPARE(combo->currentText(), QStringLiteral("COM21"));
        QCOMPARE(form->IniOptions().COMPort, std::string("COM21"));
        // Rebuilt at every drop-down.
        QFile::remove(home.portsFolder() + QStringLiteral("/COM3"));
        form->ComboBoxModemsClick();
        QCOMPARE(combo->count(), 1);
        QCOMPARE(combo->itemText(0), QStringLiteral("COM7"));
        // Choosing an item updates the record, just as typing does.
        combo->setCurrentIndex(0);
        QCOMPARE(form->IniOptions().COMPort, std::string("COM7"));
    }

    // A device in the dev folder with no COM name yet, and a ports folder that cannot be written:
    // the list still shows the names that exist, and the failure is reported only once across
    // repeated drop-downs.
    void portsFolderNotWritableIsSaidOnce()
    {
        HomeFixture home;
        home.writeConfig(kConfig);
        QFile(home.devFolder() + QStringLiteral("/ttyUSB0")).open(QIODevice::WriteOnly);
        QFile::link(home.configPath(), home.portsFolder() + QStringLiteral("/COM3"));
        const QByteArray ports = home.portsFolder().toLocal8Bit();
        ::chmod(home.home().toLocal8Bit().constData(), 0755);
        ::chmod(ports.constData(), 0555);
        auto form = home.makeForm();
        auto *combo = child<QComboBox>(form.get(), "ComboBoxModems");
        {
            // As in failedSaveKeepsTheDialogOpen, the permission bits only take effect outside
            // root, so both clicks run inside this scope.
            Unprivileged asUser;
            form->ComboBoxModemsClick();
            form->ComboBoxModemsClick();
        }
        // Two drop-downs but one warning, whose text names the link it tried to create.
        QCOMPARE(quorvel::Dialogs::requests().size(), 1);
        QCOMPARE(quorvel::Dialogs::lastRequest().icon, QMessageBox::Warning);
        QCOMPARE(quorvel::Dialogs::lastRequest().text,
            QStringLiteral("Les noms COM des ports série n'ont pas pu être mis à jour dans %1 : "
                           "cannot create %1/COM1: Permission denied\n"
                           "La liste ne montre que les ports déjà nommés.")
                .arg(home.portsFolder()));
        QCOMPARE(combo->count(), 1);
        QCOMPARE(combo->itemText(0), QStringLiteral("COM3"));
        // With the right to write, the device gets its name, and nothing more is said.
        ::chmod(ports.constData(), 0755);
        form->ComboBoxModemsClick();
        QCOMPARE(quorvel::Dialogs::requests().size(), 1);
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(0), QStringLiteral("COM1"));
        QCOMPARE(QFile::symLinkTarget(home.portsFolder() + QStringLiteral("/COM1")),
            home.devFolder() + QStringLiteral("/ttyUSB0"));
    }

    // Checks that the viewer reads the service log from the home folder, shows only complete
    // lines, turns CR LF into line breaks, and reloads when the file is rewritten shorter.
    void logViewerFollowsTheLog()
    {
        HomeFixture home;
        home.writeConfig(kConfig);
        auto form = home.makeForm();
        click(form.get(), "viewLog");
        TLogViewer *viewer = form->logViewer();
        QVERIFY(viewer && viewer->isVisible());
        QCOMPARE(viewer->logPath(), home.home() + QStringLiteral("/ServiceLogFile.log"));
        QVERIFY(viewer->textView()->isReadOnly());
        // Before the log exists the viewer opens anyway and says so in its status line.
        QVERIFY(viewer->statusLabel()->text().contains(QStringLiteral("n'existe pas encore")));

        QFile log(viewer->logPath());
        QVERIFY(log.open(QIODevice::WriteOnly));
        log.write("[12:00:00] INFO  Service started \r\n[12:00:01] DEBUG  half");
        log.flush();
        // The QTRY macros keep the event loop running while they retry, so the viewer's update has
        // time to arrive; the unfinished "half" line stays hidden until its CR LF is written.
        QTRY_VERIFY(viewer->textView()->toPlainText().contains(QStringLiteral("Service started")));
        QVERIFY(!viewer->textView()->toPlainText().contains(QStringLiteral("half")));
        QCOMPARE(viewer->statusLabel()->text(), viewer->logPath());
        log.write(" a line\r\n[12:00:02] ERROR  Database connection failed\r\n");
        log.flush();
        QTRY_VERIFY(viewer->textView()->toPlainText().contains(
            QStringLiteral("Database connection failed")));
        // The whole text is exact: the trailing space is kept, the joined line reads in full, and
        // the final line break is dropped.
        QCOMPARE(viewer->textView()->toPlainText(),
            QStringLiteral("[12:00:00] INFO  Service started \n[12:00:01] DEBUG  half a line\n"
                           "[12:00:02] ERROR  Database connection failed"));
        log.close();
        // Rewritten from its start, shorter.
        QVERIFY(log.open(QIODevice::WriteOnly | QIODevice::Truncate));
        log.write("[13:00:00] INFO  new\r\n");
        log.close();
        // After truncation the earlier lines vanish, so the viewer rereads from the start rather
        // than appending.
        QTRY_COMPARE(viewer->textView()->toPlainText(), QStringLiteral("[13:00:00] INFO  new"));
        // The same viewer comes back on a second click.
        click(form.get(), "viewLog");
        // A second click reuses the open viewer instead of creating a new one.
        QCOMPARE(form->logViewer(), viewer);
    }

    // Each listed control needs a non-empty accessible name and must take Tab focus, so keyboard
    // and screen-reader users can reach every field and button.
    void everyControlIsNamedForScreenReaders()
    {
        HomeFixture home;
        home.writeConfig(kConfig);
        auto form = home.makeForm();
        for (const char *name : { "Start", "Stop", "CheckBox1", "viewLog", "ComboBoxModems",
                 "testModem", "EditPin", "EditSMSC", "CheckBoxPertitente", "ComboBoxProtocol",
                 "EditHostname", "EditPort", "EditUsername", "EditPassword", "ComboBoxDB", "testDB",
                 "EditPauseSMS", "CheckBoxhangup", "validate", "cancel", "Applicate" }) {
            QWidget *w = child<QWidget>(form.get(), name);
            QVERIFY2(!w->accessibleName().isEmpty(), name);
            QVERIFY2(w->focusPolicy() & Qt::TabFocus, name);
        }
        QCOMPARE(
            child<QLineEdit>(form.get(), "EditPin")->accessibleName(), QStringLiteral("Code PIN"));
    }
};

MIROCAT_TEST_MAIN(TForm1SettingsTest)
#include "TForm1SettingsTest.moc"
