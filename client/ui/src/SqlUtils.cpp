/*
 * Runs single SQL statements through IRecordSet, each call with its own record set, and reads the
 * first column as an integer, a string or a comma-joined list. It also builds and runs a query for
 * the non-obsolete contacts of a list of group ids.
 */
#include "client_ui/SqlUtils.h"

#include "client_data/IRecordSet.h"

#include <QStringList>

#include <climits>
#include <exception>

namespace quorvel {

void ExecSql(const QString &statement)
{
    IRecordSet rs;
    rs.setSql(statement.toStdString());
    rs.execSql();
}

int SqlInteger(const QString &statement)
{
    try {
        IRecordSet rs;
        rs.setSql(statement.toStdString());
        rs.open();
        if (rs.eof())
            return 0;
        const long long value = rs.fieldAsInteger(0);
        // A result outside int range gives -1, as an exception does; no row gives 0.
        if (value < INT_MIN || value > INT_MAX)
            return -1;
        return int(value);
    } catch (const std::exception &) {
        return -1;
    }
}

QString SqlString(const QString &statement)
{
    IRecordSet rs;
    rs.setSql(statement.toStdString());
    rs.open();
    if (rs.eof())
        return QString();
    return QString::fromStdString(rs.fieldAsString(0));
}

QString SqlConcat(const QString &statement)
{
    IRecordSet rs;
    rs.setSql(statement.toStdString());
    rs.open();
    QStringList values;
    for (; !rs.eof(); rs.next())
        values.append(QString::fromStdString(rs.fieldAsString(0)));
    return values.join(QLatin1Char(','));
}

QString ContactsOfGroupsSql(const QString &groups)
{
    QStringList ids;
    // Only leading spaces are stripped and empty entries are dropped: "3, ,7" gives ids 3 and 7.
    for (const QString &entry : groups.split(QLatin1Char(','))) {
        qsizetype start = 0;
        while (start < entry.size() && entry.at(start) == QLatin1Char(' '))
            ++start;
        const QString id = entry.mid(start);
        if (!id.isEmpty())
            ids.append(id);
    }
    if (ids.isEmpty())
        return QString();
    QString sql = QStringLiteral("select distinct ctc_id from contact where ctc_obsolete = 0 ");
    for (qsizetype i = 0; i < ids.size(); ++i) {
        sql += i == 0 ? QStringLiteral(" AND ( ") : QStringLiteral(" OR  ");
        // The id goes inside a quoted pattern: its quotes are doubled so it stays text.
        QString id = ids.at(i);
        id.replace(QLatin1Char('\''), QLatin1String("''"));
        // Wrapping the column in commas lets '%,7,%' match 7 only as a whole comma-separated
        // entry, so 17 or 70 do not match.
        sql += QStringLiteral(" concat(',' , ctc_groups_id , ',') like '%,") + id
            + QStringLiteral(",%' ");
    }
    sql += QStringLiteral(" )");
    return sql;
}

QString ContactsOfGroups(const QString &groups)
{
    const QString sql = ContactsOfGroupsSql(groups);
    // With no usable id, the database is not queried and the result is empty.
    if (sql.isEmpty())
        return QString();
    IRecordSet rs;
    rs.setSql(sql.toStdString());
    rs.open();
    QString ids;
    for (; !rs.eof(); rs.next())
        ids += QString::fromStdString(rs.fieldAsString(0)) + QLatin1Char(',');
    // Drops the trailing comma; with no rows the string is empty and stays so.
    ids.chop(1);
    return ids;
}

QString SqlQuote(const QString &text)
{
    QString quoted = text;
    // O'Neil becomes 'O''Neil'.
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace quorvel
