// mirocat: the gateway's configuration dialog.
#include "configurator/TForm1.h"
#include "dialogs/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The folder the program was started from, a symbolic link to it not followed: in a home
// folder of links to built programs, Mirocatig/ of that home is the program folder.
QString programFolder(const QString &argv0)
{
    if (argv0.contains(QLatin1Char('/')))
        return QFileInfo(argv0).absolutePath();
    return QCoreApplication::applicationDirPath();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mirocat"));
    quorvel::Dialogs::setApplicationCaption(QStringLiteral("Mirocat"));
    TForm1 form(TForm1::Environment::forProgramFolder(
        programFolder(argc > 0 ? QString::fromLocal8Bit(argv[0]) : QString())));
    form.show();
    return app.exec();
}
