/*
 * Checks which tab the settings window shows, how tall it wants to be and when it builds a tab's
 * model or reports a tab. The tests drive the view model directly, while two callbacks from the
 * fixture count the models made and collect the reported tabs. The last tab and the height cap are
 * static and shared by all view models, so they carry over from one instance to the next until
 * they are reset.
 */
#include "Beamwisp/Views/SettingsWindow/SettingsViewModel.hpp"

#include <gtest/gtest.h>

#include <QPointer>

#include <vector>

namespace beamwisp {
namespace {

class SettingsViewModelTest : public ::testing::Test {
protected:
    // Resets the static state before the test, and the destructor does so again afterwards, so
    // neither test order nor an early failure can leak a tab or a cap into another test.
    SettingsViewModelTest() {
        SettingsViewModel::resetLastTab();
        SettingsViewModel::setMaxHeight(std::numeric_limits<double>::infinity());
    }
    ~SettingsViewModelTest() override {
        SettingsViewModel::resetLastTab();
        SettingsViewModel::setMaxHeight(std::numeric_limits<double>::infinity());
    }
    // Each model made is a plain object named after its tab's number, which lets a test tell whose
    // model it holds. The parent passed in owns it.
    std::unique_ptr<SettingsViewModel> make(SettingsTab start) {
        return std::make_unique<SettingsViewModel>(
            start,
            [this](SettingsTab tab, QObject* parent) {
                ++made;
                auto* model = new QObject(parent);
                model->setObjectName(QString::number(static_cast<int>(tab)));
                return model;
            },
            [this](SettingsTab tab) { reported.push_back(tab); });
    }

    int made = 0;
    std::vector<SettingsTab> reported;
};

struct StepCase {
    const char* name;
    SettingsTab from;
    int delta;
    bool focused;
    SettingsTab to;
    int focusTo;  // -1: focus stays where it was
};

// The step returns the index of the button to focus, or -1 to leave the focus alone. From safety
// (3) one step back with focus in the bar gives automation, index 2. At either end the tab does
// not move, so the result is -1 even with focus in the bar.
TEST_F(SettingsViewModelTest, SteppingStopsAtTheEndsAndFocusFollowsOnlyFromTheBar) {
    const StepCase cases[] = {
        {"back from the first", SettingsTab::general, -1, true, SettingsTab::general, -1},
        {"on past the last", SettingsTab::advanced, 1, false, SettingsTab::advanced, -1},
        {"Ctrl+] without focus in the bar", SettingsTab::general, 1, false, SettingsTab::sessions, -1},
        {"an arrow on a focused button", SettingsTab::safety, -1, true, SettingsTab::automation, 2},
        {"right arrow to the last", SettingsTab::activity, 1, true, SettingsTab::advanced, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = make(c.from);
        EXPECT_EQ(model->step(c.delta, c.focused), c.focusTo);
        EXPECT_EQ(model->tab(), c.to);
    }
}

// Digits count from one while tab indexes count from zero: "4" picks safety, index 3. A digit
// without a tab returns false and leaves the selection as it was.
TEST_F(SettingsViewModelTest, CtrlDigitsPickTheirTabAndSevenDoesNothing) {
    auto model = make(SettingsTab::advanced);
    EXPECT_TRUE(model->selectDigit("4"));
    EXPECT_EQ(model->tab(), SettingsTab::safety);
    EXPECT_FALSE(model->selectDigit("7"));
    EXPECT_FALSE(model->selectDigit("0"));
    EXPECT_EQ(model->tab(), SettingsTab::safety);
}

// The checked caps fit the visible height less 40, but not below 420: 1000 gives 960, 700 gives
// 660, and 400 gives 420 instead of 360. A tab then takes the smaller of its own height and the
// cap, so at 700 general shrinks from 722 to 660 while safety keeps its 510.
TEST_F(SettingsViewModelTest, TheIdealHeightIsTheTabsCappedByTheScreen) {
    struct Case {
        double visible;
        SettingsTab tab;
        double height;
    };
    const Case cases[] = {
        {700, SettingsTab::general, 660},  {700, SettingsTab::sessions, 660}, {700, SettingsTab::safety, 510},
        {700, SettingsTab::activity, 622}, {400, SettingsTab::general, 420},  {400, SettingsTab::safety, 420},
        {1000, SettingsTab::general, 722},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.visible);
        SCOPED_TRACE(SettingsTabs::info(c.tab).title.data());
        SettingsViewModel::setMaxHeight(SettingsTabs::maxHeight(c.visible));
        EXPECT_EQ(make(c.tab)->idealHeight(), c.height);
    }
    EXPECT_EQ(SettingsTabs::maxHeight(400), 420);
    EXPECT_EQ(SettingsTabs::maxHeight(1000), 960);
    // Before any window set a cap, a tab asks for its own height.
    SettingsViewModel::setMaxHeight(std::numeric_limits<double>::infinity());
    EXPECT_EQ(make(SettingsTab::advanced)->idealHeight(), 582);
}

TEST_F(SettingsViewModelTest, ReportsOnAppearingAndOnEveryChangeAndRemembersTheTab) {
    auto model = make(SettingsViewModel::lastTab());
    EXPECT_EQ(model->tab(), SettingsTab::general);
    model->appeared();
    model->select(3);
    model->select(3);  // the tab already shown
    // Appearing reports general and the first selection reports safety. Choosing the shown tab
    // again adds nothing, so there are two entries, not three.
    EXPECT_EQ(reported, (std::vector<SettingsTab>{SettingsTab::general, SettingsTab::safety}));
    EXPECT_EQ(SettingsViewModel::lastTab(), SettingsTab::safety);
    // A window made later in the run opens there.
    auto again = make(SettingsViewModel::lastTab());
    EXPECT_EQ(again->tab(), SettingsTab::safety);
}

TEST_F(SettingsViewModelTest, EachSelectionMakesTheTabsViewModelAnew) {
    auto model = make(SettingsTab::general);
    // A guarded pointer turns null if the model is deleted, so the comparison below does not
    // depend on when the old one goes.
    QPointer<QObject> first = model->tabModel();
    EXPECT_EQ(made, 1);
    model->select(1);
    model->select(0);
    // One model for the opening tab and one for each of the two selections: going back to general
    // builds a new one instead of reusing the first.
    EXPECT_EQ(made, 3);
    EXPECT_NE(model->tabModel(), first.data());
    EXPECT_EQ(model->tabModel()->objectName(), "0");
}

TEST_F(SettingsViewModelTest, RawValuesReadBack) {
    for (const auto& entry : SettingsTabs::all) EXPECT_EQ(SettingsTabs::fromRawValue(entry.rawValue), entry.tab);
    // Matching is case-sensitive, and an unknown value gives no tab instead of a default one.
    EXPECT_EQ(SettingsTabs::fromRawValue("General"), std::nullopt);
}

}  // namespace
}  // namespace beamwisp
