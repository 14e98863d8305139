// The .deb of this build folder (cpack), extracted with dpkg-deb -x into a scratch root: every
// file where the home-folder layout puts it, the gateway's unit the same text /INSTALL writes
// and accepted by systemd-analyze, maintainer scripts that parse, and lintian without errors.
#include "gateway_core/SystemdUnit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Outcome of one shell command: its exit code and its merged standard output and error.
struct CommandResult
{
    // Stays -1 when the shell did not exit normally, for example when a signal ended it.
    int status = -1;
    std::string output;
};

// Runs a command through the shell with stdout and stderr sent to a file named by the process id,
// then reads that file back and deletes it; calls must not overlap, since they share that file.
CommandResult run(const std::string &command)
{
    const fs::path out = fs::path(QUORVEL_TEST_TMP) / ("package-run-" + std::to_string(getpid()));
    CommandResult r;
    const int raw = std::system((command + " >'" + out.string() + "' 2>&1").c_str());
    // std::system gives a wait status; only a normal exit yields a code, anything else is reported
    // as -1.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(out);
    std::stringstream s;
    s << in.rdbuf();
    r.output = s.str();
    fs::remove(out);
    return r;
}

// The whole file as bytes; a file that cannot be opened gives an empty string, since nothing is
// read.
std::string readFile(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Builds and unpacks the package once for the whole suite; each test then reads the shared
// folders, and SetUp fails every test with the cpack log when no .deb came out.
class Package : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The process id keeps concurrent runs apart.
        scratch = fs::path(QUORVEL_TEST_TMP) / ("package-" + std::to_string(getpid()));
        // Clears what an earlier run with the same id left behind.
        fs::remove_all(scratch);
        fs::create_directories(scratch / "out");
        // -B sends the package into out; the log is kept for SetUp's failure message.
        const CommandResult cpack = run("cd '" + scratch.string()
            + "' && cpack -G DEB --config '" QUORVEL_BINARY_DIR "/CPackConfig.cmake' -B '"
            + (scratch / "out").string() + "'");
        buildLog = cpack.output;
        // When several .deb files are present, the last one the iterator yields is kept.
        for (const auto &e : fs::directory_iterator(scratch / "out"))
            if (e.path().extension() == ".deb")
                deb = e.path();
        // Without a package, root and control stay empty and SetUp turns that into a failure of
        // each test.
        if (deb.empty())
            return;
        root = scratch / "root";
        control = scratch / "control";
        // -x unpacks the files the package installs; -e unpacks its control area (control,
        // postinst, prerm, postrm) into a separate folder.
        run("dpkg-deb -x '" + deb.string() + "' '" + root.string() + "'");
        run("dpkg-deb -e '" + deb.string() + "' '" + control.string() + "'");
    }
    static void TearDownTestSuite() { fs::remove_all(scratch); }

    // An ASSERT in SetUp keeps the test body from running against an empty root.
    void SetUp() override { ASSERT_FALSE(deb.empty()) << "cpack made no .deb:\n" << buildLog; }

    static inline fs::path scratch, deb, root, control;
    static inline std::string buildLog;
};

} // namespace

TEST_F(Package, EveryFileWhereTheLayoutSays)
{
    // Program: a regular file executable by others; File: a non-empty regular file; Folder: a
    // directory; Link: the symbolic link itself.
    enum Kind { Program, File, Folder, Link };
    struct Entry
    {
        const char *path;
        Kind kind;
    };
    std::vector<Entry> layout = {
        { "opt/quorvel/quorvel", Program },
        { "opt/quorvel/QuorvelGateway", Program },
        { "opt/quorvel/quorvel-modem-sim", Program },
        { "opt/quorvel/quorvel-pdu", Program },
        { "opt/quorvel/quorvel.png", File },
        { "opt/quorvel/quorvel_en.qm", File },
        { "opt/quorvel/Codes", Folder },
        { "opt/quorvel/Mirocatig", Folder },
        { "opt/quorvel/db/schema.sql", File },
        { "opt/quorvel/db/quorvel-db-setup", Program },
        { "opt/quorvel/db/upgrades/0001-delivery.sql", File },
        { "lib/systemd/system/QuorvelGW.service", File },
        { "lib/systemd/system/QuorvelGW@.service", File },
        { "usr/share/applications/quorvel.desktop", File },
        { "usr/share/icons/hicolor/scalable/apps/quorvel.svg", File },
        { "usr/share/doc/quorvel/copyright", File },
        { "usr/share/doc/quorvel/changelog.gz", File },
    };
    // The mirocat entries are expected only in builds where QUORVEL_HAS_MIROCAT is true.
    if (QUORVEL_HAS_MIROCAT) {
        layout.push_back({ "opt/quorvel/Mirocatig/mirocat", Program });
        layout.push_back({ "opt/quorvel/Mirocatig/Config.ini", Link });
        layout.push_back({ "usr/share/applications/mirocat.desktop", File });
        layout.push_back({ "usr/share/icons/hicolor/scalable/apps/mirocat.svg", File });
    }
    for (const Entry &e : layout) {
        const fs::path p = root / e.path;
        // symlink_status does not follow links, so a Link is seen as a link, and a Program or File
        // that is a link fails.
        const fs::file_status st = fs::symlink_status(p);
        switch (e.kind) {
        case Program:
            EXPECT_TRUE(fs::is_regular_file(st)
                && (st.permissions() & fs::perms::others_exec) != fs::perms::none)
                << e.path;
            break;
        case File:
            EXPECT_TRUE(fs::is_regular_file(st) && fs::file_size(p) > 0) << e.path;
            break;
        case Folder:
            EXPECT_TRUE(fs::is_directory(st)) << e.path;
            break;
        case Link:
            EXPECT_TRUE(fs::is_symlink(st)) << e.path;
            if (fs::is_symlink(st)) {
                // The target is compared as written, relative to the link's folder, not resolved.
                EXPECT_EQ(fs::read_symlink(p), "../Config.ini");
            }
            break;
        }
    }
    // The folder's existence is checked above; here it must also hold something.
    EXPECT_FALSE(fs::is_empty(root / "opt/quorvel/Codes"));
    // Each desktop entry starts a program of the package.
    for (const auto &e : fs::directory_iterator(root / "usr/share/applications")) {
        std::smatch m;
        const std::string text = readFile(e.path());
        // Exec= must start a line other than the first and give an absolute path; the value up to
        // the first space or line end is captured.
        ASSERT_TRUE(std::regex_search(text, m, std::regex("\nExec=(/[^ \n]+)"))) << e.path();
        // The leading slash is dropped, because joining an absolute path onto root would replace
        // root instead of descending into it.
        EXPECT_TRUE(fs::is_regular_file(root / m[1].str().substr(1))) << m[1].str();
    }
}

