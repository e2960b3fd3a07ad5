/*
 * Checks how bound shortcuts become numbered key grabs, and how a press of one finds its way back
 * to a target. Most tests swap the real grabs for a recording double, so a map goes in through
 * apply, the grabs asked for are read from a log, and presses are injected by number. The X11
 * tests run the same centre against a private server with synthetic key presses. There the outcome
 * arrives asynchronously, so they wait for presses before comparing.
 */
#include "Beamwisp/Services/HotKeys/HotKeyCenter.hpp"

#include "Beamwisp/Services/Loop/QtEventLoop.hpp"
#include "Linux/Keys/X11KeyGrabs.hpp"
#include "Linux/Loop/PollLoop.hpp"
#include "support/Beamwisp/RecordingKeyGrabs.hpp"
#include "support/Linux/X11KeyPresser.hpp"
#include "support/Linux/XvfbDisplay.hpp"
#include "support/Qml/Eventually.hpp"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <vector>

namespace beamwisp {
namespace {

using test::altKey;
using test::controlKey;
using test::superKey;

const HotKeySpec controlOptionCommandA{0, HotKeyModifiers::control | HotKeyModifiers::option |
                                              HotKeyModifiers::command};                  // Ctrl+Alt+Super+A
const HotKeySpec controlOptionP{35, HotKeyModifiers::control | HotKeyModifiers::option};  // Ctrl+Alt+P
// The same chords as the two specs above, spelled as the keys to hold down: option is pressed as
// Alt and command as Super. A spec and its press list have to change together, or the X11 tests
// wait for a press that never matches.
const std::vector<std::uint32_t> pressToggle{controlKey, altKey, superKey, 'a'};
const std::vector<std::uint32_t> pressOpenPanel{controlKey, altKey, 'p'};

// The toggle binding is set first, yet the centre numbers openPanel 1 and toggle 2. That is why
// tests which press number 2 on this map expect toggle.
HotKeyMap bothBound() {
    HotKeyMap map;
    map.set(controlOptionCommandA, HotKeyTarget::toggle);
    map.set(controlOptionP, HotKeyTarget::openPanel);
    return map;
}

// The log comes before the centre because members are built in order and the grabs write into it
// for as long as the centre lives. The callback captures this, so a fixture must stay where it was
// built.
struct RecordedCenter {
    test::RecordingKeyGrabs::Log log;
    HotKeyCenter center{std::make_unique<test::RecordingKeyGrabs>(log)};
    std::vector<HotKeyTarget> pressed;
    RecordedCenter() {
        center.onPress = [this](HotKeyTarget target) { pressed.push_back(target); };
    }
};

TEST(HotKeyCenterTest, BindingsAreNumberedInRawTextOrderAndAppliedOnce) {
    RecordedCenter fixture;
    fixture.center.apply(bothBound());
    fixture.center.apply(bothBound());
    ASSERT_EQ(fixture.log.grabs.size(), 2u);
    EXPECT_EQ(fixture.log.grabs[0], std::make_pair(1u, controlOptionP));  // openPanel sorts first
    EXPECT_EQ(fixture.log.grabs[1], std::make_pair(2u, controlOptionCommandA));
}

TEST(HotKeyCenterTest, TheSameMapIsTriedAgainWhenNothingWasRegistered) {
    RecordedCenter fixture;
    // Refused attempts are logged too: two bindings tried in each of two calls make 4 entries.
    fixture.log.refused = {controlOptionP, controlOptionCommandA};
    fixture.center.apply(bothBound());
    fixture.center.apply(bothBound());
    EXPECT_EQ(fixture.log.grabs.size(), 4u);
    EXPECT_EQ(fixture.center.failures(), (HotKeyCenter::Failures{HotKeyTarget::toggle, HotKeyTarget::openPanel}));
}

TEST(HotKeyCenterTest, FailuresNotifyOnlyWhenTheyChangeExceptThatAnEmptyMapAlwaysDoes) {
    RecordedCenter fixture;
    QSignalSpy changed(&fixture.center, &HotKeyCenter::failuresChanged);
    fixture.log.refused = {controlOptionCommandA};
    fixture.center.apply(bothBound());
    EXPECT_EQ(changed.count(), 1);
    // Registration is run directly, so the refusal really happens a second time whatever apply
    // makes of an unchanged map.
    fixture.center.registerMap();
    EXPECT_EQ(changed.count(), 1) << "the same refusal again tells nobody";
    fixture.center.apply(HotKeyMap());
    fixture.center.apply(HotKeyMap());
    EXPECT_EQ(changed.count(), 3) << "each empty map resets the failures and tells";
    EXPECT_TRUE(fixture.center.failures().empty());
}

TEST(HotKeyCenterTest, WhileARecorderListensPressesDoNothingAndANewMapWaitsForItsEnd) {
    RecordedCenter fixture;
    // Recorders are told apart by address alone, so bare objects are enough.
    const QObject first, second;
    fixture.center.apply(bothBound());
    fixture.center.beginRecording(&first);
    EXPECT_EQ(fixture.center.registeredCount(), 0u);
    // Number 2 was toggle until recording began; handling it now stands for a press that arrives
    // late.
    fixture.center.handlePress(2);
    HotKeyMap toggleOnly;
    toggleOnly.set(controlOptionP, HotKeyTarget::toggle);
    fixture.center.apply(toggleOnly);
    EXPECT_TRUE(fixture.pressed.empty());
    EXPECT_EQ(fixture.log.grabs.size(), 2u) << "nothing registered while suspended";

    // A second recorder takes over; the end of the first no longer resumes anything.
    QSignalSpy changed(&fixture.center, &HotKeyCenter::recorderChanged);
    fixture.center.beginRecording(&second);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(fixture.center.recorder(), &second);
    // Only the current recorder can end the suspension, so this call from the replaced one must
    // leave it in place.
    fixture.center.endRecording(&first);
    EXPECT_TRUE(fixture.center.suspended());
    EXPECT_EQ(fixture.log.grabs.size(), 2u);

    // Resuming registers the map that was applied meanwhile, not the one from before: one more
    // grab makes 3, and its single binding is numbered from 1 again.
    fixture.center.endRecording(&second);
    EXPECT_FALSE(fixture.center.suspended());
    ASSERT_EQ(fixture.log.grabs.size(), 3u);
    EXPECT_EQ(fixture.log.grabs.back(), std::make_pair(1u, controlOptionP));
    fixture.center.handlePress(1);
    fixture.center.handlePress(2);  // no longer registered
    EXPECT_EQ(fixture.pressed, std::vector<HotKeyTarget>{HotKeyTarget::toggle});
}

TEST(HotKeyCenterTest, APressRunsOnALaterTurnNeverInsideTheGrabsDispatch) {
    RecordedCenter fixture;
    fixture.center.apply(bothBound());
    // Unlike handlePress, which reports before it returns, a press coming from the grabs is
    // queued. The target must therefore still be missing until the event loop has had a turn.
    fixture.log.press(2);
    EXPECT_TRUE(fixture.pressed.empty());
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(fixture.pressed, std::vector<HotKeyTarget>{HotKeyTarget::toggle});
}

TEST(HotKeyCenterTest, WithoutGlobalShortcutsEveryBoundTargetFails) {
    HotKeyCenter center(std::make_unique<UnavailableKeyGrabs>());
    center.apply(bothBound());
    EXPECT_FALSE(center.isAvailable());
    EXPECT_EQ(center.failures(), (HotKeyCenter::Failures{HotKeyTarget::toggle, HotKeyTarget::openPanel}));
}

// The arguments are the X display, the session type and the Wayland display. With no session type
// given, the Wayland display decides: empty or unset means X11, "wayland-0" rules it out.
TEST(ShortcutDisplayTest, OnlyAnX11SessionOffersGlobalShortcuts) {
    EXPECT_EQ(shortcutDisplay(":0", "x11", nullptr), ":0");
    EXPECT_EQ(shortcutDisplay(":1", nullptr, ""), ":1") << "an empty variable counts as unset";
    EXPECT_EQ(shortcutDisplay(nullptr, "x11", nullptr), std::nullopt);
    EXPECT_EQ(shortcutDisplay("", "x11", nullptr), std::nullopt);
    EXPECT_EQ(shortcutDisplay(":0", "wayland", nullptr), std::nullopt) << "Xwayland's grabs miss native windows";
    EXPECT_EQ(shortcutDisplay(":0", nullptr, "wayland-0"), std::nullopt);
}

// The real grabs on a server of the test's own, pressed through XTEST.
class X11HotKeyCenterTest : public ::testing::Test {
protected:
    // The server has to be first: the keyboard and the centre connect to it by name while they are
    // built, and they are destroyed before it. The loop likewise outlives the grabs that use it.
    test::XvfbDisplay display;
    QtEventLoop loop;
    test::X11KeyPresser keyboard{display.name()};
    HotKeyCenter center{std::make_unique<X11KeyGrabs>(loop, display.name())};
    std::vector<HotKeyTarget> pressed;

