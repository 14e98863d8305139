#pragma once

#include "configurator/TForm1.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A home folder laid out as installed: Mirocatig/ with the configurator's translations and a
// Config.ini link to the home's own, the client's Quorvel.ini beside it, a ports folder; the
// serial devices the dialog sees are those of an empty stand-in /dev, never the machine's.
class HomeFixture
{
public:
    HomeFixture();

    QString home() const { return m_dir.path(); }
    QString programFolder() const { return m_dir.path() + QStringLiteral("/Mirocatig/"); }
    QString configPath() const { return m_dir.path() + QStringLiteral("/Config.ini"); }
    QString clientIni() const { return m_dir.path() + QStringLiteral("/Quorvel.ini"); }
    QString portsFolder() const { return m_dir.path() + QStringLiteral("/ports"); }
    QString devFolder() const { return m_dir.path() + QStringLiteral("/dev"); }

    void writeConfig(const QByteArray &text) const;
    QByteArray config() const;
    void writeClientIni(const QByteArray &text) const;
    QByteArray clientIniText() const;

    // Fast waits for the service procedures.
    TForm1::Environment environment() const;

    // The dialog as the program makes it (created, not yet shown).
    std::unique_ptr<TForm1> makeForm() const;

private:
    QTemporaryDir m_dir;
};

// main() of a configurator test: user settings in a folder of the test's own, no real
// service manager unless the test brings its stand-in, message boxes answered by the test.
#define MIROCAT_TEST_MAIN(TestClass)                                                               \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        prepareConfiguratorTest();                                                                 \
        QApplication app(argc, argv);                                                              \
        quorvel::Dialogs::setTestMode(true);                                                       \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

void prepareConfiguratorTest();
