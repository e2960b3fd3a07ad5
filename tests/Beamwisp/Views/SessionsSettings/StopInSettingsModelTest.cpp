#include "Beamwisp/Views/SessionsSettings/StopInSettingsModel.hpp"
#include "BeamwispKit/Panel/PanelDefaults.hpp"
#include "Foundation/UserDefaults.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace beamwisp {
namespace {

std::optional<std::vector<long long>> storedList(const UserDefaults& defaults) {
    const auto array = defaults.array(PanelDefaults::stopIn);
    if (!array) return std::nullopt;
    std::vector<long long> minutes;
    for (const auto& value : *array) minutes.push_back(value.asInteger() ? *value.asInteger() : -1);
    return minutes;
}

// The text is typed one character at a time, as a person would, then submitted.
struct TypingCase {
    const char* typed;
    std::optional<std::vector<long long>> stored;  // absent: nothing was ever stored
    bool invalid;
    const char* afterCommit;
    const char* reopened;  // the text of the row made again, from what is stored
};

TEST(StopInSettingsModelTest, TypingStoresEveryValidTextAndCommitShowsTheNormalForm) {
    const TypingCase cases[] = {
        {"90, 15", std::vector<long long>{15, 90}, false, "15m, 1h 30m", "15m, 1h 30m"},
        {"15m; 2h", std::vector<long long>{15, 120}, false, "15m, 2h", "15m, 2h"},
        {"15m, 30m, 1h, 2h, 4h", std::vector<long long>{15, 30, 60, 120}, false, "15m, 30m, 1h, 2h",
         "15m, 30m, 1h, 2h"},
        {"15, 15m", std::vector<long long>{15}, false, "15m", "15m"},
        // Red from the first letter on, and the text stays for the user to mend.
        {"soon", std::nullopt, true, "soon", "15m, 30m, 1h"},
        // [15], stored while "15m" stood in the field, stays.
        {"15m, later", std::vector<long long>{15}, true, "15m, later", "15m"},
        {"   ", std::nullopt, false, "15m, 30m, 1h", "15m, 30m, 1h"},
        // Commas split before durations are read: two values here.
        {"1,5", std::vector<long long>{1, 5}, false, "1m, 5m", "1m, 5m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto defaults = UserDefaults::inMemory();
        StopInSettingsModel row(*defaults);
        EXPECT_EQ(row.text(), "15m, 30m, 1h");
        row.setText(QString());
        const QString typed = QString::fromUtf8(c.typed);
        for (qsizetype length = 1; length <= typed.size(); ++length) row.setText(typed.left(length));
        EXPECT_EQ(storedList(*defaults), c.stored);
        EXPECT_EQ(row.invalid(), c.invalid);
        EXPECT_EQ(row.description(),
                  c.invalid ? "Use up to four durations, e.g. 15m, 30m, 1h." : "Shown on a session with no end time.");
        row.commit();
        EXPECT_EQ(row.text(), QString::fromUtf8(c.afterCommit));
        // A new row (the tab shown again) starts from what is stored, never from a bad text.
        StopInSettingsModel again(*defaults);
        EXPECT_FALSE(again.invalid());
        EXPECT_EQ(again.text(), QString::fromUtf8(c.reopened));
    }
}

TEST(StopInSettingsModelTest, IntermediateTextsAreStoredAsTheyAreTyped) {
    auto defaults = UserDefaults::inMemory();
    StopInSettingsModel row(*defaults);
    row.setText("4");
    EXPECT_EQ(storedList(*defaults), (std::vector<long long>{4}));
    row.setText("45");
    EXPECT_EQ(storedList(*defaults), (std::vector<long long>{45}));
    row.setText("45m");
    EXPECT_EQ(storedList(*defaults), (std::vector<long long>{45}));
    EXPECT_EQ(row.text(), "45m");  // left as typed until commit
}

TEST(StopInSettingsModelTest, OutOfRangeValuesAreInvalid) {
    for (const char* text : {"0", "10081", "abc"}) {
        SCOPED_TRACE(text);
        auto defaults = UserDefaults::inMemory();
        StopInSettingsModel row(*defaults);
        row.setText(text);
        EXPECT_TRUE(row.invalid());
        EXPECT_FALSE(defaults->hasStoredValue(PanelDefaults::stopIn));
    }
    auto defaults = UserDefaults::inMemory();
    StopInSettingsModel row(*defaults);
    row.setText("10080");
    EXPECT_EQ(storedList(*defaults), (std::vector<long long>{10080}));
    EXPECT_EQ(row.prompt(), "e.g. 15m, 30m, 1h");
}

}  // namespace
}  // namespace beamwisp
