#pragma once

#include <QString>

namespace quorvel {

// Quorvel.ini for the Qt side, over the shared INI layer: section and key names
// match without regard to case, and a write changes only its own line (or adds it), so the
// rest of the file (other sections, comments, a password) stays as the user wrote it.
class IniSettingsFile
{
public:
    explicit IniSettingsFile(QString path);

    const QString &path() const { return m_path; }

    // The key's text, or def when the file, the section or the key is missing.
    QString readString(const QString &section, const QString &key, const QString &def = {}) const;
    // The key as a decimal integer; def when missing or not a number.
    int readInteger(const QString &section, const QString &key, int def) const;
    // Writes key=value, creating the file, the section or the key as needed; false when the
    // file cannot be written.
    bool writeString(const QString &section, const QString &key, const QString &value);

private:
    QString m_path;
};

} // namespace quorvel
