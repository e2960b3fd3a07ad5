/*
 * Drives the duration settings model against an in-memory defaults store and checks both what the
 * model shows and what it stores. Each test seeds the store, builds a model, calls it the way the
 * view would, then reads the rows back as label texts and the stored list as minutes. Showing a
 * list must not write it, so several checks ask whether the key is stored at all. A refused entry
 * is seen through a counter that the model's beep callback raises.
 */
#include "Beamwisp/Views/SessionsSettings/DurationSettingsModel.hpp"
#include "Beamwisp/Views/SessionsSettings/DisplaySettingsModel.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "Foundation/UserDefaults.hpp"

#include <gtest/gtest.h>

#include <QVariantMap>

#include <vector>

namespace beamwisp {
namespace {

using Minutes = std::vector<long long>;

class DurationSettingsModelTest : public ::testing::Test {
protected:
    // The callback captures the fixture and the model is given its store, so a model must not
    // outlive the test that made it.
    std::unique_ptr<DurationSettingsModel> make() {
        return std::make_unique<DurationSettingsModel>(*defaults, [this] { ++beeps; });
    }
    void store(const Minutes& minutes) {
        defaults->set(BeamwispDefaults::presets, PropertyListValue::Array(minutes.begin(), minutes.end()));
    }
    // An absent key reads as an empty list here, so checks that nothing was written use
    // hasStoredValue instead. Elements must be integers, because asInteger is dereferenced
    // unchecked.
    Minutes stored() const {
        Minutes minutes;
        for (const auto& value : defaults->array(BeamwispDefaults::presets).value_or(PropertyListValue::Array{}))
            minutes.push_back(*value.asInteger());
        return minutes;
    }
    static QStringList labels(const QVariantList& rows) {
        QStringList texts;
        for (const auto& row : rows) texts.append(row.toMap().value("label").toString());
        return texts;
    }

