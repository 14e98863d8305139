/*
 * Tests ServiceControl against StandInBus, a private D-Bus daemon with a scripted systemd manager
 * that the suite starts once and shares. Each case scripts a unit under its own name, then calls
 * readState, start or stop with a View as the dialog shows it. It checks the label, the two button
 * flags and the error text that come back, and how many StartUnit and StopUnit requests the unit
 * received. Polls are short to keep cases quick, and the 60s wait limit is lowered only in cases
 * that must reach it.
 */
#include "gateway_settings/ServiceControl.h"

#include "StandInBus.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>

using gateway_settings::ServiceControl;
using namespace std::chrono_literals;
using View = ServiceControl::View;

namespace {

class ServiceControlTest : public ::testing::Test
{
protected:
    // The StandInBus constructor sets DBUS_SYSTEM_BUS_ADDRESS, so every ServiceControl in the
    // suite reaches that bus. The reset after the last test stops the manager and the daemon.
    static void SetUpTestSuite() { s_bus = std::make_unique<StandInBus>(); }
    static void TearDownTestSuite() { s_bus.reset(); }

    // Short polls; a long limit that only a wait that never ends would reach.
    static ServiceControl control(const std::string &name)
    {
        ServiceControl c(name);
        c.setPollInterval(10ms);
        c.setWaitLimit(60s);
        return c;
    }
    // The lower-case "inconnu" differs from the "Inconnu" that results carry, so a label that
    // comes back untouched can be told apart from one that was set.
    static View dialog(bool startEnabled, bool stopEnabled)
    {
        View v;
        v.stateLabel = "inconnu";
        v.startEnabled = startEnabled;
        v.stopEnabled = stopEnabled;
        return v;
    }

    static std::unique_ptr<StandInBus> s_bus;
};

std::unique_ptr<StandInBus> ServiceControlTest::s_bus;

using Clock = std::chrono::steady_clock;

} // namespace