    void SetUp() override {
        ASSERT_TRUE(keyboard.isOpen());
        ASSERT_TRUE(center.isAvailable());
        center.onPress = [this](HotKeyTarget target) { pressed.push_back(target); };
    }
    // Waits until `count` presses arrived. The server sends a client its events in order, and one
    // press's deliveries all reach the centre in one turn: a second delivery of any of them shows
    // by then.
    void awaitPresses(std::size_t count) {
        (void)test::eventually([&] { return pressed.size() >= count; });
    }
};

TEST_F(X11HotKeyCenterTest, ABoundShortcutFiresOncePerPressWithNumLockOffAndOn) {
    center.apply(bothBound());
    keyboard.press(pressToggle);
    awaitPresses(1);
    // X11 counts Num Lock among the modifiers and matches a grab's modifiers exactly, so the same
    // chord is a different combination once the lock is on.
    keyboard.toggleNumLock();
    keyboard.press(pressToggle);
    keyboard.press(pressOpenPanel);
    awaitPresses(3);
    EXPECT_EQ(pressed,
              (std::vector<HotKeyTarget>{HotKeyTarget::toggle, HotKeyTarget::toggle, HotKeyTarget::openPanel}));
}

TEST_F(X11HotKeyCenterTest, AShortcutAnotherClientHoldsFailsAloneAndIsFreeAfterAnEmptyMap) {
    // X grants a key combination to one client at a time, so the rival needs grabs of its own to
    // make the centre's request fail.
    PollLoop otherLoop;
    X11KeyGrabs otherClient(otherLoop, display.name());
    ASSERT_TRUE(otherClient.grab(1, controlOptionCommandA));

    center.apply(bothBound());
    EXPECT_EQ(center.failures(), HotKeyCenter::Failures{HotKeyTarget::toggle});
    keyboard.press(pressOpenPanel);
    awaitPresses(1);
    EXPECT_EQ(pressed, std::vector<HotKeyTarget>{HotKeyTarget::openPanel});

    otherClient.releaseAll();
    center.apply(HotKeyMap());
    // Had the release not reached the server yet, this grab would be refused. The 2 is the other
    // client's own number and has nothing to do with the centre's.
    EXPECT_TRUE(otherClient.grab(2, controlOptionP)) << "the centre let its grab go before it returned";
}

TEST_F(X11HotKeyCenterTest, WhileSuspendedAPressDoesNothing) {
    const QObject recorder;
    center.apply(bothBound());
    center.beginRecording(&recorder);
    keyboard.press(pressToggle);
    center.endRecording(&recorder);
    // The press after the recording comes after the one during it, were that one delivered.
    keyboard.press(pressOpenPanel);
    awaitPresses(1);
    EXPECT_EQ(pressed, std::vector<HotKeyTarget>{HotKeyTarget::openPanel});
}

}  // namespace
}  // namespace beamwisp