TEST_F(Package, UnitIsTheOneInstallWritesAndSystemdAcceptsIt)
{
    const fs::path unit = root / "lib/systemd/system/QuorvelGW.service";
    // Built with the arguments the install uses, so the packaged unit and template must match its
    // text byte for byte.
    const SystemdUnit writer("/opt/quorvel/QuorvelGateway", "/opt/quorvel", "mariadb");
    EXPECT_EQ(readFile(unit), writer.text());
    EXPECT_EQ(readFile(root / "lib/systemd/system/QuorvelGW@.service"), writer.templateText());
    // When systemd-analyze is missing, only the text comparisons above have run.
    if (run("command -v systemd-analyze").status != 0)
        GTEST_SKIP() << "systemd-analyze is not installed: the unit was not verified";
    // The root holds the program ExecStart names; the units every system has (and the
    // database server's, which the unit requires) are stand-ins added to it.
    for (const char *name :
        { "mariadb.service", "sysinit.target", "basic.target", "shutdown.target" }) {
        // Minimal units are written only where the package has none, so verify can resolve the
        // dependencies; services get an ExecStart so that they are complete.
        const fs::path stand = root / "lib/systemd/system" / name;
        if (!fs::exists(stand))
            std::ofstream(stand) << "[Unit]\nDescription=stand-in\n"
                                 << (stand.extension() == ".service"
                                            ? "[Service]\nExecStart=/bin/true\n"
                                            : "");
    }
    // --root resolves unit names and paths inside the unpacked tree rather than on the host.
    const CommandResult verify
        = run("systemd-analyze verify --root='" + root.string() + "' '" + unit.string() + "'");
    // A value systemd cannot read is only a warning: any output is a fault.
    EXPECT_EQ(verify.output, "");
    // Checked apart from the output, so a nonzero status shows with its message.
    EXPECT_EQ(verify.status, 0) << verify.output;
}

TEST_F(Package, MaintainerScriptsParseAndCreateTheServiceUser)
{
    // Each script must exist, be executable by its owner and pass sh -n, which parses without
    // running anything.
    for (const char *script : { "postinst", "prerm", "postrm" }) {
        const fs::path p = control / script;
        ASSERT_TRUE(fs::is_regular_file(p)) << script;
        EXPECT_NE(fs::status(p).permissions() & fs::perms::owner_exec, fs::perms::none) << script;
        const CommandResult check = run("sh -n '" + p.string() + "'");
        EXPECT_EQ(check.status, 0) << script << ": " << check.output;
    }
    const std::string postinst = readFile(control / "postinst");
    EXPECT_NE(
        postinst.find(std::string("USER_NAME=") + SystemdUnit::ServiceUser), std::string::npos);
    // Matched as exact text, quotes included, so a change of quoting fails the test.
    EXPECT_NE(postinst.find("adduser --quiet \"$USER_NAME\" dialout"), std::string::npos);
    // The control file must declare dependencies.
    EXPECT_NE(readFile(control / "control").find("Depends:"), std::string::npos);
}

TEST_F(Package, LintianFindsNoError)
{
    if (run("command -v lintian").status != 0)
        GTEST_SKIP() << "lintian is not installed (apt-get install lintian): the package was not "
                        "checked by it";
    // --fail-on error makes lintian exit nonzero only for errors; warnings still pass.
    const CommandResult lintian = run("lintian --fail-on error '" + deb.string() + "'");
    EXPECT_EQ(lintian.status, 0) << lintian.output;
    // Printed even on success, so warnings and info tags show in the test log.
    std::cout << lintian.output;
}
