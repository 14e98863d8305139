#pragma once

#include <QMap>
#include <QString>

#include <memory>
#include <vector>

class QTranslator;

// The configurator's languages: it follows the language the client stored in its Quorvel.ini
// (the parent folder of the configurator's own), under identifiers of its own, the client's
// plus 100 (1133 French ... 1138 Portuguese). Its translation files (*.qm) lie in its program
// folder; French is the dialog's own text and needs none.
class ConfiguratorLanguage
{
public:
    static constexpr int Offset = 100;
    static constexpr int DefaultLanguage = 1133;

    ConfiguratorLanguage();
    ~ConfiguratorLanguage();
    ConfiguratorLanguage(const ConfiguratorLanguage &) = delete;
    ConfiguratorLanguage &operator=(const ConfiguratorLanguage &) = delete;

    // The identifier to use: LangID of [General] in the client's file, 2 as its default and
    // then 1034 (so a missing file or key gives 1034 and a stored 2 stays 2); outside 1033 to
    // 1038 it is 1034, written back. Plus 100.
    static int InitLangage(const QString &clientIniPath);

    // Registers every "*.qm" of the folder itself whose declared language is one of the six;
    // returns how many.
    int registerFolder(const QString &folder);
    bool hasLanguage(int langId) const;
    // Makes langId active, or French when no file carries it; returns the identifier active.
    int setActiveLanguage(int langId);
    int activeLanguage() const { return m_active; }

    // "en" for 1134 and so on; empty for another identifier.
    static QString languageCode(int langId);

private:
    void removeTranslators();

    QMap<int, QString> m_files;
    std::vector<std::unique_ptr<QTranslator>> m_installed;
    int m_active = DefaultLanguage;
};
