#include "Beamwisp/Views/RunningApps/AppPickerModel.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace beamwisp {
namespace {

// The chooser over four applications, counting what it hands on and how often it closes.
class AppPickerModelTest : public ::testing::Test {
protected:
    AppPickerModel picker{{{"org.gnome.Nautilus", "Files"},
                           {"firefox-esr", "Firefox ESR"},
                           {"org.gnome.Terminal", "Terminal"},
                           {"thunderbird", "Thunderbird Mail"}},
                          [this](const AppPickerModel::App& app) { chosen.push_back(app.bundleID); },
                          [this] { ++closes; }};
    std::vector<std::string> chosen;
    int closes = 0;

    std::vector<std::string> shownIDs() const {
        std::vector<std::string> ids;
        for (const auto& app : picker.shown()) ids.push_back(app.bundleID);
        return ids;
    }
    std::string selectedID() const {
        return picker.current() < 0 ? "" : picker.shown()[static_cast<std::size_t>(picker.current())].bundleID;
    }
};

// Typing filters by name and id; the selection stays on its application while it matches, else
// falls to the first match, and is none while nothing matches.
TEST_F(AppPickerModelTest, TypingFiltersAndTheSelectionFollows) {
    struct Step {
        const char* name;
        const char* typed;
        int pickRow;  // -1: leave the selection as it is
        std::vector<std::string> shown;
        const char* selected;
    };
    const Step steps[] = {
        {"all at first, the first selected",
         "",
         -1,
         {"org.gnome.Nautilus", "firefox-esr", "org.gnome.Terminal", "thunderbird"},
         "org.gnome.Nautilus"},
        {"the terminal picked, then a word its id holds",
         "gnome",
         2,
         {"org.gnome.Nautilus", "org.gnome.Terminal"},
         "org.gnome.Terminal"},
        {"the picked one no longer matches", "files", -1, {"org.gnome.Nautilus"}, "org.gnome.Nautilus"},
        {"nothing matches", "files mail", -1, {}, ""},
        {"words in any order and case", "MAIL thunder", -1, {"thunderbird"}, "thunderbird"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.pickRow >= 0) picker.setCurrent(step.pickRow);
        picker.setQuery(QString::fromUtf8(step.typed));
        EXPECT_EQ(shownIDs(), step.shown);
        EXPECT_EQ(selectedID(), step.selected);
        EXPECT_EQ(picker.canChoose(), !step.shown.empty());
        EXPECT_EQ(picker.rows().size(), static_cast<qsizetype>(step.shown.size()));
    }
    picker.setQuery(QStringLiteral("files mail"));
    picker.choose();
    EXPECT_TRUE(chosen.empty()) << "with nothing shown, Return chooses nothing";
    EXPECT_EQ(closes, 0);
    picker.setQuery(QString());
    EXPECT_EQ(selectedID(), "org.gnome.Nautilus");
}

// The arrows move within the matches and stop at either end; a row out of range is not taken.
TEST_F(AppPickerModelTest, TheArrowsStopAtTheEnds) {
    picker.move(-1);
    EXPECT_EQ(picker.current(), 0);
    picker.move(2);
    EXPECT_EQ(picker.current(), 2);
    picker.move(10);
    EXPECT_EQ(picker.current(), 3);
    picker.setCurrent(4);
    EXPECT_EQ(picker.current(), 3);
    picker.setQuery(QStringLiteral("nothing"));
    picker.move(1);
    EXPECT_EQ(picker.current(), -1);
}

// Return hands on the selected application, a double click its row's, at most once; each closes.
// A cancel hands on nothing, and nothing can be chosen after it.
TEST_F(AppPickerModelTest, AChoiceIsHandedOnOnceAndACancelHandsOnNothing) {
    picker.move(1);
    picker.choose();
    picker.chooseRow(0);
    EXPECT_EQ(chosen, std::vector<std::string>{"firefox-esr"});
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(picker.canChoose());

    std::vector<std::string> secondChosen;
    int secondCloses = 0;
    AppPickerModel second(
        {{"a", "A"}, {"b", "B"}}, [&](const AppPickerModel::App& app) { secondChosen.push_back(app.bundleID); },
        [&] { ++secondCloses; });
    second.chooseRow(1);
    EXPECT_EQ(secondChosen, std::vector<std::string>{"b"});

    AppPickerModel cancelled(
        {{"a", "A"}}, [&](const AppPickerModel::App& app) { secondChosen.push_back(app.bundleID); },
        [&] { ++secondCloses; });
    cancelled.cancel();
    cancelled.choose();
    EXPECT_EQ(secondChosen.size(), 1u);
    EXPECT_EQ(secondCloses, 2);
}

}  // namespace
}  // namespace beamwisp
