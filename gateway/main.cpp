// QuorvelGateway: the gateway daemon. Run by systemd as QuorvelGW.service, or in the
// foreground with --foreground; /INSTALL and /UNINSTALL write and remove the unit.
#include "gateway_core/CommandLine.h"
#include "gateway_core/HomeLock.h"
#include "gateway_core/ServiceHost.h"
#include "gateway_core/ServiceLogFile.h"
#include "gateway_core/SystemdUnit.h"
#include "gateway_core/TQuorvelGW.h"

#include "gateway_settings/IniFile.h"
#include "gateway_settings/TIniOptions.h"
#include "modem/SerialPortLinks.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string hostName()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || !name[0])
        return "localhost";
    return name;
}

// The home folder of an instance: the settings of the main home folder to start from (kept
// when it has its own already), a name of its own, and its modem's port when given.
void prepareInstanceHome(
    const std::string &home, const std::string &instanceHome, const CommandLine &cl)
{
    fs::create_directories(instanceHome);
    const std::string config = instanceHome + "/Config.ini";
    if (!fs::exists(config) && fs::exists(home + "/Config.ini")) {
        fs::copy_file(home + "/Config.ini", config);
        fs::permissions(config, fs::perms::owner_read | fs::perms::owner_write);
    }
    gateway_settings::IniFile ini(config);
    if (ini.readString("SERVICE", "GatewayName", "").empty())
        ini.writeString("SERVICE", "GatewayName", hostName() + "-" + cl.instance);
    if (!cl.comPort.empty())
        ini.writeString("SMSOptions", "COMPort", cl.comPort);
    ini.flush();
}

int registerService(const CommandLine &cl, const std::string &home)
{
    const bool install = cl.action == CommandLine::Action::Install;
    try {
        const std::string folder = SystemdUnit::unitFolder();
        if (!cl.instance.empty()) {
            const std::string instanceHome = SystemdUnit::instanceHome(home, cl.instance);
            if (install) {
                prepareInstanceHome(home, instanceHome, cl);
                gateway_settings::TIniOptions settings(
                    gateway_settings::TIniOptions::Flavour::Gateway);
                std::string dependency = "mariadb";
                if (settings.LoadFromFile(instanceHome + "/Config.ini"))
                    dependency = settings.WinService;
                const char *ports = std::getenv("QUORVEL_PORTS_DIR");
                modem::SerialPortLinks::createFolder(
                    ports && *ports ? ports : instanceHome + "/ports");
                const std::string program = fs::read_symlink("/proc/self/exe").string();
                SystemdUnit(program, home, dependency).installInstance(folder, cl.instance);
                if (folder == SystemdUnit::DefaultUnitFolder)
                    SystemdUnit::prepareServiceUser(instanceHome);
            } else {
                // The instance's home folder stays: its settings and its log.
                SystemdUnit::uninstallInstance(folder, cl.instance);
            }
        } else if (install) {
            gateway_settings::TIniOptions settings(gateway_settings::TIniOptions::Flavour::Gateway);
            std::string dependency = "mariadb";
            if (settings.LoadFromFile(home + "/Config.ini"))
                dependency = settings.WinService;
            // A first install gives the machine's serial devices their COM<n> names.
            const char *ports = std::getenv("QUORVEL_PORTS_DIR");
            modem::SerialPortLinks::createFolder(ports && *ports ? ports : home + "/ports");
            const std::string program = fs::read_symlink("/proc/self/exe").string();
            SystemdUnit(program, home, dependency).install(folder);
            // The unit runs the gateway as its own user, which the system must then have.
            if (folder == SystemdUnit::DefaultUnitFolder)
                SystemdUnit::prepareServiceUser(home);
        } else {
            SystemdUnit::uninstall(folder);
        }
        if (folder == SystemdUnit::DefaultUnitFolder)
            SystemdUnit::reloadManager();
    } catch (const std::exception &e) {
        std::cerr << "Service failed to " << (install ? "install" : "uninstall")
                  << " with error: " << e.what() << std::endl;
        return 1;
    }
    if (!cl.silent)
        std::cout << (install ? "Service installed successfully"
                              : "Service uninstalled successfully")
                  << std::endl;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const CommandLine cl = CommandLine::parse(argc, argv);
    if (!cl.error.empty()) {
        std::cerr << "QuorvelGateway: " << cl.error << "\n" << CommandLine::usage();
        return 2;
    }
    if (cl.action == CommandLine::Action::Help) {
        std::cout << CommandLine::usage();
        return 0;
    }
    std::error_code ec;
    const std::string home
        = fs::absolute(CommandLine::homeFolder(cl.home), ec).lexically_normal().string();
    if (cl.action == CommandLine::Action::Install || cl.action == CommandLine::Action::Uninstall)
        return registerService(cl, home.empty() ? CommandLine::homeFolder(cl.home) : home);

    if (!cl.foreground && !std::getenv("NOTIFY_SOCKET")) {
        std::cerr << "QuorvelGateway: not started by systemd; use --foreground to run it here.\n"
                  << CommandLine::usage();
        return 2;
    }
    // The modem writes its log.txt into the current folder: the home folder.
    if (home.empty() || ::chdir(home.c_str()) != 0) {
        std::cerr << "QuorvelGateway: cannot use the home folder "
                  << CommandLine::homeFolder(cl.home) << std::endl;
        return 1;
    }

    ServiceHost host;
    // Two gateways on one home would share the log and fight over the port.
    HomeLock lock(home);
    if (!lock.acquire()) {
        const std::string why = "Service not started: " + lock.error();
        std::cerr << "QuorvelGateway: " << why << std::endl;
        ServiceLogFile(home + "/ServiceLogFile.log").error(why);
        host.notifyStartFailed(why);
        return 1;
    }

    TQuorvelGW::Options options;
    options.home = home;
    options.passInterval = std::chrono::milliseconds(cl.passIntervalMs);
    // A minute of back-off is sixty pass intervals: the tests' short pass shortens it too.
    options.retryUnit = std::chrono::seconds(std::max(1, cl.passIntervalMs * 60 / 1000));
    TQuorvelGW service(options, host);
    try {
        service.LoadLog();
        if (!service.ServiceStart()) {
            host.notifyStartFailed("Start failed; see ServiceLogFile.log");
            return 1;
        }
        host.notifyReady();
        service.ServiceExecute();
        return 0;
    } catch (const std::exception &e) {
        // What escapes the service's guards stops it: the log says why, and so does the
        // journal.
        std::cerr << "QuorvelGateway: " << e.what() << std::endl;
        service.log().error("Service stopped on an error: " + ServiceLogFile::oneLine(e.what()));
        service.log().info(" Service stopped ");
        host.notifyStartFailed(e.what());
        return 1;
    }
}
