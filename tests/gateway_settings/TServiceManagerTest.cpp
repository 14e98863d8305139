/*
 * Checks how TServiceManager turns a unit's ActiveState into an integer state, how short names
 * become unit names, that start and stop requests only queue jobs, how the start type follows the
 * unit file state, and that calls fail when no manager connection exists. One StandInBus, held by
 * the fixture, is scripted with setUnit and setUnitFile before each manager is opened. Its calls
 * and fileCalls counters show which requests reached it. Each check runs ConnectManager, then
 * OpenNamedService, then the query or request, and NothingWorksWithoutTheManager shows that this
 * order is required.
 */
#include "gateway_settings/TServiceManager.h"

#include "StandInBus.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using gateway_settings::TServiceManager;

namespace {

// The bus lives from the first test of the suite to the last, so units scripted in one test stay
// visible to later tests. Each test therefore scripts every unit whose state it checks.
class TServiceManagerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_bus = std::make_unique<StandInBus>(); }
    static void TearDownTestSuite() { s_bus.reset(); }

    static std::unique_ptr<StandInBus> s_bus;
};

std::unique_ptr<StandInBus> TServiceManagerTest::s_bus;

} // namespace

TEST_F(TServiceManagerTest, StateComesFromActiveState)
{
    struct Case
    {
        const char *activeState;
        int state;
    };
    // Expected integers for each ActiveState: 1 for inactive and failed, 2 for activating, 3 for
    // deactivating, 4 for active and reloading, and 0 for any other value. An unknown state
    // therefore reads like a missing service.
    const Case cases[] = {
        { "inactive", 1 },
        { "failed", 1 },
        { "activating", 2 },
        { "deactivating", 3 },
        { "active", 4 },
        { "reloading", 4 },
        { "maintenance", 0 },
        { "paused", 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.activeState);
        // Each case gets its own unit, but OpenNamedService is given the name without .service, so
        // the manager must add the suffix; the active case opens state-active.service.
        const std::string unit = std::string("state-") + c.activeState + ".service";
        s_bus->setUnit(unit, "loaded", c.activeState);
        TServiceManager m;
        ASSERT_TRUE(m.ConnectManager(nullptr, nullptr, TServiceManager::ManagerAllAccess));
        ASSERT_TRUE(m.OpenNamedService(std::string("state-") + c.activeState));
        EXPECT_EQ(m.GetState(), c.state);
        // IsRunning and IsStopped must agree with GetState: true only for 4 and for 1
        // respectively.
        EXPECT_EQ(m.IsRunning(), c.state == 4);
        EXPECT_EQ(m.IsStopped(), c.state == 1);
    }
}

TEST_F(TServiceManagerTest, UnitNames)
{
    s_bus->setUnit("QuorvelGW.service", "loaded", "active");
    s_bus->setUnit("mariadb.socket", "loaded", "activating");
    struct Case
    {
        const char *name;
        int state;
    };
    // A bare name gains .service and a name with a suffix is used as it is. So mariadb looks for
    // mariadb.service, which was never scripted, and gives 0 with OpenNamedService false.
    for (const Case &c : { Case { "QuorvelGW", 4 }, Case { "QuorvelGW.service", 4 },
             Case { "mariadb.socket", 2 }, Case { "mariadb", 0 } }) {
        SCOPED_TRACE(c.name);
        TServiceManager m;
        ASSERT_TRUE(m.ConnectManager());
        EXPECT_EQ(m.OpenNamedService(c.name), c.state != 0);
        EXPECT_EQ(m.GetState(), c.state);
    }
}

TEST_F(TServiceManagerTest, RequestsQueueJobsWithoutWaiting)
{
    // Scripted so that an accepted start leads to activating and then active, and an accepted stop
    // leads to deactivating and then inactive.
    s_bus->setUnit(
        "job.service", "loaded", "inactive", "activating,active", "deactivating,inactive");
    TServiceManager m;
    ASSERT_TRUE(m.ConnectManager());
    ASSERT_TRUE(m.OpenNamedService("job"));
    EXPECT_TRUE(m.IsStopped());
    const char *const args[] = { "ignored" };
    EXPECT_TRUE(m.RequestStart(1, args));
    EXPECT_EQ(s_bus->calls("job.service"), std::make_pair(1u, 0u));
    EXPECT_EQ(m.GetState(), 2); // returned while the job runs
    // Reading 2 and then 4 shows that RequestStart returned without waiting for the job and
    // without reading the state itself, since such a read would have used up the activating step.
    EXPECT_EQ(m.GetState(), 4);
    EXPECT_TRUE(m.RequestStop());
    EXPECT_EQ(s_bus->calls("job.service"), std::make_pair(1u, 1u));
    EXPECT_EQ(m.GetState(), 3);
    EXPECT_EQ(m.GetState(), 1);

    // The "!" scripts make the bus refuse both requests. Refused calls are still counted, so (1,
    // 1) shows each was sent once, and the unit stays inactive (state 1).
    s_bus->setUnit("refused.service", "loaded", "inactive", "!", "!");
    TServiceManager r;
    ASSERT_TRUE(r.ConnectManager());
    ASSERT_TRUE(r.OpenNamedService("refused"));
    EXPECT_FALSE(r.RequestStart());
    EXPECT_FALSE(r.RequestStop());
    EXPECT_EQ(s_bus->calls("refused.service"), std::make_pair(1u, 1u));
    EXPECT_EQ(r.GetState(), 1);
}

