/*
 * Builds the throwaway surroundings the configurator tests run in. prepareConfiguratorTest moves
 * per-user settings into a folder named after the process id and points the system bus at a path
 * with no socket behind it. HomeFixture lays out a temporary home and turns its folders into a
 * TForm1::Environment. A test creates the fixture, writes Config.ini or Quorvel.ini through it,
 * then asks it for a form. The QTemporaryDir member owns every file and folder made here, so they
 * go when the fixture goes.
 */
#include "ConfiguratorTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <stdexcept>

void prepareConfiguratorTest()
{
    // The process id in the folder name keeps test processes running side by side from sharing one
    // settings folder.
    const QString base = QStringLiteral(QUORVEL_TEST_TMP "/configurator-%1").arg(::getpid());
    QDir().mkpath(base + QStringLiteral("/config"));
    qputenv("XDG_CONFIG_HOME", (base + QStringLiteral("/config")).toLocal8Bit());
    // Nothing here may reach the machine's own systemd.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/quorvel-test-bus");
}

HomeFixture::HomeFixture()
    : m_dir(QStringLiteral(QUORVEL_TEST_TMP "/mirocat-XXXXXX"))
{
    // A home that could not be created stops the fixture at once, before any path built on it is
    // used.
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    QDir home(m_dir.path());
    home.mkpath(QStringLiteral("Mirocatig"));
    home.mkpath(QStringLiteral("ports"));
    home.mkpath(QStringLiteral("dev"));
    home.mkpath(QStringLiteral("sys"));
    // The target is relative, so Mirocatig/Config.ini resolves to the home's own Config.ini even
    // before writeConfig creates it; this holds only while programFolder sits one level below the
    // home.
    QFile::link(QStringLiteral("../Config.ini"), programFolder() + QStringLiteral("Config.ini"));
    const QDir stage(QStringLiteral(QUORVEL_STAGE_DIR "/Mirocatig"));
    // Only the .qm files of the staged install are copied, giving the dialog its translations and
    // nothing else.
    for (const QString &qm : stage.entryList({ QStringLiteral("*.qm") }, QDir::Files))
        QFile::copy(stage.filePath(qm), programFolder() + qm);
}

void HomeFixture::writeConfig(const QByteArray &text) const
{
    QFile f(configPath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write Config.ini");
    f.write(text);
}

QByteArray HomeFixture::config() const
{
    QFile f(configPath());
    // A missing or unreadable file reads as an empty array instead of throwing, unlike the writers
    // above.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void HomeFixture::writeClientIni(const QByteArray &text) const
{
    QFile f(clientIni());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write Quorvel.ini");
    f.write(text);
}

QByteArray HomeFixture::clientIniText() const
{
    QFile f(clientIni());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TForm1::Environment HomeFixture::environment() const
{
    TForm1::Environment env = TForm1::Environment::forProgramFolder(programFolder());
    env.portsFolder = portsFolder();
    env.devFolder = devFolder();
    // The tty lookup is pointed at the sys folder the constructor made, which stays empty unless a
    // test fills it.
    env.sysTtyFolder = m_dir.path() + QStringLiteral("/sys");
    // Service state is polled every 20 ms and given up after 5000 ms, so one wait makes at most
    // about 250 polls.
    env.servicePollMs = 20;
    env.serviceWaitLimitMs = 5000;
    return env;
}

std::unique_ptr<TForm1> HomeFixture::makeForm() const
{
    return std::make_unique<TForm1>(environment());
}
