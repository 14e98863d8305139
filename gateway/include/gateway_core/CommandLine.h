#pragma once

#include <string>
#include <vector>

// What the gateway program was asked to do. The switches INSTALL, UNINSTALL and SILENT are led
// by "/" or "-" in any case; INSTALL wins over UNINSTALL. Everything else is "--option".
class CommandLine
{
public:
    enum class Action { Run, Install, Uninstall, Help };

    static CommandLine parse(const std::vector<std::string> &args);
    static CommandLine parse(int argc, char **argv);

    // The home folder: the given one, else $QUORVEL_HOME, else /opt/quorvel.
    static std::string homeFolder(const std::string &given);
    static std::string usage();

    Action action = Action::Run;
    bool silent = false;
    bool foreground = false;
    std::string home; // as given with --home (may be empty)
    // INSTALL and UNINSTALL: one more gateway on this machine (QuorvelGW@<instance>.service)
    // and the COM port of its modem ("COM<n>").
    std::string instance;
    std::string comPort;
    int passIntervalMs = 1000; // shortened by a test-only option
    std::string error; // non-empty when the arguments could not be understood
};
