/*
 * Reads and writes single keys in an INI-style text file. Every call rereads the whole file
 * through readLines. Section names and keys match without regard to case, and keys beginning with
 * ';' are treated as comments. readString returns the first match in any section with the
 * requested name. writeString replaces or adds the key in the first such section, or appends a new
 * section, and saves the whole file through QSaveFile.
 */
#include "IniSettingsFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace {

// A missing file counts as readable with no lines, so writeString can create it; an existing file
// that cannot be opened sets ok to false. CRLF becomes LF, and the empty piece left by a final
// newline is dropped.
QStringList readLines(const QString &path, bool *ok = nullptr)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = !f.exists();
        return {};
    }
    if (ok)
        *ok = true;
    QString text = QString::fromUtf8(f.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The section name of a "[name]" line, or a null string for any other line.
QString sectionOf(const QString &line)
{
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    return {};
}

bool isKeyLine(const QString &line, const QString &key, QString *value = nullptr)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    const QString t = line.left(eq).trimmed();
    // Keys are compared after trimming and only the first '=' splits, so "  LangID = a=b" matches
    // langid with the value "a=b".
    if (t.startsWith(QLatin1Char(';')) || t.compare(key, Qt::CaseInsensitive) != 0)
        return false;
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return true;
}

} // namespace

IniSettingsFile::IniSettingsFile(QString path)
    : m_path(std::move(path))
{ }

QString IniSettingsFile::readString(
    const QString &section, const QString &key, const QString &def) const
{
    bool inSection = false;
    for (const QString &line : readLines(m_path)) {
        const QString s = sectionOf(line);
        if (!s.isNull()) {
            inSection = s.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString value;
        if (inSection && isKeyLine(line, key, &value))
            return value;
    }
    return def;
}

int IniSettingsFile::readInteger(const QString &section, const QString &key, int def) const
{
    bool ok = false;
    // A value toInt cannot parse, including an empty one, yields def.
    const int v = readString(section, key).toInt(&ok);
    return ok ? v : def;
}

bool IniSettingsFile::writeString(const QString &section, const QString &key, const QString &value)
{
    bool readable = false;
    QStringList lines = readLines(m_path, &readable);
    if (!readable)
        return false;
    const QString entry = key + QLatin1Char('=') + value;
    qsizetype sectionLine = -1, lastOfSection = -1;
    bool done = false;
    // Scans only to the end of the first matching section. lastOfSection tracks its last non-blank
    // line, so a new key goes after the section's content and before any blank separator lines.
    for (qsizetype i = 0; i < lines.size() && !done; ++i) {
        const QString s = sectionOf(lines[i]);
        if (!s.isNull()) {
            if (sectionLine >= 0)
                break; // past our section
            if (s.compare(section, Qt::CaseInsensitive) == 0)
                sectionLine = lastOfSection = i;
            continue;
        }
        if (sectionLine < 0)
            continue;
        if (isKeyLine(lines[i], key)) {
            lines[i] = entry;
            done = true;
        } else if (!lines[i].trimmed().isEmpty()) {
            lastOfSection = i;
        }
    }
    if (!done) {
        if (sectionLine < 0) {
            // A new section is preceded by one blank line unless the file already ends with a
            // blank one.
            if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
                lines << QString();
            lines << QLatin1Char('[') + section + QLatin1Char(']') << entry;
        } else {
            lines.insert(lastOfSection + 1, entry);
        }
    }
    // QSaveFile keeps the file's permissions (Quorvel.ini may hold a password) and never
    // leaves a half-written file behind.
    QSaveFile out(m_path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // Lines are joined with LF and a final newline is added, so a file that had CRLF endings is
    // written back with LF.
    out.write(lines.join(QLatin1Char('\n')).toUtf8());
    out.write("\n");
    return out.commit();
}
