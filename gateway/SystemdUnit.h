#pragma once

#include <string>

// The systemd unit of the gateway, QuorvelGW.service: written and enabled by INSTALL, disabled
// and removed by UNINSTALL. Enabling is what "systemctl enable" does for WantedBy=: a link in
// multi-user.target.wants. The running manager is asked to reload when the unit folder is the
// system's own.
class SystemdUnit
{
public:
    static constexpr const char *UnitFileName = "QuorvelGW.service";
    static constexpr const char *DisplayName = "QUORVEL Gateway Service";
    static constexpr const char *DefaultUnitFolder = "/etc/systemd/system";

    // program: absolute path of QuorvelGateway; home: its home folder; dependency: the unit of
    // the database server (a name without a suffix means "<name>.service").
    SystemdUnit(std::string program, std::string home, std::string dependency);

    // The unit folder: $QUORVEL_SYSTEMD_UNIT_DIR when set (packaging roots, tests), else the
    // system's.
    static std::string unitFolder();

    std::string text() const;
    // Throws std::runtime_error with the reason when a file cannot be written or removed.
    void install(const std::string &folder) const;
    static void uninstall(const std::string &folder);

    // Asks the service manager to reload its units; false when it cannot be reached.
    static bool reloadManager();

    // A word of an ExecStart= line, quoted when needed; "%" doubled everywhere.
    static std::string quoteArgument(const std::string &arg);

private:
    std::string m_program;
    std::string m_home;
    std::string m_dependency;
};
