/*
 * Maps language ids to translation files and installs the matching translators. InitLangage reads
 * the id from the client file. registerFolder records which .qm files in a folder serve which id.
 * setActiveLanguage swaps the installed translators for that id plus Qt's own, then delivers the
 * language-change events at once. The ids run from DefaultLanguage upward in the order of kCodes,
 * DefaultLanguage being French, for which no translator file is kept.
 */
#include "configurator/ConfiguratorLanguage.h"

#include "gateway_settings/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <exception>

namespace {

const char *const kCodes[] = { "fr", "en", "es", "de", "it", "pt" };
constexpr int ClientFrench = 1033;
constexpr int ClientEnglish = 1034;
constexpr int ClientLast = 1038;

// Only the first two letters count, case aside: "fr_FR" and "FR" both give DefaultLanguage. An
// unknown code gives 0, which registerFolder takes as no match.
int idOfCode(const QString &code)
{
    const QString lang = code.left(2).toLower();
    for (int i = 0; i < 6; ++i)
        if (lang == QLatin1String(kCodes[i]))
            return ConfiguratorLanguage::DefaultLanguage + i;
    return 0;
}

} // namespace

ConfiguratorLanguage::ConfiguratorLanguage() = default;

ConfiguratorLanguage::~ConfiguratorLanguage()
{
    // The translators are uninstalled before m_installed destroys them.
    removeTranslators();
}

int ConfiguratorLanguage::InitLangage(const QString &clientIniPath)
{
    int id = ClientEnglish;
    try {
        gateway_settings::IniFile ini(clientIniPath.toStdString());
        // A value of 2, the default of this first read, leads to a second read whose default is
        // ClientEnglish, so a missing key gives ClientEnglish. An id outside
        // ClientFrench..ClientLast is replaced by ClientEnglish and written back to the file.
        id = ini.readInteger("General", "LangID", 2);
        if (id == 2) {
            id = ini.readInteger("General", "LangID", ClientEnglish);
        } else if (id < ClientFrench || id > ClientLast) {
            id = ClientEnglish;
            ini.writeString("General", "LangID", "1034");
            ini.flush();
        }
    } catch (const std::exception &) {
        // An unreadable or read-only client file: the language is still chosen.
    }
    // Shifted by Offset into the ids that setActiveLanguage takes.
    return id + Offset;
}

QString ConfiguratorLanguage::languageCode(int langId)
{
    if (langId < DefaultLanguage || langId > DefaultLanguage + 5)
        return {};
    return QString::fromLatin1(kCodes[langId - DefaultLanguage]);
}

int ConfiguratorLanguage::registerFolder(const QString &folder)
{
    int count = 0;
    const QDir dir(folder);
    // The language is read from each loaded file, not from its name. Unreadable files, unknown
    // languages and French are skipped, and count gives the files kept.
    for (const QString &name : dir.entryList({ QStringLiteral("*.qm") }, QDir::Files, QDir::Name)) {
        QTranslator probe;
        if (!probe.load(dir.filePath(name)))
            continue;
        const int id = idOfCode(probe.language());
        if (id == 0 || id == DefaultLanguage)
            continue;
        m_files.insert(id, dir.filePath(name));
        ++count;
    }
    return count;
}

bool ConfiguratorLanguage::hasLanguage(int langId) const
{
    return langId == DefaultLanguage || m_files.contains(langId);
}

int ConfiguratorLanguage::setActiveLanguage(int langId)
{
    // An id with no registered file falls back to DefaultLanguage, so the returned id may differ
    // from the one asked for.
    const int target = m_files.contains(langId) ? langId : DefaultLanguage;
    removeTranslators();
    if (target != DefaultLanguage) {
        auto own = std::make_unique<QTranslator>();
        if (own->load(m_files.value(target))) {
            QCoreApplication::installTranslator(own.get());
            // m_installed owns the installed translators and keeps them alive until
            // removeTranslators uninstalls them.
            m_installed.push_back(std::move(own));
        }
    }
    // Qt's own texts (the buttons of message boxes) in the same language.
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QLocale(languageCode(target)), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        m_installed.push_back(std::move(qt));
    }
    m_active = target;
    // Installing a translator posts LanguageChange events; delivering them here lets widgets
    // retranslate before the call returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    return m_active;
}

void ConfiguratorLanguage::removeTranslators()
{
    for (auto &t : m_installed)
        QCoreApplication::removeTranslator(t.get());
    m_installed.clear();
}
