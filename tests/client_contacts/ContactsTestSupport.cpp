/*
 * Shared helpers for the contact tests: one reads the first field of each row a statement returns,
 * one reads the session's SELECT counter from the server, and two read a grid's data rows by
 * skipping row 0.
 */
#include "ContactsTestSupport.h"

#include "client_ui/IAdvGrid.h"

#include "client_data/IRecordSet.h"

using namespace quorvel;

QStringList ContactsDb::column(const std::string &sql)
{
    QStringList values;
    IRecordSet rs;
    rs.setSql(sql);
    for (rs.open(); !rs.eof(); rs.next())
        values << QString::fromStdString(rs.fieldAsString(0));
    return values;
}

long long ContactsDb::selectsRun()
{
    IRecordSet rs;
    rs.setSql("show session status like 'Com_select'");
    rs.open();
    // Field 1 of the status row is the counter's value; -1 means the server returned no row for
    // the variable.
    return rs.eof() ? -1 : rs.fieldAsInteger(1);
}

QStringList gridColumn(const IAdvGrid *grid, int column)
{
    QStringList values;
    // Row 0 is skipped, so a grid with only its first row gives an empty list.
    for (int r = 1; r < grid->RowCount(); ++r)
        values << grid->Cells(column, r);
    return values;
}

int gridRowOf(const IAdvGrid *grid, const QString &id)
{
    for (int r = 1; r < grid->RowCount(); ++r) {
        if (grid->Cells(0, r) == id)
            return r;
    }
    return -1;
}
