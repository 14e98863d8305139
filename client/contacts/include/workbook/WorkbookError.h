#pragma once

#include <QString>

#include <stdexcept>

namespace quorvel {

// A workbook that cannot be read: its message is for the operator, already translated.
class WorkbookError : public std::runtime_error
{
public:
    explicit WorkbookError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    { }

    const QString &message() const { return m_message; }

    // The texts of the readers, one per kind of trouble; 'path' names the file.
    static WorkbookError cannotOpen(const QString &path);
    static WorkbookError notAWorkbook(const QString &path);
    static WorkbookError damaged(const QString &path);
    static WorkbookError tooManyColumns(const QString &path, int limit);
    static WorkbookError tooLarge(const QString &path);
    static WorkbookError unsupportedFormat(const QString &path);

private:
    QString m_message;
};

} // namespace quorvel
