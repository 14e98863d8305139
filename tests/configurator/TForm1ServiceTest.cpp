// The service page against the stand-in systemd manager on a private bus: the state shown,
// "Démarrer" and "Arrêter", and "Démarrage automatique" through the unit's file.
#include "ConfiguratorTestSupport.h"
#include "StandInBus.h"
#include "dialogs/Dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

const char *const kUnit = "QuorvelGW.service";

template <typename T> T *child(QWidget *form, const char *name)
{
    T *w = form->findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

QString stateLabel(QWidget *form)
{
    return child<QLabel>(form, "lblservicestate")->text();
}

bool enabled(QWidget *form, const char *name)
{
    return child<QPushButton>(form, name)->isEnabled();
}

} // namespace

class TForm1ServiceTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_bus = std::make_unique<StandInBus>(); }
    void cleanupTestCase() { m_bus.reset(); }
    void init()
    {
        quorvel::Dialogs::reset();
        m_home = std::make_unique<HomeFixture>();
        // AutoStart=0 is the default here; the unit-file tests write their own Config.ini over it.
        m_home->writeConfig("[SERVICE]\nAutoStart=0\n[SMSOptions]\nCOMPort=COM7\n");
    }

    void stateShownWhenTheDialogOpens_data()
    {
        QTest::addColumn<QString>("loadState");
        QTest::addColumn<QString>("states");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("startEnabled");
        QTest::addColumn<bool>("stopEnabled");
        QTest::newRow("stopped") << "loaded"
                                 << "inactive" << QStringLiteral("Arrêté") << true << false;
        QTest::newRow("failed") << "loaded"
                                << "failed" << QStringLiteral("Arrêté") << true << false;
        QTest::newRow("running") << "loaded"
                                 << "active" << QStringLiteral("En cours d'exécution") << false
                                 << true;
        QTest::newRow("start pending, then running")
            << "loaded"
            << "activating,activating,active" << QStringLiteral("En cours d'exécution") << false
            << true;
        QTest::newRow("not installed") << "not-found"
                                       << "inactive" << QStringLiteral("Inconnu") << true << true;
        QTest::newRow("in maintenance")
            << "loaded"
            << "maintenance" << QStringLiteral("Inconnu") << true << true;
    }

    void stateShownWhenTheDialogOpens()
    {
        QFETCH(QString, loadState);
        QFETCH(QString, states);
        QFETCH(QString, label);
        QFETCH(bool, startEnabled);
        QFETCH(bool, stopEnabled);
        m_bus->setUnit(kUnit, loadState.toStdString(), states.toStdString());
        auto form = m_home->makeForm();
        QCOMPARE(stateLabel(form.get()), label);
        QCOMPARE(enabled(form.get(), "Start"), startEnabled);
        QCOMPARE(enabled(form.get(), "Stop"), stopEnabled);
        QVERIFY(quorvel::Dialogs::requests().isEmpty());
        // Opening only reads the state: zero start calls and zero stop calls.
        QCOMPARE(m_bus->calls(kUnit), std::make_pair(0u, 0u));
    }

    void startAndStop()
    {
        // The two last sequences are the states the unit passes through after a start and after a
        // stop.
        m_bus->setUnit(kUnit, "loaded", "inactive", "activating,active", "deactivating,inactive");
        auto form = m_home->makeForm();
        QTest::mouseClick(child<QPushButton>(form.get(), "Start"), Qt::LeftButton);
        QCOMPARE(stateLabel(form.get()), QStringLiteral("En cours d'exécution"));
        QVERIFY(!enabled(form.get(), "Start"));
        QVERIFY(enabled(form.get(), "Stop"));
        QTest::mouseClick(child<QPushButton>(form.get(), "Stop"), Qt::LeftButton);
        QCOMPARE(stateLabel(form.get()), QStringLiteral("Arrêté"));
        QVERIFY(enabled(form.get(), "Start"));
        QVERIFY(!enabled(form.get(), "Stop"));
        QCOMPARE(m_bus->calls(kUnit), std::make_pair(1u, 1u));
        QVERIFY(quorvel::Dialogs::requests().isEmpty());
    }

    void startThatFallsBackShowsStopped()
    {
        // The gateway fails at start and systemd marks it failed.
        m_bus->setUnit(kUnit, "loaded", "inactive", "activating,activating,failed");
        auto form = m_home->makeForm();
        form->StartClick();
        QCOMPARE(stateLabel(form.get()), QStringLiteral("Arrêté"));
        QVERIFY(enabled(form.get(), "Start"));
        QVERIFY(!enabled(form.get(), "Stop"));
        QCOMPARE(m_bus->calls(kUnit), std::make_pair(1u, 0u));
    }

    // The tick follows the unit file, not the saved setting: enabled ticks even with 0, disabled
    // stays unticked even with 1, and static counts as unticked.
    void autoStartTickShowsTheUnitFile_data()
    {
        QTest::addColumn<QString>("fileState");
        QTest::addColumn<QByteArray>("autoStartSetting");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("enabled, setting 0") << "enabled" << QByteArray("0") << true;
        QTest::newRow("disabled, setting 1") << "disabled" << QByteArray("1") << false;
        QTest::newRow("static") << "static" << QByteArray("1") << false;
    }

    void autoStartTickShowsTheUnitFile()
    {
        QFETCH(QString, fileState);
        QFETCH(QByteArray, autoStartSetting);
        QFETCH(bool, ticked);
        m_bus->setUnit(kUnit, "loaded", "inactive");
        m_bus->setUnitFile(kUnit, fileState.toStdString());
        m_home->writeConfig("[SERVICE]\nAutoStart=" + autoStartSetting + "\n");
        auto form = m_home->makeForm();
        QCOMPARE(child<QCheckBox>(form.get(), "CheckBox1")->isChecked(), ticked);
        // The setting in the options is rewritten to match the tick, so a saved "1" becomes "0"
        // when the file is disabled.
        QCOMPARE(form->IniOptions().AutoStart, std::string(ticked ? "1" : "0"));
        // Opening the dialog changes nothing on the system.
        const StandInBus::FileCalls calls = m_bus->fileCalls(kUnit);
        QCOMPARE(calls.enables + calls.disables, 0u);
    }

    void autoStartClickEnablesAndDisablesTheUnit()
    {
        m_bus->setUnit(kUnit, "loaded", "active");
        m_bus->setUnitFile(kUnit, "enabled");
        auto form = m_home->makeForm();
        auto *box = child<QCheckBox>(form.get(), "CheckBox1");
        QVERIFY(box->isChecked());
        // Unticking disables the unit file at once, before "Applicate"; the click on "Applicate"
        // then only writes AutoStart=0 into Config.ini.
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(!box->isChecked());
        QCOMPARE(form->IniOptions().AutoStart, std::string("0"));
        StandInBus::FileCalls calls = m_bus->fileCalls(kUnit);
        QCOMPARE(calls.disables, 1u);
        QCOMPARE(calls.enables, 0u);
        QTest::mouseClick(child<QPushButton>(form.get(), "Applicate"), Qt::LeftButton);
        QVERIFY(m_home->config().contains("AutoStart=0\n"));

        // A new dialog sees the unit's new state.
        auto second = m_home->makeForm();
        QVERIFY(!child<QCheckBox>(second.get(), "CheckBox1")->isChecked());
        QTest::mouseClick(child<QCheckBox>(second.get(), "CheckBox1"), Qt::LeftButton);
        QVERIFY(child<QCheckBox>(second.get(), "CheckBox1")->isChecked());
        QCOMPARE(second->IniOptions().AutoStart, std::string("1"));
        calls = m_bus->fileCalls(kUnit);
        QCOMPARE(calls.enables, 1u);
        // Two unit-file changes have been made so far, with at least one reload counted for each.
        QVERIFY(calls.reloads >= 2u);
        // The service itself was neither started nor stopped.
        QCOMPARE(m_bus->calls(kUnit), std::make_pair(0u, 0u));
        QCOMPARE(stateLabel(second.get()), QStringLiteral("En cours d'exécution"));
        QVERIFY(quorvel::Dialogs::requests().isEmpty());
    }

    void autoStartRefusedKeepsTheTick_data()
    {
        QTest::addColumn<QString>("loadState");
        QTest::addColumn<bool>("refuse");
        QTest::newRow("access refused") << "loaded" << true;
        QTest::newRow("unit not installed") << "not-found" << false;
    }

    void autoStartRefusedKeepsTheTick()
    {
        QFETCH(QString, loadState);
        QFETCH(bool, refuse);
        m_bus->setUnit(kUnit, loadState.toStdString(), "inactive");
        m_bus->setUnitFile(kUnit, "disabled", refuse);
        m_home->writeConfig("[SERVICE]\nAutoStart=0\n");
        auto form = m_home->makeForm();
        auto *box = child<QCheckBox>(form.get(), "CheckBox1");
        QVERIFY(!box->isChecked());
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(!box->isChecked());
        QCOMPARE(form->IniOptions().AutoStart, std::string("0"));
        QCOMPARE(quorvel::Dialogs::requests().size(), 1);
        QCOMPARE(quorvel::Dialogs::lastRequest().text,
            QStringLiteral("Le démarrage automatique du service SMS n'a pas pu être modifié."));
    }

private:
    std::unique_ptr<StandInBus> m_bus;
    std::unique_ptr<HomeFixture> m_home;
};

// Settings folder and bus address are set before the QApplication exists, then message boxes are
// switched to test answers before any test runs.
int main(int argc, char **argv)
{
    prepareConfiguratorTest();
    QApplication app(argc, argv);
    quorvel::Dialogs::setTestMode(true);
    TForm1ServiceTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "TForm1ServiceTest.moc"
