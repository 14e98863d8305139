/*
 * Checks CommandLine::parse and CommandLine::homeFolder against tables of cases. Each case gives
 * an argument list and the action, flags, home, pass interval and error state expected from it.
 * The loops parse each list afresh and compare field by field, and SCOPED_TRACE names the
 * arguments of any failing case. The home-folder test sets QUORVEL_HOME in this process's
 * environment and removes it again before it ends.
 */
#include "gateway_core/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(CommandLine, SwitchesAndOptions)
{
    using A = CommandLine::Action;
    // The row with no arguments shows the defaults: Run, not silent, not in the foreground, an
    // empty home and 1000 ms between passes.
    struct Case
    {
        std::vector<std::string> args;
        A action;
        bool silent;
        bool foreground;
        std::string home;
        int interval;
        bool error;
    };
    // Switch names match in any letter case with one leading "/" or "-", and when both INSTALL and
    // UNINSTALL are given, the later one wins, as "/uninstall", "/install" shows. Options take
    // their value as the next argument or after "=". Rows with an error still compare the fields,
    // so a refused value leaves the default, e.g. interval 1000 after "0" or "x".
    const Case cases[] = {
        { {}, A::Run, false, false, "", 1000, false },
        { { "/INSTALL" }, A::Install, false, false, "", 1000, false },
        { { "-install", "/silent" }, A::Install, true, false, "", 1000, false },
        { { "/UnInstall", "-SILENT" }, A::Uninstall, true, false, "", 1000, false },
        { { "/uninstall", "/install" }, A::Install, false, false, "", 1000, false },
        { { "--foreground", "--home", "/tmp/h" }, A::Run, false, true, "/tmp/h", 1000, false },
        { { "--foreground", "--home=/x y", "--pass-interval-ms", "20" }, A::Run, false, true,
            "/x y", 20, false },
        { { "--pass-interval-ms=5" }, A::Run, false, false, "", 5, false },
        { { "--help" }, A::Help, false, false, "", 1000, false },
        // "--install" is not the switch: only one leading "/" or "-".
        { { "--install" }, A::Run, false, false, "", 1000, true },
        { { "INSTALL" }, A::Run, false, false, "", 1000, true },
        { { "--home" }, A::Run, false, false, "", 1000, true },
        { { "--pass-interval-ms", "0" }, A::Run, false, false, "", 1000, true },
        { { "--pass-interval-ms", "x" }, A::Run, false, false, "", 1000, true },
    };
    for (const Case &c : cases) {
        std::string trace;
        for (const auto &a : c.args)
            trace += a + " ";
        SCOPED_TRACE(trace);
        const CommandLine cl = CommandLine::parse(c.args);
        EXPECT_EQ(cl.action, c.action);
        EXPECT_EQ(cl.silent, c.silent);
        EXPECT_EQ(cl.foreground, c.foreground);
        EXPECT_EQ(cl.home, c.home);
        EXPECT_EQ(cl.passIntervalMs, c.interval);
        // Only whether any error text was set is compared; the text itself is printed when the
        // check fails.
        EXPECT_EQ(!cl.error.empty(), c.error) << cl.error;
    }
}

// The order tried is a given folder first, then QUORVEL_HOME, then /opt/quorvel once the variable
// is unset.
TEST(CommandLine, HomeFolderChoice)
{
    ::setenv("QUORVEL_HOME", "/srv/q", 1);
    EXPECT_EQ(CommandLine::homeFolder("/given"), "/given");
    EXPECT_EQ(CommandLine::homeFolder(""), "/srv/q");
    ::unsetenv("QUORVEL_HOME");
    EXPECT_EQ(CommandLine::homeFolder(""), "/opt/quorvel");
}

TEST(CommandLine, InstanceAndComPortOfOneMoreGateway)
{
    struct Case
    {
        std::vector<std::string> args;
        std::string instance;
        std::string comPort;
        bool error;
    };
    // Instance names made of letters, digits, "-" and "_" pass. A path part, a space, "@", an
    // empty name, 33 characters or a missing value fail. The COM port must be "COM" followed only
    // by digits.
    const Case cases[] = {
        { { "/INSTALL", "--instance", "modem2", "--com-port", "COM4" }, "modem2", "COM4", false },
        { { "/uninstall", "--instance=sim_3" }, "sim_3", "", false },
        { { "/INSTALL", "--instance", "a-B_9" }, "a-B_9", "", false },
        // Names that would change the unit name or the folder.
        { { "/INSTALL", "--instance", "../x" }, "../x", "", true },
        { { "/INSTALL", "--instance", "a b" }, "a b", "", true },
        { { "/INSTALL", "--instance", "x@y" }, "x@y", "", true },
        { { "/INSTALL", "--instance", "" }, "", "", true },
        { { "/INSTALL", "--instance", std::string(33, 'a') }, std::string(33, 'a'), "", true },
        { { "/INSTALL", "--instance" }, "", "", true },
        { { "/INSTALL", "--instance", "m", "--com-port", "COM" }, "m", "COM", true },
        { { "/INSTALL", "--instance", "m", "--com-port", "ttyUSB0" }, "m", "ttyUSB0", true },
        { { "/INSTALL", "--instance", "m", "--com-port", "COM4x" }, "m", "COM4x", true },
        // Only with INSTALL or UNINSTALL, and the port only with an instance.
        { { "--foreground", "--instance", "m" }, "m", "", true },
        { { "/INSTALL", "--com-port", "COM4" }, "", "COM4", true },
    };
    for (const Case &c : cases) {
        std::string trace;
        for (const auto &a : c.args)
            trace += a + " ";
        SCOPED_TRACE(trace);
        const CommandLine cl = CommandLine::parse(c.args);
        EXPECT_EQ(!cl.error.empty(), c.error) << cl.error;
        // Instance and port are compared only for accepted lists; for refused ones only the error
        // is checked.
        if (!c.error) {
            EXPECT_EQ(cl.instance, c.instance);
            EXPECT_EQ(cl.comPort, c.comPort);
        }
    }
}
