#include "Beamwisp/StatusItem/StatusItemController.hpp"

#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "Linux/Loop/PollLoop.hpp"
#include "support/Beamwisp/KeepAwakeModelFixture.hpp"
#include "support/Linux/PrivateBus.hpp"

namespace beamwisp {
namespace {

// The controller over a model whose clock the test moves; its item and menu are not published,
// so what it would show is read from the item itself.
class StatusItemControllerTest : public test::KeepAwakeModelFixture {
protected:
    test::PrivateBus session;
    Bus bus = session.connect();
    PollLoop loop;
    int quits = 0;
    std::unique_ptr<StatusItemController> controller;

    StatusItemController& make() {
        if (!model) started();
        StatusItemController::Options options;
        options.quit = [this] { ++quits; };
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

TEST_F(StatusItemControllerTest, PanelToneRedrawsTheIcon) {
    make();
    const auto dark = item().icon();
    controller->setPanelTone(PanelTone::light);
    EXPECT_NE(item().icon(), dark);
}

}  // namespace
}  // namespace beamwisp
