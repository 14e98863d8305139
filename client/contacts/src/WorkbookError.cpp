/*
 * Factory functions that build each import failure as a WorkbookError carrying a translated
 * message naming the file. WorkbookReader, XlsReader and WorkbookSheet throw these, and the import
 * form shows the text through e.message().
 */
#include "workbook/WorkbookError.h"

#include <QCoreApplication>
#include <QDir>

namespace quorvel {

namespace {

// The path is shown with the platform's own separators, so a path with forward slashes shows
// backslashes on Windows.
QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

WorkbookError WorkbookError::cannotOpen(const QString &path)
{
    return WorkbookError(
        QCoreApplication::translate("quorvel::WorkbookError", "Impossible d'ouvrir le fichier %1")
            .arg(shown(path)));
}

WorkbookError WorkbookError::notAWorkbook(const QString &path)
{
    return WorkbookError(QCoreApplication::translate(
        "quorvel::WorkbookError", "Le fichier %1 n'est pas un classeur lisible")
                             .arg(shown(path)));
}

WorkbookError WorkbookError::damaged(const QString &path)
{
    return WorkbookError(QCoreApplication::translate(
        "quorvel::WorkbookError", "Le classeur %1 est endommagé ou incomplet")
                             .arg(shown(path)));
}

// The limit is passed as the second placeholder; WorkbookSheet and XlsReader pass MaxColumns.
WorkbookError WorkbookError::tooManyColumns(const QString &path, int limit)
{
    return WorkbookError(QCoreApplication::translate(
        "quorvel::WorkbookError", "La feuille du classeur %1 a plus de %2 colonnes")
                             .arg(shown(path))
                             .arg(limit));
}

WorkbookError WorkbookError::tooLarge(const QString &path)
{
    return WorkbookError(QCoreApplication::translate(
        "quorvel::WorkbookError", "Le classeur %1 est trop volumineux pour être importé")
                             .arg(shown(path)));
}

WorkbookError WorkbookError::unsupportedFormat(const QString &path)
{
    return WorkbookError(QCoreApplication::translate("quorvel::WorkbookError",
        "Format de fichier non pris en charge (xlsx, xls ou csv attendu) : %1")
                             .arg(shown(path)));
}

} // namespace quorvel
