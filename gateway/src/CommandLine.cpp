/*
 * Turns the program's arguments into a CommandLine. Each argument sets one field, and the first
 * error stops the scan. The choice between install and uninstall, and the checks between options,
 * are settled only after every argument has been read. homeFolder picks the home folder from the
 * given one, the environment or a fixed default, and usage gives the help text shown with errors
 * and with --help.
 */
#include "gateway_core/CommandLine.h"

#include "gateway_core/SystemdUnit.h"

#include <cctype>
#include <cstdlib>

namespace {

// A switch may start with '/' or '-' and matches whatever the case of the argument: "/install" and
// "-Install" both match "INSTALL", while "/INSTALLX" fails on the length check. Only the
// argument's characters are raised to upper case, so the name given must already be upper case.
bool isSwitch(const std::string &arg, const char *name)
{
    // A lone "/" or "-" is no switch.
    if (arg.size() < 2 || (arg[0] != '/' && arg[0] != '-'))
        return false;
    std::string rest = arg.substr(1);
    std::string want = name;
    if (rest.size() != want.size())
        return false;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(rest[i])) != want[i])
            return false;
    }
    return true;
}

} // namespace

CommandLine CommandLine::parse(int argc, char **argv)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return parse(args);
}

CommandLine CommandLine::parse(const std::vector<std::string> &args)
{
    CommandLine cl;
    // Install and uninstall are only noted here, so their order among the arguments does not
    // matter; the action is chosen after the loop.
    bool install = false;
    bool uninstall = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        if (isSwitch(a, "INSTALL")) {
            install = true;
        } else if (isSwitch(a, "UNINSTALL")) {
            uninstall = true;
        } else if (isSwitch(a, "SILENT")) {
            cl.silent = true;
        } else if (a == "--foreground") {
            cl.foreground = true;
        } else if (a == "--help" || a == "-h") {
            cl.action = Action::Help;
        } else if (a == "--home" || a.rfind("--home=", 0) == 0) {
            if (a == "--home") {
                if (i + 1 >= args.size()) {
                    cl.error = "--home needs a folder";
                    break;
                }
                cl.home = args[++i];
            } else {
                cl.home = a.substr(7);
            }
            if (cl.home.empty())
                cl.error = "--home needs a folder";
        } else if (a == "--instance" || a.rfind("--instance=", 0) == 0) {
            if (a == "--instance" && i + 1 >= args.size()) {
                cl.error = "--instance needs a name";
                break;
            }
            // substr(11) skips "--instance=". The same length fits "--com-port=" below.
            cl.instance = a == "--instance" ? args[++i] : a.substr(11);
            if (!SystemdUnit::validInstanceName(cl.instance))
                cl.error
                    = "invalid instance name (1 to 32 letters, digits, '-' or '_'): " + cl.instance;
        } else if (a == "--com-port" || a.rfind("--com-port=", 0) == 0) {
            if (a == "--com-port" && i + 1 >= args.size()) {
                cl.error = "--com-port needs a port such as COM3";
                break;
            }
            cl.comPort = a == "--com-port" ? args[++i] : a.substr(11);
            // "COM3" gives the digits "3". "COM" alone gives no digits and is refused, and so is
            // "COM12345" with five. The prefix is case-sensitive, so "com3" is refused too.
            const std::string digits = cl.comPort.size() > 3 ? cl.comPort.substr(3) : "";
            bool ok = cl.comPort.rfind("COM", 0) == 0 && !digits.empty() && digits.size() <= 4;
            for (char c : digits)
                ok = ok && c >= '0' && c <= '9';
            if (!ok)
                cl.error = "invalid COM port (COM followed by its number): " + cl.comPort;
        } else if (a == "--pass-interval-ms" || a.rfind("--pass-interval-ms=", 0) == 0) {
            // Test-only: a shorter pass so that process tests run in seconds.
            std::string v;
            if (a == "--pass-interval-ms") {
                if (i + 1 >= args.size()) {
                    cl.error = a + " needs a number";
                    break;
                }
                v = args[++i];
            } else {
                v = a.substr(19);
            }
            char *end = nullptr;
            // "250" is taken. "250ms" leaves end on 'm' and is refused, and the value must lie
            // between 1 and 60000 ms.
            long n = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || n < 1 || n > 60000)
                cl.error = "invalid pass interval: " + v;
            else
                cl.passIntervalMs = static_cast<int>(n);
        } else {
            cl.error = "unknown argument: " + a;
        }
        // Arguments after the first error are not checked, so only that error is reported.
        if (!cl.error.empty())
            break;
    }
    // --help wins over /INSTALL and /UNINSTALL. When both of those are given, Install wins.
    if (cl.action != Action::Help) {
        if (install)
            cl.action = Action::Install;
        else if (uninstall)
            cl.action = Action::Uninstall;
    }
    // --instance and --com-port are refused unless the action is Install or Uninstall, which also
    // covers a run with --help.
    if (cl.error.empty() && (!cl.instance.empty() || !cl.comPort.empty())
        && cl.action != Action::Install && cl.action != Action::Uninstall)
        cl.error = "--instance and --com-port go with /INSTALL or /UNINSTALL";
    // A COM port is only written into an instance's settings, so it needs --instance with it.
    if (cl.error.empty() && !cl.comPort.empty() && cl.instance.empty())
        cl.error = "--com-port goes with --instance";
    return cl;
}

// The order is the given folder, then QUORVEL_HOME when it is set and not empty, then
// /opt/quorvel.
std::string CommandLine::homeFolder(const std::string &given)
{
    if (!given.empty())
        return given;
    if (const char *env = std::getenv("QUORVEL_HOME"); env && *env)
        return env;
    return "/opt/quorvel";
}

std::string CommandLine::usage()
{
    return "Usage: QuorvelGateway --foreground [--home DIR]   run in the foreground\n"
           "       QuorvelGateway /INSTALL [/SILENT]          install and enable "
           "QuorvelGW.service\n"
           "       QuorvelGateway /UNINSTALL [/SILENT]        disable and remove it\n"
           "       QuorvelGateway /INSTALL --instance NAME [--com-port COMn] [/SILENT]\n"
           "                one more gateway for one more modem: QuorvelGW@NAME.service,\n"
           "                home folder <home>/instances/NAME (settings copied from <home>)\n"
           "       QuorvelGateway /UNINSTALL --instance NAME  disable and remove it\n"
           "Without --foreground the program runs as the systemd service QuorvelGW.\n"
           "The home folder (Config.ini, ServiceLogFile.log, ports/) is DIR, else $QUORVEL_HOME,\n"
           "else /opt/quorvel. SIGTERM or Ctrl-C stops the gateway at the end of its pass.\n";
}
