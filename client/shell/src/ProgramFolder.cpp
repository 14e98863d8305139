/*
 * Finds the program folder from QUORVEL_HOME, from argv[0] or by a PATH search, and always returns
 * an absolute, cleaned path ending in one slash.
 */
#include "client_shell/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace quorvel {

namespace {

QString withSeparator(QString folder)
{
    folder = QDir::cleanPath(folder);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

QString ProgramFolder::resolve(const QString &argv0)
{
    const QString home = qEnvironmentVariable("QUORVEL_HOME");
    if (!home.isEmpty())
        return withSeparator(QFileInfo(home).absoluteFilePath());
    // A relative argv[0] such as "bin/quorvel" is resolved against the current directory, so this
    // must run before anything changes that directory.
    if (argv0.contains(QLatin1Char('/')))
        return withSeparator(QFileInfo(argv0).absolutePath());
    if (!argv0.isEmpty()) {
        const QStringList path
            = qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
        for (const QString &dir : path) {
            const QFileInfo candidate(QDir(dir).filePath(argv0));
            if (candidate.isFile() && candidate.isExecutable())
                return withSeparator(candidate.absolutePath());
        }
    }
    // Needs the QCoreApplication to exist already; this is the fallback for an empty argv[0] or
    // for a name not found in PATH.
    return withSeparator(QCoreApplication::applicationDirPath());
}

} // namespace quorvel
