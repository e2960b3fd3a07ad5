/*
 * Tests the bridge between the keep-awake model and the widget, which share a defaults group and
 * signal each other over D-Bus. The widget side stores a command and sends a Command signal; the
 * bridge removes the command, applies it to the model if its time is acceptable, writes a snapshot
 * to the group and sends Reload signals. Signals leave their work on a queue that the test runs by
 * hand, so a test dispatches the connection and then calls settle() before it looks at the model
 * or the snapshot.
 */
#include "Beamwisp/Services/Widget/WidgetBridge.hpp"

#include "BeamwispKit/Widget/WidgetShared.hpp"
#include "support/Beamwisp/KeepAwakeModelFixture.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Patience.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace beamwisp {
namespace {

class WidgetBridgeTest : public test::KeepAwakeModelFixture {
protected:
    test::PrivateBus daemon;
    Bus appBus = daemon.connect();
    Bus widgetBus = daemon.connect();
    // Points into the backend that `group` owns. It must stay declared above `group`, whose
    // initialiser sets it; declared below, its own null initialiser would wipe the pointer out
    // again.
    test::RecordingDefaultsBackend* groupBackend = nullptr;
    std::unique_ptr<UserDefaults> group = [this] {
        auto backend = std::make_unique<test::RecordingDefaultsBackend>();
        groupBackend = backend.get();
        return std::make_unique<UserDefaults>(std::move(backend), center);
    }();
    std::vector<std::string> reloads;
    // The callback appends to `reloads`, which is declared first so that it outlives the
    // subscription.
    BusSlot reloadSlot = *widgetBus.subscribe({"", WidgetBridge::objectPath, WidgetBridge::interfaceName(), "Reload"},
                                              [this](Message& signal) {
                                                  if (auto kind = signal.readString()) reloads.push_back(*kind);
                                              });
    std::unique_ptr<WidgetBridge> bridge;

