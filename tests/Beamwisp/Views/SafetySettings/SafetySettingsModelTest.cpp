/*
 * Checks how a settings model turns stored preferences and a battery flag into what a page shows,
 * and what it writes back. The tests mostly put keys straight into an in-memory store, build a
 * model over it, read its answers, then act on the model and read the store again. That store is
 * the shared state: the setters and the floor stepper write to it, and the model's answers change
 * with it. The battery flag takes another path, through the constructor or setHasBattery.
 */
#include "Beamwisp/Views/SafetySettings/SafetySettingsModel.hpp"

#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "Foundation/NotificationCenter.hpp"
#include "Foundation/UserDefaults.hpp"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace beamwisp {
namespace {

class SafetySettingsModelTest : public ::testing::Test {
protected:
    // Declared before the store because the store's initializer uses it; members are destroyed in
    // reverse order, so the store goes first.
    NotificationCenter center;
    std::unique_ptr<UserDefaults> defaults = UserDefaults::inMemory(center);

    // Runs before each test on a fresh store. The test that turns closed-lid mode on and off again
    // relies on it, since it builds its model before it has written that key.
    void SetUp() override { defaults->registerDefaults(BeamwispDefaults::registration()); }
};

// Closed-lid mode holds both pauses on without touching what is stored; the floor stepper shows
// while either the floor or closed-lid mode is on; the Battery section only with a battery.
TEST_F(SafetySettingsModelTest, ClosedLidFloorAndBatteryDecideWhatShows) {
    struct Case {
        bool closedLid;
        bool floorEnabled;
        bool battery;
    };
    for (const bool closedLid : {false, true}) {
        for (const bool floorEnabled : {false, true}) {
            for (const bool battery : {false, true}) {
                const Case c{closedLid, floorEnabled, battery};
                SCOPED_TRACE(testing::Message() << "closed lid " << c.closedLid << ", floor " << c.floorEnabled
                                                << ", battery " << c.battery);
                // One store serves all eight rounds, and the setters at the end of a round change
                // it, so the three keys are written anew before each model is built.
                defaults->set(BeamwispDefaults::closedLidEnabled, c.closedLid);
                defaults->set(BeamwispDefaults::batteryFloorEnabled, c.floorEnabled);
                // Stored as off, so a heatOn() of true can come only from closed-lid mode.
                defaults->set(BeamwispDefaults::heatLimit, false);
                SafetySettingsModel model(*defaults, c.battery);

                EXPECT_EQ(model.showsBattery(), c.battery);
                EXPECT_EQ(model.floorOn(), c.closedLid || c.floorEnabled);
                EXPECT_EQ(model.showsFloor(), c.closedLid || c.floorEnabled);
                EXPECT_EQ(model.heatOn(), c.closedLid);
                const QString locked = c.closedLid ? "Always on while closed-lid mode is on." : "";
                EXPECT_EQ(model.floorSwitchDescription(), locked);
                EXPECT_EQ(model.heatDescription(),
                          c.closedLid ? locked : "Resumes after two minutes at a normal temperature.");

                // A switch held by closed-lid mode writes nothing; a free one writes its own key only.
                model.setFloorEnabled(!c.floorEnabled);
                // With the lid mode on and the floor stored off, both calls leave both keys false.
                // With the lid mode off and the floor stored off, both keys become true.
                model.setHeatLimit(true);
                EXPECT_EQ(defaults->boolValue(BeamwispDefaults::batteryFloorEnabled),
                          c.closedLid ? c.floorEnabled : !c.floorEnabled);
                EXPECT_EQ(defaults->boolValue(BeamwispDefaults::heatLimit), !c.closedLid);
                EXPECT_EQ(defaults->boolValue(BeamwispDefaults::closedLidEnabled), c.closedLid);
            }
        }
    }
}

TEST_F(SafetySettingsModelTest, TurningClosedLidModeOffShowsTheStoredPausesAgain) {
    defaults->set(BeamwispDefaults::batteryFloorEnabled, false);
    defaults->set(BeamwispDefaults::heatLimit, false);
    SafetySettingsModel model(*defaults, true);
    QSignalSpy changed(&model, &SafetySettingsModel::changed);

    // Written to the store and not through the model, so the model built earlier has to follow
    // changes made elsewhere.
    defaults->set(BeamwispDefaults::closedLidEnabled, true);
    EXPECT_TRUE(model.floorOn());
    EXPECT_TRUE(model.heatOn());
    EXPECT_TRUE(model.showsFloor());
    // At least one signal is required and no exact number, so a single write may be announced more
    // than once.
    EXPECT_GE(changed.count(), 1);

    defaults->set(BeamwispDefaults::closedLidEnabled, false);
    EXPECT_FALSE(model.floorOn());
    EXPECT_FALSE(model.heatOn());
    EXPECT_FALSE(model.showsFloor());
}

// The floor shows as stored, also outside 5...50, and every step writes a value within it.
TEST_F(SafetySettingsModelTest, TheFloorShowsAsStoredAndStepsWithinFiveToFifty) {
    struct Case {
        const char* name;
        long long stored;
        int direction;
        const char* title;
        const char* description;
        long long written;
    };
    // A step adds or takes 5 and the result is then held within the range: 3 goes up to 8, 3 down
    // gives -2 and so 5, 70 down gives 65 and so 50. The resume level is the stored value plus 5
    // and is not held to the range, so 50 resumes at 55.
    const Case cases[] = {
        {"the default", 20, 1, "Below 20%", "Resumes when you plug in or reach 25%.", 25},
        {"the top", 50, 1, "Below 50%", "Resumes when you plug in or reach 55%.", 50},
        {"the bottom", 5, -1, "Below 5%", "Resumes when you plug in or reach 10%.", 5},
        {"written elsewhere, low", 3, 1, "Below 3%", "Resumes when you plug in or reach 8%.", 8},
        {"written elsewhere, low, down", 3, -1, "Below 3%", "Resumes when you plug in or reach 8%.", 5},
        {"written elsewhere, high", 70, -1, "Below 70%", "Resumes when you plug in or reach 75%.", 50},
        {"a thousand, plain digits", 1000, -1, "Below 1000%", "Resumes when you plug in or reach 1005%.", 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults->set(BeamwispDefaults::batteryFloor, c.stored);
        SafetySettingsModel model(*defaults, true);
        EXPECT_EQ(model.floorTitle(), c.title);
        EXPECT_EQ(model.floorDescription(), c.description);
        if (c.direction > 0)
            model.floor()->stepUp();
        else
            model.floor()->stepDown();
        EXPECT_EQ(defaults->integer(BeamwispDefaults::batteryFloor), c.written);
    }
}

TEST_F(SafetySettingsModelTest, TheBatterySectionFollowsThePowerSource) {
    SafetySettingsModel model(*defaults, false);
    QSignalSpy changed(&model, &SafetySettingsModel::changed);
    model.setHasBattery(true);
    EXPECT_TRUE(model.showsBattery());
    // The same value a second time must not signal, so the count stays at 1.
    model.setHasBattery(true);
    EXPECT_EQ(changed.count(), 1);
}

}  // namespace
}  // namespace beamwisp
