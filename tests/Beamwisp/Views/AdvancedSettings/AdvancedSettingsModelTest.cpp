/*
 * Checks the reset of all settings: asking, cancelling, and what a confirmed reset removes and
 * keeps. SetUp fills two file suites in one folder with values on both sides of that line, and the
 * model works on the first suite only. Switching the automatic rules on reaches the test as a
 * callback that merely counts. The checks look at stored values apart from registered defaults,
 * because reading a key gives its default even when nothing is stored.
 */
#include "Beamwisp/Views/AdvancedSettings/AdvancedSettingsModel.hpp"

#include "BeamwispKit/Drives/DriveKeepAliveDefaults.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "BeamwispKit/Widget/WidgetShared.hpp"
#include "Foundation/NotificationCenter.hpp"
#include "Foundation/UserDefaults.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace beamwisp {
namespace {

// The program's two suites as it keeps them: the settings, and the one it shares with the widget.
class AdvancedSettingsModelTest : public ::testing::Test {
protected:
    NotificationCenter center;
    test::TemporaryFolder folder;
    // Both suites share the folder and the notification center and differ in name only, so a reset
    // that strayed into the other suite would be noticed.
    std::unique_ptr<UserDefaults> defaults = UserDefaults::suite("org.beamwisp.Beamwisp", folder.path(), center);
    std::unique_ptr<UserDefaults> widget = UserDefaults::suite("group.org.beamwisp.Beamwisp", folder.path(), center);
    int automaticOn = 0;
    // Declared after `defaults`, which it is built on, and after the counter its callback raises.
    AdvancedSettingsModel model{*defaults, [this] { ++automaticOn; }};

    void SetUp() override {
        // Registered values are what a read falls back on; they don't count as stored.
        defaults->registerDefaults(BeamwispDefaults::registration());
        // The values set here differ from the registered ones, as with 35 against 20 for the
        // battery floor, so a read after the reset tells whether the stored one is gone.
        defaults->set(BeamwispDefaults::batteryFloor, 35LL);
        defaults->set(BeamwispDefaults::keepDisplayOn, false);
        defaults->set(BeamwispDefaults::automaticRules, false);
        defaults->set(DriveKeepAliveDefaults::enabled, true);
        defaults->set(DriveKeepAliveDefaults::volumes, Data{'[', ']'});
        defaults->set(BeamwispDefaults::savedSession, Data{'{', '}'});
        defaults->set(BeamwispDefaults::rightClickTipShown, true);
        defaults->set("beamwisp.onboarding.shown", true);
        // Starts with "beamwisp" but not with "beamwisp.", so it would be lost if the reset
        // compared the prefix without its dot.
        defaults->set("beamwispish.other", 1LL);
        defaults->set("vorlanex.theme", std::string("nord"));
        defaults->set("window.settings.frame", std::string("10 10 660 582"));
        widget->set(std::string(WidgetShared::snapshotKey), Data{'{', '}'});
    }
};

TEST_F(AdvancedSettingsModelTest, CancellingTheConfirmationChangesNothing) {
    const auto before = defaults->dictionaryRepresentation();
    QSignalSpy confirming(&model, &AdvancedSettingsModel::confirmingChanged);
    model.askToReset();
    EXPECT_TRUE(model.confirming());
    model.cancelReset();
    EXPECT_FALSE(model.confirming());
    // One signal for asking and one for cancelling.
    EXPECT_EQ(confirming.count(), 2);
    EXPECT_EQ(defaults->dictionaryRepresentation(), before);
    EXPECT_EQ(automaticOn, 0);
}

// Our stored preferences go, so each reads its registered default again; the saved session, the
// two one-time markers, keys outside "beamwisp.", the registrations and the widget's suite stay.
TEST_F(AdvancedSettingsModelTest, AResetRemovesOurStoredPreferencesOnlyThenSwitchesAutomaticRulesOn) {
    model.askToReset();
    // Confirming also closes the question; no separate cancel is needed.
    model.resetAllSettings();
    EXPECT_FALSE(model.confirming());
    // Called once. The callback stores nothing here, so the automatic rules key has to be absent
    // below along with the others.
    EXPECT_EQ(automaticOn, 1);

    for (const char* key :
         {BeamwispDefaults::batteryFloor, BeamwispDefaults::keepDisplayOn, BeamwispDefaults::automaticRules,
          DriveKeepAliveDefaults::enabled, DriveKeepAliveDefaults::volumes}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(defaults->hasStoredValue(key));
    }
    // 35 was stored; 20 is the registered default showing through again, which also proves that
    // the registrations outlived the reset.
    EXPECT_EQ(defaults->integer(BeamwispDefaults::batteryFloor), 20);
    EXPECT_TRUE(defaults->boolValue(BeamwispDefaults::keepDisplayOn));
    for (const char* key :
         {BeamwispDefaults::savedSession, BeamwispDefaults::rightClickTipShown, "beamwisp.onboarding.shown",
          "beamwispish.other", "vorlanex.theme", "window.settings.frame"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(defaults->hasStoredValue(key));
    }
    EXPECT_EQ(widget->data(std::string(WidgetShared::snapshotKey)), (Data{'{', '}'}));

    // What a reset leaves is on disk too: a new reader of the file finds the same.
    NotificationCenter otherCenter;
    // Opened with a center of its own, so what it knows can come only from the file and not from a
    // notification by the first suite.
    const auto reread = UserDefaults::suite("org.beamwisp.Beamwisp", folder.path(), otherCenter);
    EXPECT_FALSE(reread->hasStoredValue(BeamwispDefaults::batteryFloor));
    EXPECT_TRUE(reread->hasStoredValue(BeamwispDefaults::savedSession));
}

}  // namespace
}  // namespace beamwisp
