#pragma once

#include <QString>

namespace quorvel {

// Where the client finds its files (Quorvel.ini, the .qm files, quorvel.png,
// Mirocatig/mirocat): $QUORVEL_HOME when it is set, otherwise the folder of the program as
// it was started (argv[0], looked up in PATH when it has no folder part). A symbolic link to
// the program is not followed, so a home folder of links to built programs is the program
// folder of each of them.
class ProgramFolder
{
public:
    // The folder with its trailing separator.
    static QString resolve(const QString &argv0);
};

} // namespace quorvel
