/*
 * Builds and installs systemd unit files for the gateway: either one service unit, or a template
 * whose instances each run with their own home under home/instances. unitText writes the unit
 * text, escaping '%' and quoting arguments that hold spaces or special characters. For the
 * template, the instance name travels through the quoting as a mark byte and only then becomes %i.
 * install and installInstance write the file atomically and link it into multi-user.target.wants,
 * and the uninstall methods remove the link and then the file. prepareServiceUser creates the
 * service's system user and hands it the home folder, and reloadManager asks systemd to reload its
 * units.
 */
#include "gateway_core/SystemdUnit.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>
#include <utility>

namespace {

std::string escapePercent(const std::string &s)
{
    std::string out;
    for (char c : s) {
        // systemd expands % specifiers in unit files, so a literal '%' is written as "%%".
        if (c == '%')
            out += '%';
        out += c;
    }
    return out;
}

void checkLine(const std::string &value, const char *what)
{
    // A line break would end the setting and let the rest be read as another line of the unit.
    if (value.find_first_of("\r\n") != std::string::npos)
        throw std::runtime_error(std::string(what) + " holds a line break");
}

std::string unitName(const std::string &name)
{
    // A name with a dot already carries a unit type: "db" becomes "db.service", while "db.socket"
    // stays as it is.
    if (name.find('.') != std::string::npos)
        return name;
    return name + ".service";
}

// Stands for the instance name while a text is quoted, then becomes the unit specifier %i
// (which quoting would double).
constexpr char InstanceMark = '\x01';

std::string withInstance(std::string text)
{
    std::string out;
    for (char c : text) {
        if (c == InstanceMark)
            out += "%i";
        else
            out += c;
    }
    return out;
}

void writeAtomically(const std::string &path, const std::string &content)
{
    // The content goes to a file beside the target and is then renamed over it, so a reader sees
    // either the whole old unit or the whole new one.
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out)
            throw std::runtime_error("cannot write " + tmp + ": " + std::strerror(errno));
        out << content;
        out.close();
        if (!out)
            throw std::runtime_error("cannot write " + tmp);
    }
    ::chmod(tmp.c_str(), 0644);
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        throw std::runtime_error("cannot write " + path + ": " + std::strerror(err));
    }
}

void enable(const std::string &folder, const std::string &linkName, const std::string &target)
{
    const std::string wants = folder + "/multi-user.target.wants";
    // EEXIST lets an existing wants folder be used as it is.
    if (::mkdir(wants.c_str(), 0755) != 0 && errno != EEXIST)
        throw std::runtime_error("cannot create " + wants + ": " + std::strerror(errno));
    const std::string link = wants + "/" + linkName;
    ::unlink(link.c_str());
    // The relative target leads from the wants folder to the unit in the folder above. For an
    // instance, the link is named after the instance but points to the template file.
    if (::symlink(("../" + target).c_str(), link.c_str()) != 0)
        throw std::runtime_error("cannot create " + link + ": " + std::strerror(errno));
}

} // namespace

SystemdUnit::SystemdUnit(std::string program, std::string home, std::string dependency)
    : m_program(std::move(program))
    , m_home(std::move(home))
    , m_dependency(std::move(dependency))
{ }

std::string SystemdUnit::unitFolder()
{
    // A non-empty QUORVEL_SYSTEMD_UNIT_DIR replaces the default folder; an empty one is ignored.
    if (const char *env = std::getenv("QUORVEL_SYSTEMD_UNIT_DIR"); env && *env)
        return env;
    return DefaultUnitFolder;
}

