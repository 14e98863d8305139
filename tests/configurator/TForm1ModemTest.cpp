// The modem test of the dialog against the modem simulator on a pseudo-terminal.
#include "ConfiguratorTestSupport.h"
#include "SimHarness.h"
#include "dialogs/Dialogs.h"

#include "modem/COMPortSettings.h"
#include "modem/TermiosLink.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Same lookup as in the other tests: qFatal ends the run when the named control is absent.
template <typename T> T *child(QWidget *form, const char *name)
{
    T *w = form->findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

} // namespace

class TForm1ModemTest : public QObject
{
    Q_OBJECT

private slots:
    // Clears the recorded message-box requests so each row counts only its own.
    void init() { quorvel::Dialogs::reset(); }

    // Each row gives the simulator's arguments, the port typed into the drop-down, the PIN,
    // whether another link holds the port, and the expected icon and text; pinLockedAfter is
    // checked only when the dialog could reach the simulated COM7.
    void modemTest_data()
    {
        QTest::addColumn<QStringList>("simArgs");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<bool>("holdPort");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("pinLockedAfter");
        // Icons are stored in an int column and compared as int below.
        const int info = QMessageBox::Information;
        const int warning = QMessageBox::Warning;
        const int critical = QMessageBox::Critical;
        QTest::newRow("a modem that answers")
            << QStringList() << "COM7"
            << "" << false << info << "Modem testé avec succès" << false;
        QTest::newRow("SIM asks for its PIN, PIN given")
            << QStringList({ "--pin", "4321" }) << "COM7"
            << "4321" << false << info << "Modem testé avec succès" << false;
        QTest::newRow("SIM asks for its PIN, none given")
            << QStringList({ "--pin", "4321" }) << "COM7"
            << "" << false << warning
            << "La carte SIM attend son code PIN : saisissez-le dans « Code PIN »." << true;
        QTest::newRow("wrong PIN")
            << QStringList({ "--pin", "4321" }) << "COM7"
            << "1111" << false << warning << "Le code PIN a été refusé par la carte SIM." << true;
        QTest::newRow("PDU mode refused (AT+CMGF=0 answers ERROR)")
            << QStringList({ "--refuse-pdu-mode" }) << "COM7"
            << "" << false << warning << "Le modem n'offre pas les fonctionnalités SMS" << false;
        QTest::newRow("port held by another program (the gateway)")
            << QStringList() << "COM7"
            << "" << true << warning << "Impossible d'ouvrir le modem désigné" << false;
        QTest::newRow("no such port")
            << QStringList() << "COM5"
            << "" << false << warning << "Impossible d'ouvrir le modem désigné" << false;
        // A non-number after "COM" yields a Critical box carrying the conversion error, where an
        // unreachable port gives only a Warning.
        QTest::newRow("not a port number")
            << QStringList() << "COMx"
            << "" << false << critical << "'x' is not a valid integer value" << false;
    }

