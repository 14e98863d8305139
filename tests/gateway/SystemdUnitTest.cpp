/*
 * Tests SystemdUnit, which builds the text of a service unit for the gateway binary and its home
 * folder, with an optional dependency on a database service. It also builds a template for named
 * instances, and installs and removes both under a given unit folder. Unit text is parsed with
 * KeyFileText and compared section by section, so key order and spacing are not checked. Install
 * writes the unit and a relative link in multi-user.target.wants; each instance adds a link to the
 * shared template, and removing the last instance removes the template too.
 */
#include "gateway_core/SystemdUnit.h"

#include "KeyFileText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

// What systemd reads from the unit: each section's keys and values. The order of the keys and
// the blank lines are not part of it; a missing, wrong or repeated key is.
TEST(SystemdUnit, UnitText)
{
    using Keys = KeyFileText::Keys;
    // A bare database name gives both Requires and After on that name with ".service" added.
    const KeyFileText unit(
        SystemdUnit("/opt/quorvel/QuorvelGateway", "/opt/quorvel", "mariadb").text());
    EXPECT_EQ(unit.malformed(), std::vector<std::string>());
    EXPECT_EQ(unit.sectionNames(), (std::set<std::string> { "Unit", "Service", "Install" }));
    EXPECT_EQ(unit.section("Unit"),
        (Keys {
            { "Description", { "QUORVEL Gateway Service" } },
            { "Requires", { "mariadb.service" } },
            { "After", { "mariadb.service" } },
        }));
    EXPECT_EQ(unit.section("Service"),
        (Keys {
            { "Type", { "notify" } },
            { "NotifyAccess", { "main" } },
            { "ExecStart", { "/opt/quorvel/QuorvelGateway --home /opt/quorvel" } },
            { "WorkingDirectory", { "/opt/quorvel" } },
            { "Environment", { "QUORVEL_HOME=/opt/quorvel" } },
            { "TimeoutStartSec", { "120" } },
            { "TimeoutStopSec", { "120" } },
            { "KillMode", { "mixed" } },
            { "Restart", { "on-failure" } },
            { "RestartSec", { "5" } },
            { "User", { "quorvel" } },
            { "Group", { "quorvel" } },
            { "SupplementaryGroups", { "dialout" } },
            { "NoNewPrivileges", { "yes" } },
            { "PrivateTmp", { "yes" } },
            { "ProtectSystem", { "strict" } },
            { "ReadWritePaths", { "/opt/quorvel" } },
        }));
    EXPECT_EQ(unit.section("Install"), (Keys { { "WantedBy", { "multi-user.target" } } }));

    // Paths with blanks, quotes or "%" stay one word and literal.
    const KeyFileText odd(
        SystemdUnit("/srv/my q/QuorvelGateway", "/srv/my q/100%", "wampmysqld.service").text());
    using Values = std::vector<std::string>;
    // A path with a blank is quoted as one word and "%" is doubled so systemd does not expand it;
    // WorkingDirectory takes the path unquoted but still doubled.
    EXPECT_EQ(odd.values("Service", "ExecStart"),
        Values { "\"/srv/my q/QuorvelGateway\" --home \"/srv/my q/100%%\"" });
    EXPECT_EQ(odd.values("Service", "WorkingDirectory"), Values { "/srv/my q/100%%" });
    EXPECT_EQ(odd.values("Service", "Environment"), Values { "\"QUORVEL_HOME=/srv/my q/100%%\"" });
    // A name that already ends in ".service" is used as given.
    EXPECT_EQ(odd.values("Unit", "Requires"), Values { "wampmysqld.service" });
    EXPECT_EQ(odd.values("Service", "ReadWritePaths"), Values { "\"/srv/my q/100%%\"" });
    // quoteArgument wraps its input in double quotes and puts a backslash before each quote and
    // each backslash: a"b\c becomes "a\"b\\c".
    EXPECT_EQ(SystemdUnit::quoteArgument("a\"b\\c"), "\"a\\\"b\\\\c\"");
    // A newline in the home folder makes text() throw, so one value can never end its line and
    // start another key.
    EXPECT_THROW(
        SystemdUnit("/x", "/home\nExecStartPre=/bin/evil", "mariadb").text(), std::runtime_error);
    // Without a database service the unit depends on nothing.
    const KeyFileText alone(SystemdUnit("/x", "/h", "").text());
    EXPECT_EQ(alone.section("Unit"), (Keys { { "Description", { "QUORVEL Gateway Service" } } }));
}