// The states string lists what the unit reports, and a pending activating or deactivating is
// expected to be polled through to a settled state, so "starting" reads as running and "stopping"
// as stopped. The dialog starts with start disabled and stop enabled. Maintenance and a not-found
// unit get "Inconnu" and keep both flags as they were.
TEST_F(ServiceControlTest, ReadStateShowsWhatTheServiceIsDoing)
{
    struct Case
    {
        const char *name;
        const char *loadState;
        const char *states;
        const char *label;
        bool startEnabled; // from a dialog with start disabled and stop enabled
        bool stopEnabled;
    };
    const Case cases[] = {
        { "stopped", "loaded", "inactive", "Arrêté", true, false },
        { "failed", "loaded", "failed", "Arrêté", true, false },
        { "running", "loaded", "active", "En cours d'exécution", false, true },
        { "starting", "loaded", "activating,activating,activating,active", "En cours d'exécution",
            false, true },
        { "stopping", "loaded", "deactivating,deactivating,inactive", "Arrêté", true, false },
        { "paused", "loaded", "maintenance", "Inconnu", false, true },
        { "missing", "not-found", "inactive", "Inconnu", false, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A unit name per case keeps each case's script and request counts apart from the others.
        const std::string name = std::string("read-") + c.name;
        s_bus->setUnit(name + ".service", c.loadState, c.states);
        const View v = control(name).readState(dialog(false, true));
        EXPECT_EQ(v.stateLabel, c.label);
        EXPECT_EQ(v.startEnabled, c.startEnabled);
        EXPECT_EQ(v.stopEnabled, c.stopEnabled);
        EXPECT_EQ(v.errorMessage, "");
    }
}

// A unit that stays activating is polled until the 300ms limit. The result is then labelled
// "Inconnu" with state 2, and the buttons keep the dialog's values.
TEST_F(ServiceControlTest, ReadStateGivesUpOnAStuckPendingState)
{
    s_bus->setUnit("read-stuck.service", "loaded", "activating");
    ServiceControl c = control("read-stuck");
    c.setWaitLimit(300ms);
    const auto start = Clock::now();
    const View v = c.readState(dialog(true, false));
    EXPECT_GE(Clock::now() - start, 300ms);
    EXPECT_EQ(v.stateLabel, "Inconnu");
    EXPECT_EQ(v.state, 2);
    EXPECT_TRUE(v.startEnabled);
    EXPECT_FALSE(v.stopEnabled);
}

// onStart is what the unit reports after StartUnit. A request is sent only from a stopped unit:
// one already active or activating gets none. The result follows the state reached, not the
// dialog's buttons, and has no error text even in the "refused" case, which still counts one
// request but ends stopped.
TEST_F(ServiceControlTest, Start)
{
    struct Case
    {
        const char *name;
        const char *states;
        const char *onStart;
        unsigned startRequests;
        bool running; // the state reached: running, else stopped
    };
    const Case cases[] = {
        { "already-running", "active", "inactive", 0, true },
        { "normal", "inactive", "inactive,activating,activating,active", 1, true },
        { "pending-at-click", "activating,activating,active", "", 0, true },
        { "pending-then-fails", "activating,activating,failed", "", 0, false },
        { "falls-back", "inactive", "activating,activating,failed", 1, false },
        { "refused", "inactive", "!", 1, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string("start-") + c.name;
        s_bus->setUnit(name + ".service", "loaded", c.states, c.onStart);
        // The dialog as it shows a service it could not read.
        const View before = dialog(true, true);
        const auto t0 = Clock::now();
        const View v = control(name).start(before);
        // 30s is half of the 60s limit that control() sets, so passing this check means the unit's
        // state ended the wait.
        EXPECT_LT(Clock::now() - t0, 30s); // ended by the service's state, not by the limit
        EXPECT_EQ(s_bus->calls(name + ".service").first, c.startRequests);
        EXPECT_EQ(v.stateLabel, c.running ? "En cours d'exécution" : "Arrêté");
        EXPECT_EQ(v.startEnabled, !c.running);
        EXPECT_EQ(v.stopEnabled, c.running);
        EXPECT_EQ(v.errorMessage, "");
    }
}

// The start request is counted, but the unit never leaves inactive, so the wait runs the full
// 300ms and the View shows the stopped label with state 1.
TEST_F(ServiceControlTest, StartThatIsNeverTakenUpEndsAtTheLimit)
{
    s_bus->setUnit("start-never.service", "loaded", "inactive", "inactive");
    ServiceControl c = control("start-never");
    c.setWaitLimit(300ms);
    const auto t0 = Clock::now();
    const View v = c.start(dialog(true, true));
    EXPECT_GE(Clock::now() - t0, 300ms);
    EXPECT_EQ(s_bus->calls("start-never.service").first, 1u);
    EXPECT_EQ(v.state, 1);
    EXPECT_EQ(v.stateLabel, "Arrêté");
    EXPECT_TRUE(v.startEnabled);
    EXPECT_FALSE(v.stopEnabled);
}

// onStop is setUnit's fifth argument, with onStart left empty. A stop request goes only to a unit
// not already stopped, and the result follows what the unit reports after the wait, so one that
// goes back to active after deactivating ends up running.
TEST_F(ServiceControlTest, Stop)
{
    struct Case
    {
        const char *name;
        const char *states;
        const char *onStop;
        unsigned stopRequests;
        bool stopped; // the state reached: stopped, else running
    };
    const Case cases[] = {
        { "already-stopped", "inactive", "active", 0, true },
        { "normal", "active", "active,deactivating,deactivating,inactive", 1, true },
        { "refused-and-running", "active", "deactivating,active", 1, false },
        { "refused", "active", "!", 1, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string("stop-") + c.name;
        s_bus->setUnit(name + ".service", "loaded", c.states, "", c.onStop);
        const View before = dialog(true, true);
        const auto t0 = Clock::now();
        const View v = control(name).stop(before);
        EXPECT_LT(Clock::now() - t0, 30s);
        EXPECT_EQ(s_bus->calls(name + ".service").second, c.stopRequests);
        EXPECT_EQ(v.stateLabel, c.stopped ? "Arrêté" : "En cours d'exécution");
        EXPECT_EQ(v.startEnabled, c.stopped);
        EXPECT_EQ(v.stopEnabled, !c.stopped);
    }

    // A service that stays running after the stop request: the wait ends at the limit.
    s_bus->setUnit("stop-stays.service", "loaded", "active", "", "active");
    ServiceControl c = control("stop-stays");
    c.setWaitLimit(300ms);
    const View v = c.stop(dialog(true, true));
    EXPECT_EQ(s_bus->calls("stop-stays.service").second, 1u);
    // The wait ended at the limit with the unit still active, giving state 4 and the running
    // label.
    EXPECT_EQ(v.state, 4);
    EXPECT_EQ(v.stateLabel, "En cours d'exécution");
    EXPECT_FALSE(v.startEnabled);
    EXPECT_TRUE(v.stopEnabled);
}

// Two ways the unit cannot be reached: a name the manager was never given, and a bus address whose
// socket path does not exist. readState must give "Inconnu" with state 0, start and stop must hand
// back the dialog's View unchanged, and no request may reach the manager.
TEST_F(ServiceControlTest, MissingServiceOrManagerChangesNothing)
{
    const View before = dialog(true, true);
    for (const char *address : { "", "unix:path=/nonexistent/quorvel-bus" }) {
        SCOPED_TRACE(address);
        // The private bus address is put back right after the three calls, so the calls() check at
        // the end, and later tests, talk to the private bus again.
        const std::string saved = s_bus->address();
        if (*address)
            ::setenv("DBUS_SYSTEM_BUS_ADDRESS", address, 1);
        const ServiceControl c = control("NotInstalled");
        const auto t0 = Clock::now();
        const View read = c.readState(before);
        const View started = c.start(before);
        const View stopped = c.stop(before);
        const auto took = Clock::now() - t0;
        ::setenv("DBUS_SYSTEM_BUS_ADDRESS", saved.c_str(), 1);
        EXPECT_LT(took, 30s);
        EXPECT_EQ(read.stateLabel, "Inconnu");
        EXPECT_EQ(read.state, 0);
        for (const View &v : { started, stopped }) {
            EXPECT_EQ(v.stateLabel, before.stateLabel);
            EXPECT_EQ(v.startEnabled, before.startEnabled);
            EXPECT_EQ(v.stopEnabled, before.stopEnabled);
            EXPECT_EQ(v.errorMessage, "");
        }
        // The dialog had both buttons enabled, and every result, readState's included, keeps them
        // enabled.
        for (const View &v : { read, started, stopped }) {
            EXPECT_TRUE(v.startEnabled);
            EXPECT_TRUE(v.stopEnabled);
        }
    }
    EXPECT_EQ(s_bus->calls("NotInstalled.service"), std::make_pair(0u, 0u));
}
