/*
 * Reads and writes Quorvel.ini through a fresh gateway_settings::IniFile for each call. Every read
 * therefore sees the file as it is on disk, and no state is kept between calls but the path.
 */
#include "IniSettingsFile.h"

#include "gateway_settings/IniFile.h"

#include <exception>
#include <memory>

namespace quorvel {

namespace {

// The file as it is now; a file that cannot be read reads as empty.
std::unique_ptr<gateway_settings::IniFile> load(const QString &path)
{
    try {
        return std::make_unique<gateway_settings::IniFile>(path.toStdString());
    } catch (const std::exception &) {
        return nullptr;
    }
}

} // namespace

IniSettingsFile::IniSettingsFile(QString path)
    : m_path(std::move(path))
{ }

QString IniSettingsFile::readString(
    const QString &section, const QString &key, const QString &def) const
{
    auto ini = load(m_path);
    if (!ini)
        return def;
    return QString::fromStdString(
        ini->readString(section.toStdString(), key.toStdString(), def.toStdString()));
}

int IniSettingsFile::readInteger(const QString &section, const QString &key, int def) const
{
    auto ini = load(m_path);
    return ini ? ini->readInteger(section.toStdString(), key.toStdString(), def) : def;
}

bool IniSettingsFile::writeString(const QString &section, const QString &key, const QString &value)
{
    auto ini = load(m_path);
    // When the file cannot be loaded, nothing is written and the call reports failure.
    if (!ini)
        return false;
    try {
        ini->writeString(section.toStdString(), key.toStdString(), value.toStdString());
        // The change reaches disk only here; an exception from the write or the flush gives false
        // instead of leaving the call.
        ini->flush();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace quorvel