TEST(SystemdUnit, InstallEnablesAndUninstallRemoves)
{
    const fs::path dir = fs::path(QUORVEL_TEST_TMP) / ("units-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const SystemdUnit unit("/opt/quorvel/QuorvelGateway", "/opt/quorvel", "mariadb");
    // install writes QuorvelGW.service with exactly text() and links it from
    // multi-user.target.wants with a relative target.
    unit.install(dir.string());
    std::ifstream in(dir / "QuorvelGW.service");
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), unit.text());
    const fs::path link = dir / "multi-user.target.wants" / "QuorvelGW.service";
    ASSERT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), "../QuorvelGW.service");
    EXPECT_TRUE(fs::exists(link)); // the link resolves
    unit.install(dir.string()); // installing again replaces
    SystemdUnit::uninstall(dir.string());
    EXPECT_FALSE(fs::exists(dir / "QuorvelGW.service"));
    EXPECT_FALSE(fs::is_symlink(link));
    // Uninstalling when nothing is installed throws.
    EXPECT_THROW(SystemdUnit::uninstall(dir.string()), std::runtime_error);
    fs::remove_all(dir);
}

// One template for every instance: each instance runs in its own home folder under
// <home>/instances; the last instance removed takes the template with it, and the main unit
// is left alone throughout.
TEST(SystemdUnit, InstancesShareOneTemplate)
{
    // The template is the main unit with the instance's name and home folder (%i) in it.
    const SystemdUnit unit("/opt/q 1/QuorvelGateway", "/opt/q%", "mariadb");
    const KeyFileText mainUnit(unit.text());
    const KeyFileText t(unit.templateText());
    EXPECT_EQ(t.malformed(), std::vector<std::string>());
    EXPECT_EQ(t.sectionNames(), mainUnit.sectionNames());
    // Expected template: the main unit's Service keys with the four home-dependent values pointed
    // at <home>/instances/%i. %i stays single because systemd is meant to expand it, while the "%"
    // from the home path is doubled. The home path has no blank and is not quoted, while the
    // binary path is.
    KeyFileText::Keys service = mainUnit.section("Service");
    service["ExecStart"] = { "\"/opt/q 1/QuorvelGateway\" --home /opt/q%%/instances/%i" };
    service["WorkingDirectory"] = { "/opt/q%%/instances/%i" };
    service["Environment"] = { "QUORVEL_HOME=/opt/q%%/instances/%i" };
    service["ReadWritePaths"] = { "/opt/q%%/instances/%i" };
    EXPECT_EQ(t.section("Service"), service);
    KeyFileText::Keys unitSection = mainUnit.section("Unit");
    unitSection["Description"] = { "QUORVEL Gateway Service %i" };
    EXPECT_EQ(t.section("Unit"), unitSection);
    EXPECT_EQ(t.values("Unit", "Requires"), std::vector<std::string> { "mariadb.service" });
    EXPECT_EQ(t.section("Install"), mainUnit.section("Install"));

    const fs::path dir = fs::path(QUORVEL_TEST_TMP) / ("instances-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const SystemdUnit installed("/opt/quorvel/QuorvelGateway", "/opt/quorvel", "mariadb");
    installed.install(dir.string());
    // Each instance is a link named QuorvelGW@<name>.service pointing to the one template.
    installed.installInstance(dir.string(), "modem2");
    installed.installInstance(dir.string(), "modem3");
    const fs::path wants = dir / "multi-user.target.wants";
    EXPECT_EQ(fs::read_symlink(wants / "QuorvelGW@modem2.service"), "../QuorvelGW@.service");
    EXPECT_TRUE(fs::exists(wants / "QuorvelGW@modem3.service"));
    // An instance name containing "../" throws.
    EXPECT_THROW(installed.installInstance(dir.string(), "../evil"), std::runtime_error);

    SystemdUnit::uninstallInstance(dir.string(), "modem2");
    EXPECT_FALSE(fs::is_symlink(wants / "QuorvelGW@modem2.service"));
    EXPECT_TRUE(fs::exists(dir / "QuorvelGW@.service"));
    // Removing an instance that is no longer installed throws.
    EXPECT_THROW(SystemdUnit::uninstallInstance(dir.string(), "modem2"), std::runtime_error);
    SystemdUnit::uninstallInstance(dir.string(), "modem3");
    // modem3 was the last instance, so its link and the template both go, while the main unit and
    // its link stay.
    EXPECT_FALSE(fs::exists(dir / "QuorvelGW@.service"));
    EXPECT_TRUE(fs::exists(dir / "QuorvelGW.service"));
    EXPECT_TRUE(fs::exists(wants / "QuorvelGW.service"));
    fs::remove_all(dir);
}
