/*
 * Runs a file of SQL statements one at a time, ending a statement at each line whose last
 * non-blank character is a semicolon.
 */
#include "db/SqlScript.h"

#include "db/Connection.h"

#include <fstream>
#include <stdexcept>

namespace db {

void runSqlScript(Connection &conn, const std::string &path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::string line, stmt;
    while (std::getline(in, line)) {
        // Only lines that begin with -- in the first column are skipped; an indented comment stays
        // in the statement.
        if (line.rfind("--", 0) == 0)
            continue;
        stmt += line;
        stmt += '\n';
        auto end = line.find_last_not_of(" \t\r");
        if (end != std::string::npos && line[end] == ';') {
            conn.execute(stmt);
            stmt.clear();
        }
    }
    // A final statement without a closing semicolon still runs, unless only whitespace remains.
    if (stmt.find_first_not_of(" \t\r\n") != std::string::npos)
        conn.execute(stmt);
}

} // namespace db
