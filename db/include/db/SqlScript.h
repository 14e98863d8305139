#pragma once

#include <string>

namespace db {

class Connection;

// Runs the statements of a SQL file one by one (the connection never takes statement
// chains): a statement ends with ";" at the end of a line; lines starting with "--" are
// comments. Throws DbError on the first failing statement, std::runtime_error when the file
// cannot be read.
void runSqlScript(Connection &conn, const std::string &path);

} // namespace db
