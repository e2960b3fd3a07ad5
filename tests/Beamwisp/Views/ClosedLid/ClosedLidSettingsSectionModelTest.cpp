/*
 * Checks which button the closed-lid section offers, when the section shows, and when its actions
 * go through. The table test calls the static functions directly. The fixture tests push whole
 * states in through setState, read the texts back, and record what the section asks for through
 * two callbacks. Those recordings last for a whole test, so later expectations build on earlier
 * calls.
 */
#include "Beamwisp/Views/ClosedLid/ClosedLidSettingsSectionModel.hpp"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace beamwisp {
namespace {

using Model = ClosedLidSettingsSectionModel;
using Button = Model::Button;
using Install = HelperInstallState;

TEST(ClosedLidSettingsSectionModelTest, ButtonTable) {
    struct ButtonCase {
        const char* name;
        bool isOn;
        Install install;
        Button button;
    };
    // While the setting is on, the cases expect no button whatever the helper's state. Once it is
    // off the install state decides: notInstalled gives none, the others give removeHelper.
    const ButtonCase cases[] = {
        {"on, approval pending", true, Install::requiresApproval, Button::none},
        {"on and ready", true, Install::enabled, Button::none},
        {"on, helper unavailable", true, Install::unavailable, Button::none},
        {"off, helper approved", false, Install::enabled, Button::removeHelper},
        {"off, helper waiting for approval", false, Install::requiresApproval, Button::removeHelper},
        {"off, helper unavailable", false, Install::unavailable, Button::removeHelper},
        {"off, not installed", false, Install::notInstalled, Button::none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Model::button(c.isOn, c.install), c.button);
    }
    EXPECT_EQ(Model::buttonTitle(Button::removeHelper), QStringLiteral("Remove Helper"));
    EXPECT_TRUE(Model::buttonTitle(Button::none).isEmpty());
}

// The controller stands in as its state and the two calls the section makes.
class ClosedLidSectionTest : public ::testing::Test {
protected:
    std::vector<bool> enabledCalls;
    int removeCalls = 0;
    // Declared after the two recorders because its callbacks write to them through this, so they
    // are built before it and destroyed after it.
    Model section{{true, false, ClosedLidStatus::off(), Install::enabled, false},
                  {[this](bool on) { enabledCalls.push_back(on); }, [this] { ++removeCalls; }}};
};

TEST_F(ClosedLidSectionTest, VisibleOnlyWithABattery) {
    QSignalSpy changes(&section, &Model::changed);
    EXPECT_TRUE(section.visible());
    section.setState({false, true, ClosedLidStatus::active(), Install::enabled, false});
    EXPECT_FALSE(section.visible());
    // The same state a second time: the count stays at 1, so only a real difference is announced.
    section.setState({false, true, ClosedLidStatus::active(), Install::enabled, false});
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(ClosedLidSectionTest, ActionsWaitWhileWorking) {
    EXPECT_EQ(section.buttonTitle(), QStringLiteral("Remove Helper"));
    EXPECT_EQ(section.caption().toStdString(), ClosedLidStatus::off().caption());
    section.setState({true, false, ClosedLidStatus::off(), Install::enabled, true});
    // Calls made while the last state field is true are dropped, not queued: after it clears, one
    // more call of each leaves exactly one entry and one removal.
    section.setEnabled(true);
    section.pressButton();
    EXPECT_TRUE(enabledCalls.empty());
    EXPECT_EQ(removeCalls, 0);

    section.setState({true, false, ClosedLidStatus::off(), Install::enabled, false});
    section.setEnabled(true);
    section.pressButton();
    EXPECT_EQ(enabledCalls, std::vector<bool>{true});
    EXPECT_EQ(removeCalls, 1);

    // The helper is allowed in the authentication prompt, which needs no button: the caption says so.
    section.setState({true, true, ClosedLidStatus::needsApproval(), Install::requiresApproval, false});
    EXPECT_TRUE(section.buttonTitle().isEmpty());
    EXPECT_EQ(section.caption().toStdString(), ClosedLidStatus::needsApproval().caption());
    section.pressButton();
    EXPECT_EQ(removeCalls, 1);
}

}  // namespace
}  // namespace beamwisp
