#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QTranslator;

namespace quorvel {

// The language manager: knows the translation files found in the program folder, each
// carrying one of the identifiers 1034 to 1038 by the language it declares, and makes one
// language active. French (1033) is the windows' own text and needs no file. Making a
// language active installs its translators, which sends every window a LanguageChange event
// so that it retranslates itself.
class TLanguageManager
{
public:
    static constexpr int DefaultLanguage = 1033;

    TLanguageManager();
    ~TLanguageManager();
    TLanguageManager(const TLanguageManager &) = delete;
    TLanguageManager &operator=(const TLanguageManager &) = delete;

    // Registers every "*.qm" file of the folder itself (not of its sub-folders) whose language
    // is one of the client's; returns how many were registered.
    int registerFolder(const QString &folder);
    void registerFile(int langId, const QString &qmPath);
    bool hasLanguage(int langId) const;
    QList<int> registeredLanguages() const { return m_files.keys(); }

    // Makes langId active; without a registered file for it the default language 1033 becomes
    // active instead. Returns the identifier now active.
    int setActiveLanguage(int langId);
    int activeLanguage() const { return m_active; }

    // "en" for 1034 and so on; empty for an unknown identifier.
    static QString languageCode(int langId);
    static int languageIdOfCode(const QString &code);

private:
    void removeTranslators();
    void installQtTranslations(int langId);

    QMap<int, QStringList> m_files;
    std::vector<std::unique_ptr<QTranslator>> m_installed;
    int m_active = DefaultLanguage;
};

} // namespace quorvel
