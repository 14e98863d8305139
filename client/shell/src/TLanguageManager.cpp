#include "client_common/TLanguageManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quorvel {

namespace {
const char *const kCodes[] = { "fr", "en", "es", "de", "it", "pt" };
} // namespace

TLanguageManager::TLanguageManager() = default;

TLanguageManager::~TLanguageManager()
{
    removeTranslators();
}

QString TLanguageManager::languageCode(int langId)
{
    if (langId < 1033 || langId > 1038)
        return {};
    return QString::fromLatin1(kCodes[langId - 1033]);
}

int TLanguageManager::languageIdOfCode(const QString &code)
{
    const QString lang = code.left(2).toLower();
    for (int i = 0; i < 6; ++i)
        if (lang == QLatin1String(kCodes[i]))
            return 1033 + i;
    return 0;
}

int TLanguageManager::registerFolder(const QString &folder)
{
    int count = 0;
    const QDir dir(folder);
    const QStringList names = dir.entryList({ QStringLiteral("*.qm") }, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        const QString path = dir.filePath(name);
        QTranslator probe;
        if (!probe.load(path))
            continue;
        const int id = languageIdOfCode(probe.language());
        // French is the windows' own text; a French file would only repeat it.
        if (id == 0 || id == DefaultLanguage)
            continue;
        registerFile(id, path);
        ++count;
    }
    return count;
}

void TLanguageManager::registerFile(int langId, const QString &qmPath)
{
    QStringList &files = m_files[langId];
    if (!files.contains(qmPath))
        files << qmPath;
}

bool TLanguageManager::hasLanguage(int langId) const
{
    return langId == DefaultLanguage || m_files.contains(langId);
}

int TLanguageManager::setActiveLanguage(int langId)
{
    const int target = m_files.contains(langId) ? langId : DefaultLanguage;
    removeTranslators();
    for (const QString &path : m_files.value(target)) {
        auto t = std::make_unique<QTranslator>();
        if (t->load(path)) {
            QCoreApplication::installTranslator(t.get());
            m_installed.push_back(std::move(t));
        }
    }
    installQtTranslations(target);
    m_active = target;
    // The application posts LanguageChange to its windows; deliver it now, so that every
    // window is retranslated when this returns and later layout sees the new texts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    return m_active;
}

void TLanguageManager::removeTranslators()
{
    for (auto &t : m_installed)
        QCoreApplication::removeTranslator(t.get());
    m_installed.clear();
}

// Qt's own texts (the buttons of message boxes and file dialogs) in the same language.
void TLanguageManager::installQtTranslations(int langId)
{
    auto t = std::make_unique<QTranslator>();
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (t->load(
            QLocale(languageCode(langId)), QStringLiteral("qtbase"), QStringLiteral("_"), dir)) {
        QCoreApplication::installTranslator(t.get());
        m_installed.push_back(std::move(t));
    }
}

} // namespace quorvel
