#include "client_common/LanguageSettings.h"
#include "client_common/TLanguageManager.h"

#include "KeyFileText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvel;

namespace {

void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The keys of a settings text, one "[section] key=value" line each, and any line that is not a
// key as "?line": what a reader of the file sees, without its blank lines and comments.
QByteArray keysOf(const QByteArray &text)
{
    const KeyFileText keys(text.toStdString());
    QByteArray out;
    for (const KeyFileText::Entry &e : keys.entries())
        out += QByteArray::fromStdString("[" + e.section + "] " + e.key + "=" + e.value + "\n");
    for (const std::string &line : keys.malformed())
        out += QByteArray::fromStdString("?" + line + "\n");
    return out;
}

// "Allemand" of the language menu, as the active language file gives it.
QString allemand()
{
    return QCoreApplication::translate("quorvel::TMainForm", "Allemand");
}

} // namespace

class LanguageSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void readLanguageID_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QByteArray>("after"); // the file afterwards; empty: unchanged
        QTest::newRow("no file") << false << QByteArray() << 1034 << QByteArray();
        QTest::newRow("no key") << true << QByteArray("[General]\nOther=1\n") << 1034
                                << QByteArray();
        QTest::newRow("french") << true << QByteArray("[General]\nLangID=1033\n") << 1033
                                << QByteArray();
        QTest::newRow("portuguese")
            << true << QByteArray("[General]\nLangID=1038\n") << 1038 << QByteArray();
        QTest::newRow("stored 2 stays 2")
            << true << QByteArray("[General]\nLangID=2\n") << 2 << QByteArray();
        QTest::newRow("1040 rewritten") << true << QByteArray("[General]\nLangID=1040\n") << 1034
                                        << QByteArray("[General]\nLangID=1034\n");
        QTest::newRow("1032 rewritten") << true << QByteArray("[General]\nLangID=1032\n") << 1034
                                        << QByteArray("[General]\nLangID=1034\n");
        QTest::newRow("not a number")
            << true << QByteArray("[General]\nLangID=abc\n") << 1034 << QByteArray();
        QTest::newRow("names in any case")
            << true << QByteArray("[general]\r\nlangid = 1036\r\n") << 1036 << QByteArray();
        QTest::newRow("other section only")
            << true << QByteArray("[dbquorvel]\nLangID=1036\n") << 1034 << QByteArray();
    }

    void readLanguageID()
    {
        QFETCH(bool, exists);
        QFETCH(QByteArray, content);
        QFETCH(int, expected);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString ini = LanguageSettings::settingsPath(dir.path());
        if (exists)
            writeFile(ini, content);
        QCOMPARE(LanguageSettings::ReadLanguageID(ini), expected);
        QCOMPARE(QFile::exists(ini), exists);
        if (exists)
            QCOMPARE(readFile(ini), after.isEmpty() ? content : after);
    }

    // Storing the language changes its own line only: the alias section (with its password)
    // and the comments stay as they were, and so do the file's permissions.
    void writeKeepsTheRest()
    {
        QTemporaryDir dir;
        const QString ini = LanguageSettings::settingsPath(dir.path());
        const QByteArray alias
            = "; the client's database\n[dbquorvel]\nHost=localhost\nPassword=a;b=c\n";
        writeFile(ini, alias);
        QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner);

        // A missing section follows what was there; only its key counts, not the blank lines.
        QVERIFY(LanguageSettings::WriteLanguageID(ini, 1036));
        const QByteArray added = readFile(ini);
        QVERIFY2(added.startsWith(alias), added.constData());
        QCOMPARE(keysOf(added.mid(alias.size())), QByteArray("[General] LangID=1036\n"));
        QVERIFY(LanguageSettings::WriteLanguageID(ini, 1033));
        QByteArray replaced = added;
        replaced.replace("LangID=1036", "LangID=1033");
        QCOMPARE(readFile(ini), replaced);
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
            | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFile::permissions(ini) & others, QFile::Permissions());
        QCOMPARE(LanguageSettings::ReadLanguageID(ini), 1033);

        // A key in the middle of its section is replaced where it stands.
        writeFile(ini, "[General]\nLangID=1035\nOther=x\n[dbquorvel]\nUser=root\n");
        QVERIFY(LanguageSettings::WriteLanguageID(ini, 1037));
        QCOMPARE(
            readFile(ini), QByteArray("[General]\nLangID=1037\nOther=x\n[dbquorvel]\nUser=root\n"));
        // A section without the key gets it at its end, before the next section.
        writeFile(ini, "[General]\nOther=x\n\n[dbquorvel]\nUser=root\n");
        QVERIFY(LanguageSettings::WriteLanguageID(ini, 1034));
        QCOMPARE(readFile(ini),
            QByteArray("[General]\nOther=x\nLangID=1034\n\n[dbquorvel]\nUser=root\n"));
    }

    void writeCreatesTheFile()
    {
        QTemporaryDir dir;
        const QString ini = LanguageSettings::settingsPath(dir.path());
        QVERIFY(LanguageSettings::WriteLanguageID(ini, 1035));
        QCOMPARE(keysOf(readFile(ini)), QByteArray("[General] LangID=1035\n"));
        QVERIFY(!LanguageSettings::WriteLanguageID(
            dir.filePath(QStringLiteral("missing/Quorvel.ini")), 1035));
    }

    // The language files of the build carry the languages 1034 to 1038 by what they declare.
    void managerFindsTheBuiltFiles()
    {
        TLanguageManager m;
        QCOMPARE(m.registerFolder(QStringLiteral(QUORVEL_STAGE_DIR)), 5);
        QCOMPARE(m.registeredLanguages(), (QList<int> { 1034, 1035, 1036, 1037, 1038 }));
        QCOMPARE(m.setActiveLanguage(1037), 1037);
        QCOMPARE(allemand(), QStringLiteral("Tedesco"));
        QCOMPARE(m.setActiveLanguage(1033), 1033);
        QCOMPARE(allemand(), QStringLiteral("Allemand"));
    }

    // Without a file for a language the default language becomes active; sub-folders and
    // files that are not translations are not looked at.
    void managerFallsBackToFrench()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        QVERIFY(QFile::copy(QStringLiteral(QUORVEL_STAGE_DIR "/quorvel_de.qm"),
            dir.filePath(QStringLiteral("sub/quorvel_de.qm"))));
        QVERIFY(QFile::copy(QStringLiteral(QUORVEL_STAGE_DIR "/quorvel_en.qm"),
            dir.filePath(QStringLiteral("quorvel_en.qm"))));
        writeFile(dir.filePath(QStringLiteral("broken.qm")), "not a translation");
        TLanguageManager m;
        QCOMPARE(m.registerFolder(dir.path()), 1);
        QCOMPARE(m.setActiveLanguage(1036), 1033);
        QCOMPARE(allemand(), QStringLiteral("Allemand"));
        QCOMPARE(m.setActiveLanguage(1034), 1034);
        QCOMPARE(allemand(), QStringLiteral("German"));
        QCOMPARE(m.setActiveLanguage(2), 1033);
        QCOMPARE(m.activeLanguage(), 1033);
    }
};

QTEST_GUILESS_MAIN(LanguageSettingsTest)
#include "LanguageSettingsTest.moc"