    std::unique_ptr<UserDefaults> defaults = UserDefaults::inMemory();
    int beeps = 0;
};

TEST_F(DurationSettingsModelTest, AStoredListShowsSanitizedAndIsWrittenBackOnlyOnAChange) {
    // The second 30 is a duplicate, and 0 and 20000 lie outside 1 to 10080 minutes, which leaves
    // 30 and 15 in their stored order.
    store({30, 30, 0, 20000, 15});
    auto model = make();
    EXPECT_EQ(labels(model->presetRows()), (QStringList{"30 Minutes", "15 Minutes"}));
    EXPECT_EQ(stored(), (Minutes{30, 30, 0, 20000, 15}));
    // Positions count in the sanitized list: moving row 0 of {30, 15} down by one gives {15, 30},
    // and that replaces the raw list of five.
    model->movePreset(0, 1);
    EXPECT_EQ(stored(), (Minutes{15, 30}));
}

// Typed into the add field, then Return.
struct DurationAddCase {
    const char* typed;
    Minutes after;
    // Also says whether the text is accepted: 0 means canAdd is true and the list gets stored, 1
    // means refused with nothing stored.
    int beeps;
    const char* fieldAfter;
};

TEST_F(DurationSettingsModelTest, AddingReadsTheFieldAppendsAndKeepsTheFirstOccurrence) {
    const DurationAddCase cases[] = {
        {"90", {15, 30, 60, 120, 240, 480, 90}, 0, ""},
        // Already there as 60: the field clears, the list stays.
        {"1h", {15, 30, 60, 120, 240, 480}, 0, ""},
        // The add field reads a decimal comma: 1.5 minutes, rounded to 2.
        {"1,5", {15, 30, 60, 120, 240, 480, 2}, 0, ""},
        {"10080", {15, 30, 60, 120, 240, 480, 10080}, 0, ""},
        {"10081", {15, 30, 60, 120, 240, 480}, 1, "10081"},
        {"0", {15, 30, 60, 120, 240, 480}, 1, "0"},
        {"abc", {15, 30, 60, 120, 240, 480}, 1, "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The cases share one store, so the key is removed to start each from the six default
        // presets.
        defaults->removeObject(BeamwispDefaults::presets);
        beeps = 0;
        auto model = make();
        model->setNewPreset(c.typed);
        // Must be asked before addPreset, which clears the field when it succeeds.
        EXPECT_EQ(model->canAdd(), c.beeps == 0);
        model->addPreset();
        EXPECT_EQ(model->presets(), c.after);
        EXPECT_EQ(beeps, c.beeps);
        EXPECT_EQ(model->newPreset(), QString::fromUtf8(c.fieldAfter));
        // An accepted duplicate also writes: after "1h" the unchanged six defaults are in the
        // store.
        if (c.beeps == 0)
            EXPECT_EQ(stored(), c.after);
        else
            EXPECT_FALSE(defaults->hasStoredValue(BeamwispDefaults::presets));
    }
}

TEST_F(DurationSettingsModelTest, RowsMoveWithinTheListAndTheAddRowShowsBelowEight) {
    auto model = make();
    const auto rows = model->presetRows();
    // Stops the test here on a wrong size, since first() and last() need a list that isn't empty.
    ASSERT_EQ(rows.size(), 6);
    const auto first = rows.first().toMap(), last = rows.last().toMap();
    EXPECT_FALSE(first.value("canMoveUp").toBool());
    EXPECT_TRUE(first.value("canMoveDown").toBool());
    EXPECT_FALSE(last.value("canMoveDown").toBool());
    EXPECT_EQ(first.value("moveUpHelp").toString(), "Move 15 Minutes Up");
    EXPECT_EQ(last.value("removeHelp").toString(), "Remove 8 Hours");

    // The second argument is an offset, not a target row. Row 0 can't go up and row 5 of six can't
    // go down, so both calls leave the key unstored.
    model->movePreset(0, -1);
    model->movePreset(5, 1);
    EXPECT_FALSE(defaults->hasStoredValue(BeamwispDefaults::presets));
    model->movePreset(0, 1);
    EXPECT_EQ(stored(), (Minutes{30, 15, 60, 120, 240, 480}));
    EXPECT_TRUE(model->canRestoreDefaults());
    model->restoreDefaultPresets();
    EXPECT_EQ(stored(), (Minutes{15, 30, 60, 120, 240, 480}));
    EXPECT_FALSE(model->canRestoreDefaults());

    // Two more on top of the six restored presets make eight, the length at which the add row goes
    // away.
    for (const char* text : {"1", "2"}) {
        model->setNewPreset(text);
        model->addPreset();
    }
    EXPECT_FALSE(model->showsAddRow());
    // Takes the preset's minutes, not its row: this removes the 1-minute preset and leaves seven.
    model->removePreset(1);
    EXPECT_TRUE(model->showsAddRow());

    // With one preset left its row can't be removed, so the list can't be emptied from the view.
    store({45});
    auto single = make();
    EXPECT_FALSE(single->presetRows().first().toMap().value("canRemove").toBool());
    EXPECT_EQ(single->presetRows().first().toMap().value("label").toString(), "45 Minutes");
}

TEST_F(DurationSettingsModelTest, TheDefaultDurationStaysSelectableWhenNotAPreset) {
    struct Case {
        const char* stored;
        QStringList tail;  // the choices after "Indefinitely" and the presets
        int index;
    };
    const Case cases[] = {
        {"indefinitely", {}, 0},
        {"m:60", {}, 3},
        {"m:45", {"45 Minutes"}, 7},
        {"m:90", {"1 Hour 30 Minutes"}, 7},
        {"m:10080", {"168 Hours"}, 7},
        {"m:0", {}, -1},
        {"m:10081", {}, -1},
        {"m:", {}, -1},
        {"soon", {}, -1},
    };
    // Index 0 is "Indefinitely" and the six presets take 1 to 6, so 60 minutes, the third preset,
    // is 3. A valid duration that is no preset is appended at 7. Text that doesn't parse, or is
    // out of range, adds no choice and selects none, which is -1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        defaults->set(BeamwispDefaults::defaultDuration, c.stored);
        auto model = make();
        QStringList expected{"Indefinitely", "15 Minutes", "30 Minutes", "1 Hour", "2 Hours", "4 Hours", "8 Hours"};
        expected += c.tail;
        EXPECT_EQ(labels(model->durationChoices()), expected);
        EXPECT_EQ(model->durationIndex(), c.index);
    }
    // Removing the 60-minute preset while it is the default keeps 1 Hour, at the end.
    defaults->set(BeamwispDefaults::defaultDuration, "m:60");
    auto model = make();
    // Five presets remain at 1 to 5, so the appended 1 Hour gets index 6.
    model->removePreset(60);
    EXPECT_EQ(labels(model->durationChoices()).last(), "1 Hour");
    EXPECT_EQ(model->durationIndex(), 6);
    model->chooseDuration(0);
    EXPECT_EQ(defaults->string(BeamwispDefaults::defaultDuration), "indefinitely");
    model->chooseDuration(2);
    EXPECT_EQ(defaults->string(BeamwispDefaults::defaultDuration), "m:30");
}

TEST_F(DurationSettingsModelTest, TheSwitchesAndTheDisplaySectionShowTheirDefaults) {
    auto model = make();
    EXPECT_FALSE(model->startOnLaunch()->boolValue());
    EXPECT_TRUE(model->resumeAfterRelaunch()->boolValue());
    const DisplaySettingsModel& display = *model->display();
    EXPECT_TRUE(display.keepDisplayOn()->boolValue());
    EXPECT_FALSE(display.screenSaver()->boolValue());
    EXPECT_EQ(display.screenSaverMinutes()->integerValue(), 10);
    EXPECT_FALSE(display.endOnLock()->boolValue());
    EXPECT_EQ(display.keepDisplayOnTitle(), "Keep display on");
    EXPECT_EQ(display.endOnLockTitle(), "End when screen locks");
    EXPECT_EQ(display.minutesTitle(), "After 10 min idle");
    // The title is read again from the same object, so a stored change has to show without
    // building the model anew.
    defaults->set(BeamwispDefaults::screenSaverMinutes, 120LL);
    EXPECT_EQ(display.minutesTitle(), "After 120 min idle");
    EXPECT_EQ(display.minutesDescription(), "Your computer stays awake; only the display may sleep.");
}

}  // namespace
}  // namespace beamwisp