std::string SystemdUnit::quoteArgument(const std::string &arg)
{
    std::string s = escapePercent(arg);
    // An empty argument is quoted so it stays one argument. For example, "/opt/gw" stays bare,
    // while "/opt/my gw" is wrapped in double quotes; '%' is doubled in both forms.
    if (!s.empty() && s.find_first_of(" \t\"'\\;$") == std::string::npos)
        return s;
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

std::string SystemdUnit::instanceUnitName(const std::string &instance)
{
    return "QuorvelGW@" + instance + ".service";
}

bool SystemdUnit::validInstanceName(const std::string &instance)
{
    // Only 1 to 32 letters, digits, '-' or '_' are accepted, so the name goes into unit names and
    // paths without escaping.
    if (instance.empty() || instance.size() > 32)
        return false;
    for (char c : instance) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || c == '-' || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

std::string SystemdUnit::instanceHome(const std::string &home, const std::string &instance)
{
    return home + "/instances/" + instance;
}

std::string SystemdUnit::text() const
{
    return unitText(DisplayName, m_home);
}

std::string SystemdUnit::templateText() const
{
    checkLine(m_home, "the home folder");
    // The template's home is home/instances/ followed by the mark, so each instance runs in a
    // folder named after its instance.
    return withInstance(unitText(std::string(DisplayName) + " " + InstanceMark,
        instanceHome(m_home, std::string(1, InstanceMark))));
}

std::string SystemdUnit::unitText(const std::string &description, const std::string &home) const
{
    checkLine(m_program, "the program path");
    checkLine(home, "the home folder");
    checkLine(m_dependency, "the database service name");
    std::string t;
    t += "[Unit]\n";
    t += "Description=" + escapePercent(description) + "\n";
    if (!m_dependency.empty()) {
        const std::string dep = escapePercent(unitName(m_dependency));
        // The database server's service is started first, as the service dependency did.
        t += "Requires=" + dep + "\n";
        t += "After=" + dep + "\n";
    }
    t += "\n[Service]\n";
    t += "Type=notify\n";
    t += "NotifyAccess=main\n";
    t += "ExecStart=" + quoteArgument(m_program) + " --home " + quoteArgument(home) + "\n";
    // The modem's log.txt lands in the home folder.
    t += "WorkingDirectory=" + escapePercent(home) + "\n";
    t += "Environment=" + quoteArgument("QUORVEL_HOME=" + home) + "\n";
    // Opening the modem and finishing a send can each take a modem time-out (30 s).
    t += "TimeoutStartSec=120\n";
    t += "TimeoutStopSec=120\n";
    // In mixed mode, systemd sends SIGTERM to the main process only, and SIGKILL to any processes
    // still left when the stop times out.
    t += "KillMode=mixed\n";
    // The service stops itself on several errors; a stopped gateway must not leave the system
    // down until someone notices.
    t += "Restart=on-failure\n";
    t += "RestartSec=5\n";
    // A system user of its own, in dialout for the modem, writing only in its home folder.
    t += std::string("User=") + ServiceUser + "\n";
    t += std::string("Group=") + ServiceUser + "\n";
    t += "SupplementaryGroups=dialout\n";
    t += "NoNewPrivileges=yes\n";
    t += "PrivateTmp=yes\n";
    // ProtectSystem=strict makes the file system read-only for the service, except for the home
    // folder listed in ReadWritePaths.
    t += "ProtectSystem=strict\n";
    t += "ReadWritePaths=" + quoteArgument(home) + "\n";
    t += "\n[Install]\n";
    t += "WantedBy=multi-user.target\n";
    return t;
}

void SystemdUnit::install(const std::string &folder) const
{
    // The file is written before the link is made, so the link never points at a unit that has not
    // been written.
    writeAtomically(folder + "/" + UnitFileName, text());
    enable(folder, UnitFileName, UnitFileName);
}

void SystemdUnit::installInstance(const std::string &folder, const std::string &instance) const
{
    if (!validInstanceName(instance))
        throw std::runtime_error(
            "the instance name '" + instance + "' is not 1 to 32 letters, digits, '-' or '_'");
    writeAtomically(folder + "/" + TemplateFileName, templateText());
    enable(folder, instanceUnitName(instance), TemplateFileName);
}

void SystemdUnit::uninstallInstance(const std::string &folder, const std::string &instance)
{
    if (!validInstanceName(instance))
        throw std::runtime_error(
            "the instance name '" + instance + "' is not 1 to 32 letters, digits, '-' or '_'");
    const std::string wants = folder + "/multi-user.target.wants";
    const std::string link = wants + "/" + instanceUnitName(instance);
    // A missing link means the instance is not installed; any other error is reported with its
    // cause.
    if (::unlink(link.c_str()) != 0) {
        if (errno == ENOENT)
            throw std::runtime_error(
                "the service " + instanceUnitName(instance) + " is not installed in " + folder);
        throw std::runtime_error("cannot remove " + link + ": " + std::strerror(errno));
    }
    // The template goes with the last instance that used it.
    std::error_code ec;
    // Any remaining QuorvelGW@ link keeps the template. If the wants folder cannot be read, ec
    // ends the loop at once and the template is removed.
    for (const auto &e : std::filesystem::directory_iterator(wants, ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("QuorvelGW@", 0) == 0)
            return;
    }
    const std::string path = folder + "/" + TemplateFileName;
    // A template that is already gone is not an error.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        throw std::runtime_error("cannot remove " + path + ": " + std::strerror(errno));
}

void SystemdUnit::uninstall(const std::string &folder)
{
    const std::string path = folder + "/" + UnitFileName;
    const std::string link = folder + "/multi-user.target.wants/" + UnitFileName;
    // The link is removed before the file is checked, so a link left without its unit file is
    // still cleaned up before the error.
    if (::unlink(link.c_str()) != 0 && errno != ENOENT)
        throw std::runtime_error("cannot remove " + link + ": " + std::strerror(errno));
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        throw std::runtime_error(
            "the service " + std::string(UnitFileName) + " is not installed in " + folder);
    if (::unlink(path.c_str()) != 0)
        throw std::runtime_error("cannot remove " + path + ": " + std::strerror(errno));
}

void SystemdUnit::prepareServiceUser(const std::string &home)
{
    // useradd runs only when the user does not exist yet.
    if (::getpwnam(ServiceUser) == nullptr) {
        // Started with an argument list, never through a shell.
        const char *argv[] = { "useradd", "--system", "--user-group", "--no-create-home",
            "--home-dir", home.c_str(), "--shell", "/usr/sbin/nologin", ServiceUser, nullptr };
        pid_t pid = 0;
        if (::posix_spawnp(
                &pid, "useradd", nullptr, nullptr, const_cast<char *const *>(argv), environ)
            != 0)
            throw std::runtime_error("cannot run useradd");
        int status = 0;
        // waitpid is retried on EINTR, so the status read is the child's own.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error(
                std::string("useradd could not create the user ") + ServiceUser);
    }
    const struct passwd *pw = ::getpwnam(ServiceUser);
    if (pw == nullptr)
        throw std::runtime_error(std::string("no user ") + ServiceUser);
    const uid_t uid = pw->pw_uid;
    const gid_t gid = pw->pw_gid;

    // The service creates its log, its moved-aside logs and its lock in the home folder: the
    // folder is its group's to write, sticky so that it can never remove or replace a file it
    // does not own (the programs).
    if (::chown(home.c_str(), static_cast<uid_t>(-1), gid) != 0
        || ::chmod(home.c_str(), 01775) != 0)
        throw std::runtime_error(
            "cannot give " + home + " to the group " + ServiceUser + ": " + std::strerror(errno));
    // What an earlier run as another user left there becomes the service's.
    std::error_code ec;
    for (const auto &e : std::filesystem::directory_iterator(home, ec)) {
        const std::string name = e.path().filename().string();
        const bool serviceFile = name == "log.txt" || name == "QuorvelGW.lock"
            || name.rfind("ServiceLogFile.log", 0) == 0;
        // is_regular_file follows links, so is_symlink is checked too, and links are left alone.
        if (serviceFile && e.is_regular_file(ec) && !e.is_symlink(ec))
            (void)!::lchown(e.path().c_str(), uid, gid);
    }
    // The settings: read by the service, written by the administrator (the configurator keeps
    // the owner and the mode when it saves).
    const std::string config = home + "/Config.ini";
    struct stat st
    {
    };
    // lstat together with S_ISREG keeps a link named Config.ini from being changed.
    if (::lstat(config.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        (void)!::lchown(config.c_str(), static_cast<uid_t>(-1), gid);
        ::chmod(config.c_str(), 0640);
    }
}

bool SystemdUnit::reloadManager()
{
    sd_bus *bus = nullptr;
    if (sd_bus_open_system(&bus) < 0)
        return false;
    sd_bus_error err = SD_BUS_ERROR_NULL;
    const int r = sd_bus_call_method(bus, "org.freedesktop.systemd1", "/org/freedesktop/systemd1",
        "org.freedesktop.systemd1.Manager", "Reload", &err, nullptr, "");
    sd_bus_error_free(&err);
    sd_bus_flush_close_unref(bus);
    // A bus that cannot be opened and a failed Reload call both return false.
    return r >= 0;
}
