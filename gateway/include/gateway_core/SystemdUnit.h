#pragma once

#include <string>

// The systemd unit of the gateway, QuorvelGW.service: written and enabled by INSTALL, disabled
// and removed by UNINSTALL. Enabling is what "systemctl enable" does for WantedBy=: a link in
// multi-user.target.wants. The running manager is asked to reload when the unit folder is the
// system's own. A machine with several modems runs one more gateway per modem as an instance of
// the template QuorvelGW@.service (QuorvelGW@<name>.service), each with its own home folder
// under <home>/instances.
class SystemdUnit
{
public:
    static constexpr const char *UnitFileName = "QuorvelGW.service";
    static constexpr const char *DisplayName = "QUORVEL Gateway Service";
    static constexpr const char *DefaultUnitFolder = "/etc/systemd/system";
    static constexpr const char *TemplateFileName = "QuorvelGW@.service";
    // The system user the service runs as (its group has the same name).
    static constexpr const char *ServiceUser = "quorvel";

    // "QuorvelGW@<instance>.service".
    static std::string instanceUnitName(const std::string &instance);
    // Letters, digits, "-" and "_", 1 to 32 of them: usable as they are in a unit name and as a
    // folder name.
    static bool validInstanceName(const std::string &instance);
    // The home folder of an instance: <home>/instances/<instance>.
    static std::string instanceHome(const std::string &home, const std::string &instance);

    // program: absolute path of QuorvelGateway; home: its home folder; dependency: the unit of
    // the database server (a name without a suffix means "<name>.service").
    SystemdUnit(std::string program, std::string home, std::string dependency);

    // The unit folder: $QUORVEL_SYSTEMD_UNIT_DIR when set (packaging roots, tests), else the
    // system's.
    static std::string unitFolder();

    std::string text() const;
    // The template of the instances: the home folder given at construction holds theirs.
    std::string templateText() const;
    // Throws std::runtime_error with the reason when a file cannot be written or removed.
    void install(const std::string &folder) const;
    static void uninstall(const std::string &folder);
    // Writes the template and enables the instance; removing the last instance removes the
    // template as well.
    void installInstance(const std::string &folder, const std::string &instance) const;
    static void uninstallInstance(const std::string &folder, const std::string &instance);

    // Creates the service user when missing and lets it write in the home folder: the folder
    // goes to its group (sticky), the files an earlier run left there to the user, Config.ini
    // to its group, readable only. Needs root. Throws std::runtime_error with the reason.
    static void prepareServiceUser(const std::string &home);

    // Asks the service manager to reload its units; false when it cannot be reached.
    static bool reloadManager();

    // A word of an ExecStart= line, quoted when needed; "%" doubled everywhere.
    static std::string quoteArgument(const std::string &arg);

private:
    std::string unitText(const std::string &description, const std::string &home) const;

    std::string m_program;
    std::string m_home;
    std::string m_dependency;
};
