/*
 * Test helpers for the shell. ProgramFolderFixture owns a temporary folder acting as the program
 * folder. Language files and the logo are copied into it from the stage folder, and a Quorvel.ini
 * is written there and read back. ProbeForm appends an entry for each lifecycle call to one static
 * log, as "call:objectName", and entries() filters that log by call. createProbe builds a
 * ProbeForm of a given window kind.
 */
#include "ShellTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextStream>

using namespace quorvel;

ProgramFolderFixture::ProgramFolderFixture()
{
    // A temporary folder that couldn't be made fails the current test.
    QVERIFY(m_dir.isValid());
}

QString ProgramFolderFixture::path() const
{
    // A trailing slash, the form ProgramFolder::resolve gives for a folder.
    return m_dir.path() + QLatin1Char('/');
}

QString ProgramFolderFixture::iniPath() const
{
    return m_dir.filePath(QStringLiteral("Quorvel.ini"));
}

void ProgramFolderFixture::addLanguageFiles(const QStringList &codes)
{
    for (const QString &code : codes) {
        const QString name = QStringLiteral("quorvel_%1.qm").arg(code);
        // QFile::copy won't overwrite, so adding a code twice fails; the message names the file.
        QVERIFY2(QFile::copy(QStringLiteral(QUORVEL_STAGE_DIR "/") + name, m_dir.filePath(name)),
            qPrintable(name));
    }
}

void ProgramFolderFixture::addLogo()
{
    QVERIFY(QFile::copy(QStringLiteral(QUORVEL_STAGE_DIR "/quorvel.png"),
        m_dir.filePath(QStringLiteral("quorvel.png"))));
}

void ProgramFolderFixture::writeIni(const db::ConnectionParams &params, int langId)
{
    QFile f(iniPath());
    // Truncate replaces any earlier settings.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QTextStream out(&f);
    out << "[dbquorvel]\n";
    out << "Socket=" << QString::fromStdString(params.socket) << "\n";
    out << "Database=" << QString::fromStdString(params.database) << "\n";
    out << "User=" << QString::fromStdString(params.user) << "\n";
    out << "Password=" << QString::fromStdString(params.password) << "\n";
    // A langId of 0 writes no [General] section, as a file without a stored language.
    if (langId)
        out << "\n[General]\nLangID=" << langId << "\n";
}

QString ProgramFolderFixture::readIni() const
{
    QFile f(iniPath());
    // A missing file reads as an empty string.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QStringList &ProbeForm::log()
{
    // One log shared by every ProbeForm, kept across tests.
    static QStringList l;
    return l;
}

QStringList ProbeForm::entries(const QString &prefix)
{
    QStringList out;
    for (const QString &e : log())
        if (e.startsWith(prefix + QLatin1Char(':')))
            out << e.mid(prefix.size() + 1);
    return out;
}

void ProbeForm::FormCreate()
{
    // The base runs first, so its own work is done before the entry is logged.
    TFPendingWindow::FormCreate();
    log() << QStringLiteral("create:") + objectName();
}

void ProbeForm::FormActivate()
{
    TFPendingWindow::FormActivate();
    log() << QStringLiteral("activate:") + objectName();
}

void ProbeForm::RempliCombo()
{
    log() << QStringLiteral("RempliCombo:") + objectName();
}

void ProbeForm::InitialiserListe(QObject *sender)
{
    // Logged as "name/sender"; a null sender leaves just "name/".
    log() << QStringLiteral("InitialiserListe:") + objectName() + QLatin1Char('/')
            + (sender ? sender->objectName() : QString());
}

IForm *createProbe(WindowKind kind)
{
    return IForm::create<ProbeForm>(kind);
}