    void modemTest()
    {
        QFETCH(QStringList, simArgs);
        QFETCH(QString, port);
        QFETCH(QString, pin);
        QFETCH(bool, holdPort);
        QFETCH(int, icon);
        QFETCH(QString, message);
        QFETCH(bool, pinLockedAfter);

        SimProcess sim("mirocat");
        std::vector<std::string> args;
        for (const QString &a : simArgs)
            args.push_back(a.toStdString());
        QVERIFY2(sim.start(args), sim.error().c_str());
        std::unique_ptr<modem::TermiosLink> holder;
        // The holder opens the simulator's link first, so the dialog finds the port already taken.
        if (holdPort) {
            holder = std::make_unique<modem::TermiosLink>(
                sim.link(), modem::COMPortSettings {}, 512, 1000);
            holder->open({});
        }

        HomeFixture home;
        // Config.ini says COM7, yet the COM5 and COMx rows fail, so the text typed into the
        // drop-down is what the test uses.
        home.writeConfig("[SMSOptions]\nCOMPort=COM7\n");
        TForm1::Environment env = home.environment();
        // The simulator's own ports folder replaces the fixture's empty one, so COM7 resolves to
        // the simulator while COM5 resolves to nothing.
        env.portsFolder = QString::fromStdString(sim.dir() + "/ports");
        TForm1 form(env);
        child<QComboBox>(&form, "ComboBoxModems")->setEditText(port);
        child<QLineEdit>(&form, "EditPin")->setText(pin);
        QTest::mouseClick(child<QPushButton>(&form, "testModem"), Qt::LeftButton);

        QCOMPARE(quorvel::Dialogs::requests().size(), 1);
        QCOMPARE(int(quorvel::Dialogs::lastRequest().icon), icon);
        QCOMPARE(quorvel::Dialogs::lastRequest().text, message);
        // The SIM's state is read back only when the dialog reached the modem; a held or unknown
        // port leaves it untouched.
        if (port == QLatin1String("COM7") && !holdPort) {
            const modemsim::Json status = sim.control(R"({"cmd":"status"})");
            QCOMPARE(status["pin_locked"].toBool(), pinLockedAfter);
        }
        // The port is closed again after the test: it can be opened at once.
        holder.reset();
        modem::TermiosLink again(sim.link(), modem::COMPortSettings {}, 512, 1000);
        again.open({});
        again.close();
    }

    void refusedPinIsNotTriedAgain()
    {
        SimProcess sim("mirocat3");
        QVERIFY2(sim.start({ "--pin", "4321" }), sim.error().c_str());
        HomeFixture home;
        // Config.ini holds 1111 while the SIM expects 4321, so every try with the saved PIN is
        // refused.
        home.writeConfig("[SMSOptions]\nCOMPort=COM7\nPIN=1111\n");
        TForm1::Environment env = home.environment();
        env.portsFolder = QString::fromStdString(sim.dir() + "/ports");
        TForm1 form(env);
        form.testModemClick();
        form.testModemClick();
        // Both clicks must report the refusal, while the second one spends no try on the SIM.
        QCOMPARE(quorvel::Dialogs::requests().size(), 2);
        for (const quorvel::Dialogs::Request &r : quorvel::Dialogs::requests())
            QCOMPARE(r.text, QStringLiteral("Le code PIN a été refusé par la carte SIM."));
        // One wrong try spent on the SIM, not two.
        QCOMPARE(sim.control(R"({"cmd":"status"})")["pin_tries_left"].toNumber(), 2.0);
        // Another PIN is tried.
        child<QLineEdit>(&form, "EditPin")->setText(QStringLiteral("4321"));
        // Once the PIN field holds a different value, that value is sent and unlocks the SIM.
        form.testModemClick();
        QCOMPARE(quorvel::Dialogs::lastRequest().text, QStringLiteral("Modem testé avec succès"));
        QVERIFY(!sim.control(R"({"cmd":"status"})")["pin_locked"].toBool());
    }

