#include "SystemdUnit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(SystemdUnit, UnitText)
{
    const SystemdUnit unit("/opt/quorvel/QuorvelGateway", "/opt/quorvel", "mariadb");
    EXPECT_EQ(unit.text(),
        "[Unit]\n"
        "Description=QUORVEL Gateway Service\n"
        "Requires=mariadb.service\n"
        "After=mariadb.service\n"
        "\n[Service]\n"
        "Type=notify\n"
        "NotifyAccess=main\n"
        "ExecStart=/opt/quorvel/QuorvelGateway --home /opt/quorvel\n"
        "WorkingDirectory=/opt/quorvel\n"
        "Environment=QUORVEL_HOME=/opt/quorvel\n"
        "TimeoutStartSec=120\n"
        "TimeoutStopSec=120\n"
        "KillMode=mixed\n"
        "Restart=on-failure\n"
        "RestartSec=5\n"
        "User=quorvel\n"
        "Group=quorvel\n"
        "SupplementaryGroups=dialout\n"
        "NoNewPrivileges=yes\n"
        "PrivateTmp=yes\n"
        "ProtectSystem=strict\n"
        "ReadWritePaths=/opt/quorvel\n"
        "\n[Install]\n"
        "WantedBy=multi-user.target\n");
    // Paths with blanks, quotes or "%" stay one word and literal.
    const SystemdUnit odd("/srv/my q/QuorvelGateway", "/srv/my q/100%", "wampmysqld.service");
    const std::string t = odd.text();
    EXPECT_NE(t.find("ExecStart=\"/srv/my q/QuorvelGateway\" --home \"/srv/my q/100%%\"\n"),
        std::string::npos)
        << t;
    EXPECT_NE(t.find("WorkingDirectory=/srv/my q/100%%\n"), std::string::npos);
    EXPECT_NE(t.find("Environment=\"QUORVEL_HOME=/srv/my q/100%%\"\n"), std::string::npos);
    EXPECT_NE(t.find("Requires=wampmysqld.service\n"), std::string::npos);
    EXPECT_NE(t.find("ReadWritePaths=\"/srv/my q/100%%\"\n"), std::string::npos);
    EXPECT_EQ(SystemdUnit::quoteArgument("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_THROW(
        SystemdUnit("/x", "/home\nExecStartPre=/bin/evil", "mariadb").text(), std::runtime_error);
    EXPECT_EQ(SystemdUnit("/x", "/h", "").text().find("Requires="), std::string::npos);
}

TEST(SystemdUnit, InstallEnablesAndUninstallRemoves)
{
    const fs::path dir = fs::path(QUORVEL_TEST_TMP) / ("units-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const SystemdUnit unit("/opt/quorvel/QuorvelGateway", "/opt/quorvel", "mariadb");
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
    EXPECT_THROW(SystemdUnit::uninstall(dir.string()), std::runtime_error);
    fs::remove_all(dir);
}

// One template for every instance: each instance runs in its own home folder under
// <home>/instances; the last instance removed takes the template with it, and the main unit
// is left alone throughout.
TEST(SystemdUnit, InstancesShareOneTemplate)
{
    const SystemdUnit unit("/opt/q 1/QuorvelGateway", "/opt/q%", "mariadb");
    const std::string t = unit.templateText();
    EXPECT_NE(t.find("Description=QUORVEL Gateway Service %i\n"), std::string::npos) << t;
    EXPECT_NE(t.find("ExecStart=\"/opt/q 1/QuorvelGateway\" --home /opt/q%%/instances/%i\n"),
        std::string::npos)
        << t;
    EXPECT_NE(t.find("WorkingDirectory=/opt/q%%/instances/%i\n"), std::string::npos) << t;
    EXPECT_NE(t.find("Environment=QUORVEL_HOME=/opt/q%%/instances/%i\n"), std::string::npos) << t;
    EXPECT_NE(t.find("ReadWritePaths=/opt/q%%/instances/%i\n"), std::string::npos) << t;
    EXPECT_NE(t.find("Requires=mariadb.service\n"), std::string::npos);

    const fs::path dir = fs::path(QUORVEL_TEST_TMP) / ("instances-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const SystemdUnit main("/opt/quorvel/QuorvelGateway", "/opt/quorvel", "mariadb");
    main.install(dir.string());
    main.installInstance(dir.string(), "modem2");
    main.installInstance(dir.string(), "modem3");
    const fs::path wants = dir / "multi-user.target.wants";
    EXPECT_EQ(fs::read_symlink(wants / "QuorvelGW@modem2.service"), "../QuorvelGW@.service");
    EXPECT_TRUE(fs::exists(wants / "QuorvelGW@modem3.service"));
    EXPECT_THROW(main.installInstance(dir.string(), "../evil"), std::runtime_error);

    SystemdUnit::uninstallInstance(dir.string(), "modem2");
    EXPECT_FALSE(fs::is_symlink(wants / "QuorvelGW@modem2.service"));
    EXPECT_TRUE(fs::exists(dir / "QuorvelGW@.service"));
    EXPECT_THROW(SystemdUnit::uninstallInstance(dir.string(), "modem2"), std::runtime_error);
    SystemdUnit::uninstallInstance(dir.string(), "modem3");
    EXPECT_FALSE(fs::exists(dir / "QuorvelGW@.service"));
    EXPECT_TRUE(fs::exists(dir / "QuorvelGW.service"));
    EXPECT_TRUE(fs::exists(wants / "QuorvelGW.service"));
    fs::remove_all(dir);
}
