#include "Beamwisp/Views/StatusItem/StatusItemController.hpp"

#include "Beamwisp/Views/Panel/PanelWindow.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "Linux/Loop/PollLoop.hpp"
#include "support/Beamwisp/KeepAwakeModelFixture.hpp"
#include "support/Beamwisp/RecordingAutomationServices.hpp"
#include "support/Linux/PrivateBus.hpp"

namespace beamwisp {
namespace {

// A panel that only records what it was asked.
class RecordingPanel final : public PanelPresenting {
public:
    void toggle(std::optional<HUDAnchor> at) override {
        calls.push_back(at ? "toggle at " + std::to_string(int(at->x)) + "," + std::to_string(int(at->y)) : "toggle");
        shown = !shown;
    }
    void show(std::optional<PanelFocus>, std::optional<HUDAnchor>) override {
        calls.push_back("show");
        shown = true;
    }
    bool isShown() const override { return shown; }
    void close() override {
        calls.push_back("close");
        shown = false;
    }
    std::vector<std::string> calls;
    bool shown = false;
};

// The controller over a model whose clock the test moves; its item and menu are not published,
// so what it would show is read from the item itself.
class StatusItemControllerTest : public test::KeepAwakeModelFixture {
protected:
    test::PrivateBus session;
    Bus bus = session.connect();
    PollLoop loop;
    int quits = 0;
    test::RecordingHUD hud;
    RecordingPanel* panel = nullptr;  // the panel the controller opens, when a test gives one
    std::unique_ptr<StatusItemController> controller;