    void SetUp() override { started(); }
    // Kept out of SetUp so that a test can store a command before the bridge exists.
    void make() {
        bridge = std::make_unique<WidgetBridge>(*model, *group, WidgetBridge::Surroundings{clock, queue, appBus});
        settle();
    }
    // Negative values lie in the past: -10 makes a command that was issued ten seconds ago.
    void leaveCommand(bool setAwake, double issuedAfterNow) {
        WidgetShared::write(WidgetCommand{UUID::random(), setAwake, now().adding(issuedAfterNow)}, *group);
    }
    long snapshotWrites() const { return groupBackend->changesOf(std::string(WidgetShared::snapshotKey)); }
    bool commandStored() const { return group->hasStoredValue(std::string(WidgetShared::commandKey)); }
    // The signal has reached the application's connection, which left its work on the queue.
    bool signalArrived() {
        // Only dispatches the connection and leaves the queue alone, so a pending entry marks the
        // arrival. The queue must be settled before the signal is sent, or older work would be
        // taken for it.
        return test::turnUntil([this] { return queue.pendingCount() > 0; },
                               [this] {
                                   appBus.dispatch();
                                   std::this_thread::sleep_for(std::chrono::milliseconds(5));
                               });
    }
    // The reload signals that reach the widget's connection: at least `atLeast` of them, however
    // long they take, and those that came with them.
    std::vector<std::string> heardReloads(std::size_t atLeast) {
        test::turnUntil([&] { return reloads.size() >= atLeast; },
                        [this] {
                            widgetBus.dispatch();
                            std::this_thread::sleep_for(std::chrono::milliseconds(5));
                        });
        // Picks up signals that came in behind the last one counted. The exchange then empties the
        // list, so the next call reports only newer ones.
        widgetBus.dispatch();
        return std::exchange(reloads, {});
    }
};

TEST_F(WidgetBridgeTest, ACommandIsCarriedOutFromTenSecondsBeforeToOneSecondAfterAndItsKeyGoesEitherWay) {
    struct Case {
        const char* name;
        double issuedAfterNow;
        bool carriedOut;
    };
    make();
    // The limits themselves are accepted: -10 and 1 are carried out, while -11 and 1.5 are
    // dropped.
    for (const Case& c : {Case{"exactly ten seconds old", -10, true}, Case{"one second ahead", 1, true},
                          Case{"eleven seconds old", -11, false}, Case{"one and a half seconds ahead", 1.5, false}}) {
        SCOPED_TRACE(c.name);
        leaveCommand(true, c.issuedAfterNow);
        bridge->handleCommand();
        settle();
        EXPECT_EQ(model->manualHolder().has_value(), c.carriedOut);
        EXPECT_FALSE(commandStored());
        // Ends the session that an accepted command started; otherwise the next case would begin
        // with a manual holder and a dropped command would look carried out.
        if (model->manualHolder()) model->toggle();
        settle();
    }
}

TEST_F(WidgetBridgeTest, ACommandThatChangesNothingStillRewritesTheSnapshot) {
    make();
    model->start(AwakeDuration::minutes(30));
    settle();
    const Holder session = *model->manualHolder();
    // Counted after settle(), so the write for the session's own start is included and the one
    // extra write belongs to the command.
    const long before = snapshotWrites();
    leaveCommand(true, 0);
    bridge->handleCommand();
    settle();
    EXPECT_EQ(*model->manualHolder(), session) << "the running session is left alone";
    EXPECT_EQ(snapshotWrites(), before + 1);

    // Ends the manual session, so the command to stop below finds no manual holder to end.
    model->toggle();
    addRule();  // only an automatic holder keeps the computer awake
    const long withRule = snapshotWrites();
    leaveCommand(false, 0);
    bridge->handleCommand();
    settle();
    EXPECT_TRUE(model->state().isAwake()) << "automatic holders are never touched";
    EXPECT_EQ(snapshotWrites(), withRule + 1);
}

TEST_F(WidgetBridgeTest, TheSignalLeadsToTheCommandAndASignalWithoutOneWritesNothing) {
    make();
    // Making the bridge already announces one reload for each kind. Taking them out here keeps
    // them from being mistaken for answers to the signal sent next.
    EXPECT_EQ(heardReloads(2), (std::vector{WidgetShared::widgetKind(), WidgetShared::controlKind()}));
    const long before = snapshotWrites();
    // The signal carries no command of its own, as that is read from the group. The same message
    // can therefore be sent again below, once a command is stored.
    auto signal = widgetBus.newSignal(WidgetBridge::objectPath, WidgetBridge::interfaceName(), "Command");
    ASSERT_TRUE(signal && widgetBus.send(*signal));
    ASSERT_TRUE(signalArrived());
    settle();
    EXPECT_EQ(snapshotWrites(), before);
    // No reload is expected, so 0 leaves no number to wait for.
    EXPECT_TRUE(heardReloads(0).empty());

    leaveCommand(true, 0);
    ASSERT_TRUE(widgetBus.send(*signal));
    ASSERT_TRUE(signalArrived());
    settle();
    EXPECT_TRUE(model->manualHolder().has_value());
    EXPECT_TRUE(WidgetShared::readSnapshot(*group).manualActive);
    EXPECT_EQ(heardReloads(2), (std::vector{WidgetShared::widgetKind(), WidgetShared::controlKind()}));
}

TEST_F(WidgetBridgeTest, ACommandLeftBeforeStartRunsRightAfterTheFirstSnapshot) {
    // Two seconds old is within the ten-second limit, so the command still counts when the bridge
    // is made after it.
    leaveCommand(true, -2);
    make();
    EXPECT_TRUE(model->manualHolder().has_value());
    // Only writes to the snapshot key are counted, so storing the command does not add to the two.
    EXPECT_EQ(snapshotWrites(), 2) << "the first snapshot, then the command's";
    EXPECT_TRUE(WidgetShared::readSnapshot(*group).manualActive);
    EXPECT_EQ(WidgetBridge::current(), bridge.get());
}

TEST_F(WidgetBridgeTest, QuittingLeavesTheNotRunningSnapshotAndUnchangedStatesWriteNothing) {
    make();
    const long before = snapshotWrites();
    model->refresh();
    settle();
    EXPECT_EQ(snapshotWrites(), before);
    // There is no settle() after this call: the last snapshot has to be written before it returns,
    // without relying on queued work.
    bridge->applicationWillTerminate();
    EXPECT_EQ(WidgetShared::readSnapshot(*group), WidgetSnapshot::notRunning());
    EXPECT_FALSE(WidgetShared::readSnapshot(*group).appRunning);
}

}  // namespace
}  // namespace beamwisp
