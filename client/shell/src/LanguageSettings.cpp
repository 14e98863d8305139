/*
 * Keeps the active language identifier under LangID in the General section of Quorvel.ini, in the
 * program folder.
 */
#include "client_common/LanguageSettings.h"

#include "IniSettingsFile.h"
#include "client_common/LanguageTable.h"

#include <QDir>

namespace quorvel {

namespace {
const QString kSection = QStringLiteral("General");
const QString kKey = QStringLiteral("LangID");
} // namespace

QString LanguageSettings::settingsPath(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("Quorvel.ini"));
}

int LanguageSettings::ReadLanguageID(const QString &iniPath)
{
    IniSettingsFile ini(iniPath);
    // 2 serves as a marker: a missing key or an unreadable file also returns it, and the next
    // branch then turns that into the English default without writing anything.
    int id = ini.readInteger(kSection, kKey, 2);
    if (id == 2) {
        // Read again with the real default, so that only a stored 2 stays 2.
        id = ini.readInteger(kSection, kKey, LanguageTable::English);
    } else if (!LanguageTable::isKnownLanguage(id)) {
        id = LanguageTable::English;
        // An unknown stored value is replaced in the file as well, so the next read finds the
        // English identifier.
        ini.writeString(kSection, kKey, QStringLiteral("1034"));
    }
    return id;
}

bool LanguageSettings::WriteLanguageID(const QString &iniPath, int langId)
{
    return IniSettingsFile(iniPath).writeString(kSection, kKey, QString::number(langId));
}

} // namespace quorvel