    StatusItemController& make() {
        if (!model) started();
        StatusItemController::Options options;
        options.quit = [this] { ++quits; };
        options.hud = &hud;
        options.panel = panel;
        controller = std::make_unique<StatusItemController>(*model, clock, bus, loop, options);
        return *controller;
    }
    const StatusNotifierItem& item() const { return controller->item(); }
    void setDefault(const char* key, PropertyListValue value) {
        defaults->set(key, std::move(value));
        settle();
    }
};

TEST_F(StatusItemControllerTest, ShowsTheStateWithoutACountdownByDefault) {
    make();
    EXPECT_EQ(controller->renderedIcon(), MenuBarIconState::idle);
    EXPECT_EQ(item().toolTip().title, "Beamwisp, sleep allowed");
    ASSERT_EQ(item().icon().size(), 2u);
    EXPECT_EQ(item().icon()[0].width, 22);
    EXPECT_EQ(item().icon()[1].argb.size(), 44u * 44u * 4u);

    model->start(AwakeDuration::minutes(30));
    settle();
    EXPECT_EQ(controller->renderedIcon(), MenuBarIconState::awake);
    EXPECT_EQ(item().toolTip().title, "Beamwisp, keeping your computer awake");
    // No countdown: nothing to redraw, so nothing wakes the program for it.
    EXPECT_EQ(item().label(), "");
    EXPECT_FALSE(controller->isCountdownScheduled());
}

// A lock the system refuses or drops leaves the computer uncovered: the tool tip's title and its
// text both say so, and both go back to the state once a lock holds again.
TEST_F(StatusItemControllerTest, TheToolTipSaysSoWhenTheLockIsNotHeld) {
    make();
    assertions->refuseCreate = true;
    model->start(AwakeDuration::minutes(30));
    settle();
    ASSERT_TRUE(model->assertionFailed());
    EXPECT_EQ(item().toolTip().title, "Beamwisp, couldn't keep your computer awake");
    EXPECT_EQ(item().toolTip().description, "Couldn't Keep Awake");

    // Asked for again a while later, the lock holds.
    assertions->refuseCreate = false;
    pass(30.05);
    ASSERT_FALSE(model->assertionFailed());
    EXPECT_EQ(item().toolTip().title, "Beamwisp, keeping your computer awake");
    EXPECT_EQ(item().toolTip().description, "");
}

// The remaining time changes its text at 60 s left: with 90 s left the next redraw is 30.02 s away.
TEST_F(StatusItemControllerTest, CountdownWakesJustAfterItsTextChanges) {
    setDefault(BeamwispDefaults::showCountdown, true);
    make();
    model->start(AwakeDuration::minutes(2));
    settle();
    EXPECT_EQ(item().label(), "2m");
    EXPECT_EQ(item().toolTip().description, "2m");
    pass(30);
    EXPECT_EQ(item().label(), "2m");
    pass(30);
    EXPECT_EQ(item().label(), "2m");
    pass(0.03);
    EXPECT_EQ(item().label(), "1m");
    EXPECT_TRUE(controller->isCountdownScheduled());
}

TEST_F(StatusItemControllerTest, EndTimeCountdownNeedsNoWake) {
    setDefault(BeamwispDefaults::showCountdown, true);
    setDefault(BeamwispDefaults::countdownStyle, std::string("endTime"));
    make();
    model->start(AwakeDuration::minutes(30));
    settle();
    EXPECT_EQ(item().label(), "\u21929:30\u202FAM");
    EXPECT_FALSE(controller->isCountdownScheduled());
}

// Until the panel exists, a left click that should open it shows the quick menu instead; with the
// toggle setting it starts and stops the session.
TEST_F(StatusItemControllerTest, LeftClickFollowsTheSetting) {
    make();
    EXPECT_TRUE(item().itemIsMenu());
    controller->handleClick();
    settle();
    EXPECT_FALSE(model->manualHolder());

    setDefault(BeamwispDefaults::leftClick, std::string("toggle"));
    EXPECT_FALSE(item().itemIsMenu());
    controller->handleClick();
    settle();
    EXPECT_TRUE(model->manualHolder());
    controller->handleClick();
    settle();
    EXPECT_FALSE(model->manualHolder());
}

// With a panel a left click opens or closes it where the click was, and the desktop no longer shows
// the menu on a left click; a middle click does the same whatever the setting. With the toggle
// setting a left click closes an open panel and toggles the session.
TEST_F(StatusItemControllerTest, ClicksOpenAndCloseThePanel) {
    RecordingPanel recording;
    panel = &recording;
    make();
    EXPECT_FALSE(item().itemIsMenu());
    controller->handleClick(HUDAnchor{8, 782, 0, 0});
    controller->handleMiddleClick();
    EXPECT_EQ(recording.calls, (std::vector<std::string>{"toggle at 8,782", "toggle"}));

    setDefault(BeamwispDefaults::leftClick, std::string("toggle"));
    EXPECT_FALSE(item().itemIsMenu());
    recording.calls.clear();
    recording.shown = true;
    controller->handleClick();
    settle();
    EXPECT_TRUE(model->manualHolder());
    controller->handleMiddleClick();
    EXPECT_EQ(recording.calls, (std::vector<std::string>{"close", "toggle"}));
}

// The first toggle by a click says once, near the click, that the menu has the durations.
TEST_F(StatusItemControllerTest, FirstClickToggleShowsTheTipOnce) {
    setDefault(BeamwispDefaults::leftClick, std::string("toggle"));
    make();
    controller->handleClick(HUDAnchor{1700, 4, 0, 0});
    settle();
    controller->handleClick();
    settle();
    EXPECT_EQ(hud.shown, std::vector<std::string>{
                             "computermouse | Right-Click for Durations | Middle-click opens the panel. | anchored"});
    EXPECT_EQ(hud.durations, std::vector<double>{1.2});
    EXPECT_TRUE(defaults->boolValue(BeamwispDefaults::rightClickTipShown));
}

TEST_F(StatusItemControllerTest, TheTipNeverShowsOnceSeen) {
    setDefault(BeamwispDefaults::leftClick, std::string("toggle"));
    setDefault(BeamwispDefaults::rightClickTipShown, true);
    make();
    controller->handleClick();
    settle();
    EXPECT_TRUE(model->manualHolder());
    EXPECT_TRUE(hud.shown.empty());
}

TEST_F(StatusItemControllerTest, ToggleDisplaySaysUntilWhenOrSleepAllowed) {
    make();
    model->start(AwakeDuration::minutes(30));
    settle();
    controller->showToggleHUD(true);
    model->start(AwakeDuration::indefinitely());
    settle();
    controller->showToggleHUD(true);
    model->toggle();
    settle();
    controller->showToggleHUD(false);
    // ICU writes a narrow no-break space before AM and PM in US English.
    EXPECT_EQ(hud.shown, (std::vector<std::string>{" | Awake | Until 9:30\u202FAM", " | Awake | Indefinitely",
                                                   "moon.zzz | Sleep Allowed | "}));
    EXPECT_EQ(hud.durations, (std::vector<double>{1.2, 1.2, 1.2}));
}

TEST_F(StatusItemControllerTest, PanelToneRedrawsTheIcon) {
    make();
    const auto dark = item().icon();
    controller->setPanelTone(PanelTone::light);
    EXPECT_NE(item().icon(), dark);
}

}  // namespace
}  // namespace beamwisp