TEST_F(TServiceManagerTest, MissingServiceGivesStateZero)
{
    TServiceManager m;
    ASSERT_TRUE(m.ConnectManager());
    EXPECT_FALSE(m.OpenNamedService("NotInstalled"));
    EXPECT_EQ(m.GetState(), 0);
    EXPECT_FALSE(m.IsRunning());
    EXPECT_FALSE(m.IsStopped());
    EXPECT_FALSE(m.RequestStart());
    EXPECT_FALSE(m.RequestStop());
    // No start or stop reaches the bus for a service that failed to open.
    EXPECT_EQ(s_bus->calls("NotInstalled.service"), std::make_pair(0u, 0u));
}

TEST_F(TServiceManagerTest, StartTypeThroughUnitFiles)
{
    s_bus->setUnit("QuorvelGW.service", "loaded", "inactive");
    s_bus->setUnitFile("QuorvelGW.service", "disabled");
    TServiceManager m;
    ASSERT_TRUE(m.ConnectManager());
    ASSERT_TRUE(m.OpenNamedService("QuorvelGW"));
    EXPECT_EQ(m.GetStartType(), "disabled");
    EXPECT_TRUE(m.SetStartType(true));
    EXPECT_EQ(m.GetStartType(), "enabled");
    EXPECT_TRUE(m.SetStartType(false));
    EXPECT_EQ(m.GetStartType(), "disabled");
    const StandInBus::FileCalls calls = s_bus->fileCalls("QuorvelGW.service");
    EXPECT_EQ(calls.enables, 1u);
    EXPECT_EQ(calls.disables, 1u);
    // Two reloads for the two accepted unit file changes.
    EXPECT_EQ(calls.reloads, 2u);
    // Starting and stopping are not part of it.
    EXPECT_EQ(s_bus->calls("QuorvelGW.service"), std::make_pair(0u, 0u));

    // With refusal switched on, the enable fails, the file state stays disabled and no reload is
    // counted.
    s_bus->setUnitFile("QuorvelGW.service", "disabled", true);
    EXPECT_FALSE(m.SetStartType(true));
    EXPECT_EQ(m.GetStartType(), "disabled");
    EXPECT_EQ(s_bus->fileCalls("QuorvelGW.service").reloads, 0u);

    TServiceManager missing;
    ASSERT_TRUE(missing.ConnectManager());
    EXPECT_FALSE(missing.OpenNamedService("NotInstalled"));
    // Without an open service, GetStartType gives an empty string and SetStartType fails.
    EXPECT_EQ(missing.GetStartType(), "");
    EXPECT_FALSE(missing.SetStartType(true));

    // Only enabled and enabled-runtime count as starting automatically; the other unit file states
    // and the empty string do not.
    for (const char *state : { "enabled", "enabled-runtime" })
        EXPECT_TRUE(TServiceManager::IsAutomaticStartType(state)) << state;
    for (const char *state : { "disabled", "static", "masked", "linked", "" })
        EXPECT_FALSE(TServiceManager::IsAutomaticStartType(state)) << state;
}

TEST_F(TServiceManagerTest, NothingWorksWithoutTheManager)
{
    s_bus->setUnit("present.service", "loaded", "active");
    {
        TServiceManager notConnected;
        // Opening without ConnectManager fails even for a unit the bus reports as active.
        EXPECT_FALSE(notConnected.OpenNamedService("present"));
        EXPECT_EQ(notConnected.GetState(), 0);
        EXPECT_FALSE(notConnected.RequestStart());
    }
    {
        TServiceManager remote;
        // Passing a host name makes ConnectManager fail.
        EXPECT_FALSE(
            remote.ConnectManager("otherhost", nullptr, TServiceManager::ManagerAllAccess));
        EXPECT_FALSE(remote.OpenNamedService("present"));
    }
    // The system bus address is pointed at a path with no bus, and every result is kept in a
    // local. The real address is restored before any expectation runs, so later tests in the suite
    // still reach the suite's bus.
    const std::string address = s_bus->address();
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/quorvel-bus", 1);
    TServiceManager noBus;
    const bool connected = noBus.ConnectManager();
    const bool opened = noBus.OpenNamedService("present");
    const int state = noBus.GetState();
    const bool started = noBus.RequestStart();
    const bool stopped = noBus.RequestStop();
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", address.c_str(), 1);
    EXPECT_FALSE(connected);
    EXPECT_FALSE(opened);
    EXPECT_EQ(state, 0);
    EXPECT_FALSE(started);
    EXPECT_FALSE(stopped);
    // None of the failed calls reached the suite's bus.
    EXPECT_EQ(s_bus->calls("present.service"), std::make_pair(0u, 0u));
}
