#pragma once

#include <QString>

namespace quorvel {

// The interface language stored in the client's settings file: "Quorvel.ini" in the program
// folder, section "General", key "LangID". The configurator reads the same key.
class LanguageSettings
{
public:
    static QString settingsPath(const QString &programFolder);

    // The stored identifier: a missing key or file gives 1034; a stored 2 stays 2; any other
    // value outside 1033 to 1038 gives 1034, which is written back.
    static int ReadLanguageID(const QString &iniPath);
    // Stores the identifier as LangID; false when the file cannot be written.
    static bool WriteLanguageID(const QString &iniPath, int langId);
};

} // namespace quorvel
