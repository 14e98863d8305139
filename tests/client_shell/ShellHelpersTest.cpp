/*
 * Checks ParameterColor::fromString and ProgramFolder::resolve. fromString reads colour names in
 * any case and decimal or $-hex numbers, with red in the low byte and blue in the high byte.
 * Empty, unknown, negative or too-large inputs make it throw std::runtime_error. resolve gives the
 * folder of the path a program was started from, with a trailing slash and links not followed. It
 * searches PATH for a bare name, and QUORVEL_HOME overrides everything.
 */
#include "client_shell/ParameterColor.h"
#include "client_shell/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

using namespace quorvel;

class ShellHelpersTest : public QObject
{
    Q_OBJECT

private slots:
    void colors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("rgb");
        QTest::newRow("seed front") << QStringLiteral("clGreen") << QStringLiteral("#008000");
        QTest::newRow("seed back") << QStringLiteral("clWhite") << QStringLiteral("#ffffff");
        QTest::newRow("seed abandoned") << QStringLiteral("clRed") << QStringLiteral("#ff0000");
        QTest::newRow("any case") << QStringLiteral("CLNAVY") << QStringLiteral("#000080");
        QTest::newRow("extended") << QStringLiteral("clSkyBlue") << QStringLiteral("#a6caf0");
        // Numbers hold blue in the high byte.
        QTest::newRow("decimal red") << QStringLiteral("255") << QStringLiteral("#ff0000");
        // 16711680 is 0xFF0000: with blue in the high byte, that is pure blue.
        QTest::newRow("decimal blue") << QStringLiteral("16711680") << QStringLiteral("#0000ff");
        // $0080FF: the low byte FF is red, 80 green and 00 blue, so #ff8000.
        QTest::newRow("hex") << QStringLiteral("$0080FF") << QStringLiteral("#ff8000");
    }

    void colors()
    {
        QFETCH(QString, text);
        QFETCH(QString, rgb);
        QCOMPARE(ParameterColor::fromString(text).name(), rgb);
    }

    void badColors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty: a missing PARAMETERS row") << QString();
        QTest::newRow("unknown name") << QStringLiteral("clNothing");
        QTest::newRow("negative") << QStringLiteral("-5");
        // $1000000 is one past 0xFFFFFF, the largest colour.
        QTest::newRow("too big") << QStringLiteral("$1000000");
    }

    void badColors()
    {
        QFETCH(QString, text);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, ParameterColor::fromString(text));
    }

    // The program folder is where the program was started from, links not followed, unless
    // QUORVEL_HOME names one.
    void programFolder()
    {
        QTemporaryDir dir;
        QDir d(dir.path());
        QVERIFY(d.mkpath(QStringLiteral("real")));
        QVERIFY(d.mkpath(QStringLiteral("home")));
        const QString program = d.filePath(QStringLiteral("real/quorvel"));
        QFile f(program);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // The file is owner-executable so it looks like a program.
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(QFile::link(program, d.filePath(QStringLiteral("home/quorvel"))));

        qunsetenv("QUORVEL_HOME");
        // The link lives in home and points into real; the answer home shows the link isn't
        // followed.
        QCOMPARE(ProgramFolder::resolve(d.filePath(QStringLiteral("home/quorvel"))),
            d.filePath(QStringLiteral("home")) + '/');
        // The ".." is cleaned away, giving home again.
        QCOMPARE(ProgramFolder::resolve(d.filePath(QStringLiteral("real/../home/quorvel"))),
            d.filePath(QStringLiteral("home")) + '/');

        const QByteArray oldPath = qgetenv("PATH");
        // The missing folder comes first on PATH, so the search must pass over it to find home.
        qputenv("PATH",
            QFile::encodeName(d.filePath(QStringLiteral("nothing"))) + ':'
                + QFile::encodeName(d.filePath(QStringLiteral("home"))));
        QCOMPARE(ProgramFolder::resolve(QStringLiteral("quorvel")),
            d.filePath(QStringLiteral("home")) + '/');
        // PATH is restored so later code sees the original search path.
        qputenv("PATH", oldPath);

        // QUORVEL_HOME wins over the folder of the path given.
        qputenv("QUORVEL_HOME", QFile::encodeName(d.filePath(QStringLiteral("real"))));
        QCOMPARE(ProgramFolder::resolve(d.filePath(QStringLiteral("home/quorvel"))),
            d.filePath(QStringLiteral("real")) + '/');
        qunsetenv("QUORVEL_HOME");
    }
};

QTEST_GUILESS_MAIN(ShellHelpersTest)
#include "ShellHelpersTest.moc"