    // A modem plugged in after the install: the drop-down gives it a COM name by its stable
    // udev name, which still reaches it when it comes back under another ttyUSB.
    void newModemIsNamedByItsStableNameAndTested()
    {
        SimProcess sim("mirocat4");
        QVERIFY2(sim.start(), sim.error().c_str());
        HomeFixture home;
        home.writeConfig("[SMSOptions]\nCOMPort=\n");
        home.writeClientIni("[General]\nLangID=1033\n"); // French, the dialog's own texts
        // canonicalFilePath resolves the simulator's link to the pseudo-terminal itself, so
        // ttyUSB3 points at the device and not at another link.
        const QString pty = QFileInfo(QString::fromStdString(sim.link())).canonicalFilePath();
        const QString dev = home.devFolder();
        QDir(dev).mkpath(QStringLiteral("serial/by-id"));
        const QString stable = dev + QStringLiteral("/serial/by-id/usb-Sim_GSM_Modem-if00");
        QVERIFY(QFile::link(pty, dev + QStringLiteral("/ttyUSB3")));
        // From dev/serial/by-id, "../../ttyUSB3" lands on dev/ttyUSB3, as a udev by-id link does.
        QVERIFY(QFile::link(QStringLiteral("../../ttyUSB3"), stable));
        // A modem that is unplugged keeps its name.
        QVERIFY(QFile::link(
            QStringLiteral("/nonexistent/ttyUSB0"), home.portsFolder() + QStringLiteral("/COM1")));

        TForm1 form(home.environment());
        form.show();
        auto *combo = child<QComboBox>(&form, "ComboBoxModems");
        // Opening the popup makes the drop-down scan again; hiding it at once leaves the list as
        // scanned.
        combo->showPopup();
        combo->hidePopup();
        // COM1 is taken by the dangling link and is not listed, so the one entry is the new device
        // under COM2.
        QCOMPARE(combo->count(), 1);
        QCOMPARE(combo->itemText(0), QStringLiteral("COM2"));
        // COM2 links to the stable by-id path, not to ttyUSB3, which is why it still reaches the
        // modem after the replug below.
        QCOMPARE(QFile::symLinkTarget(home.portsFolder() + QStringLiteral("/COM2")), stable);
        QCOMPARE(QFile::symLinkTarget(home.portsFolder() + QStringLiteral("/COM1")),
            QStringLiteral("/nonexistent/ttyUSB0"));
        combo->setCurrentIndex(0);
        // Picking the entry writes COM2 into the options that the test click then uses.
        QCOMPARE(form.IniOptions().COMPort, std::string("COM2"));
        form.testModemClick();
        QCOMPARE(quorvel::Dialogs::lastRequest().text, QStringLiteral("Modem testé avec succès"));

        // Replugged as ttyUSB4: no second name, and COM2 still opens it.
        QVERIFY(QFile::remove(dev + QStringLiteral("/ttyUSB3")));
        QVERIFY(QFile::remove(stable));
        QVERIFY(QFile::link(pty, dev + QStringLiteral("/ttyUSB4")));
        QVERIFY(QFile::link(QStringLiteral("../../ttyUSB4"), stable));
        combo->showPopup();
        combo->hidePopup();
        // The rescan finds the stable name already owned by COM2, so no COM3 is added.
        QCOMPARE(combo->count(), 1);
        form.testModemClick();
        QCOMPARE(quorvel::Dialogs::requests().size(), 2);
        QCOMPARE(quorvel::Dialogs::lastRequest().text, QStringLiteral("Modem testé avec succès"));
    }

    void testingTwiceOpensAndClosesEachTime()
    {
        SimProcess sim("mirocat2");
        QVERIFY2(sim.start(), sim.error().c_str());
        HomeFixture home;
        home.writeConfig("[SMSOptions]\nCOMPort=COM7\n");
        TForm1::Environment env = home.environment();
        env.portsFolder = QString::fromStdString(sim.dir() + "/ports");
        TForm1 form(env);
        // The second click can succeed only if the first one closed the port again.
        form.testModemClick();
        form.testModemClick();
        QCOMPARE(quorvel::Dialogs::requests().size(), 2);
        for (const quorvel::Dialogs::Request &r : quorvel::Dialogs::requests())
            QCOMPARE(r.text, QStringLiteral("Modem testé avec succès"));
        // Nothing was sent.
        QVERIFY(sim.record().empty());
    }
};

// Settings folder and bus address are set before the QApplication exists, then message boxes are
// switched to test answers before any test runs.
int main(int argc, char **argv)
{
    prepareConfiguratorTest();
    QApplication app(argc, argv);
    quorvel::Dialogs::setTestMode(true);
    TForm1ModemTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "TForm1ModemTest.moc"
