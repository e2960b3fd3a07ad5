#include "Beamwisp/Views/StatusItem/QuickMenu.hpp"

#include "Beamwisp/Views/KeepAwakeWhile/KeepAwakeWhileMenu.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "support/Beamwisp/KeepAwakeModelFixture.hpp"
#include "support/Updates/RecordingUpdateFramework.hpp"

#include <gmock/gmock.h>

#include <QCoreApplication>

namespace beamwisp {
namespace {

using ::testing::ElementsAre;
using Shortcut = std::vector<std::vector<std::string>>;

// A menu as text: "-" for a separator, "[x] " before a checked item, "[ ] " before an unchecked
// check item, children in braces.
std::string outline(const std::vector<MenuItem>& items) {
    std::string text;
    for (const auto& item : items) {
        if (!text.empty()) text += " | ";
        if (item.isSeparator) {
            text += "-";
            continue;
        }
        if (item.toggle == MenuItem::Toggle::checkmark) text += item.checked ? "[x] " : "[ ] ";
        text += item.label;
        if (!item.children.empty()) text += " {" + outline(item.children) + "}";
    }
    return text;
}

const MenuItem* find(const std::vector<MenuItem>& items, const std::string& label) {
    for (const auto& item : items) {
        if (item.label == label) return &item;
        if (const MenuItem* inside = find(item.children, label)) return inside;
    }
    return nullptr;
}

// The program's submenu with nothing but the help links, for the library's own identity (the
// program sets its own at start-up).
constexpr const char* kHelpOnly =
    "Beamwisp {Help {Vorlanex Documentation | Vorlanex Guides | Contact Support | - | Vorlanex Website | "
    "Terms of Use | Privacy Policy}}";

class QuickMenuTest : public test::KeepAwakeModelFixture {
protected:
    int quits = 0;
    std::unique_ptr<QuickMenu> menu;
    vorlanex::VorlanexUpdater* updater = nullptr;
    std::unique_ptr<KeepAwakeWhileMenu> keepAwakeWhile;
    std::function<void()> showSettings;
    std::function<void()> showAbout;
    std::function<void(std::optional<PanelFocus>)> openPanel;

    QuickMenu& quickMenu() {
        if (!model) started();
        menu = std::make_unique<QuickMenu>(
            *model, clock,
            QuickMenu::Actions{[this] { ++quits; }, updater, keepAwakeWhile.get(), showSettings, showAbout, openPanel});
        return *menu;
    }
    std::vector<MenuItem> build(bool leftClickOpensPanel = true) {
        return quickMenu().build(leftClickOpensPanel, now(), user.context().calendar(), Locale("en_US"));
    }
    void choose(const std::string& label) {
        const auto items = build();
        const MenuItem* item = find(items, label);
        ASSERT_NE(item, nullptr) << label << " in " << outline(items);
        ASSERT_TRUE(item->activate) << label;
        item->activate();
        settle();
    }
};

// At 09:00 the first until entry is today's 6 PM and the second tomorrow's 7 AM; the entries that
// open the panel are not there, nor is a separator left standing next to another.
TEST_F(QuickMenuTest, WithoutASession) {
    EXPECT_EQ(
        outline(build()),
        "15 Minutes | 30 Minutes | 1 Hour | 2 Hours | 4 Hours | 8 Hours | Indefinitely | "
        "More Durations {Until 6:00\u202FPM Today | Until 7:00\u202FAM Tomorrow} | - | [x] Keep Display On | - | " +
            std::string(kHelpOnly) + " | - | Quit Beamwisp");
}

// Without an automation centre the entry stands disabled, with nothing below it.
TEST_F(QuickMenuTest, TheKeepAwakeWhileEntryComesFromItsMenu) {
    started();
    keepAwakeWhile = std::make_unique<KeepAwakeWhileMenu>(
        *model,
        KeepAwakeWhileMenu::Surroundings{[] { return nullptr; }, [] { return std::vector<RunningApps::Instance>(); },
                                         *defaults, [this] { return now(); }, [](const std::string&) { return false; },
                                         [](const std::string&, const std::string&, auto) {}, [] {}});
    const auto items = build();
    const MenuItem* item = find(items, "Keep Awake While");
    ASSERT_NE(item, nullptr) << outline(items);
    EXPECT_FALSE(item->enabled);
    EXPECT_TRUE(item->children.empty());
    EXPECT_EQ(outline(items),
              "15 Minutes | 30 Minutes | 1 Hour | 2 Hours | 4 Hours | 8 Hours | Indefinitely | "
              "More Durations {Until 6:00\u202FPM Today | Until 7:00\u202FAM Tomorrow} | Keep Awake While | - | "
              "[x] Keep Display On | - | " +
                  std::string(kHelpOnly) + " | - | Quit Beamwisp");
}

TEST_F(QuickMenuTest, KeysAreBareDigitsForTheFirstSevenDurations) {
    defaults->set(BeamwispDefaults::presets, PropertyListValue::Array{5, 10, 15, 20, 25, 30, 35, 40});
    started();
    const auto items = build();
    for (int i = 0; i < 7; ++i) EXPECT_EQ(items[i].shortcut, (Shortcut{{std::to_string(i + 1)}})) << i;
    EXPECT_EQ(items[7].label, "40 Minutes");
    EXPECT_TRUE(items[7].shortcut.empty());
    EXPECT_EQ(items[8].label, "Indefinitely");
    EXPECT_TRUE(items[8].shortcut.empty());
    EXPECT_EQ(find(items, QuickMenu::quitTitle)->shortcut, (Shortcut{{"Control", "q"}}));
}

TEST_F(QuickMenuTest, WithASessionOfAnHour) {
    started();
    model->start(AwakeDuration::minutes(60));
    settle();
    pass(35 * 60);
    EXPECT_EQ(outline(build()),
              "Stop \u00B7 25m left | - | Change Duration {15 Minutes | 30 Minutes | [x] 1 Hour | 2 Hours | 4 Hours | "
              "8 Hours | Indefinitely | - | Until 6:00\u202FPM Today | Until 7:00\u202FAM Tomorrow} | - | "
              "[x] Keep Display On | - | " +
                  std::string(kHelpOnly) + " | - | Quit Beamwisp");
}

TEST_F(QuickMenuTest, StopEverythingAndResumeFollowTheAutomaticReasons) {
    started();
    addRule();
    EXPECT_NE(find(build(), QuickMenu::stopEverythingTitle), nullptr);
    EXPECT_EQ(find(build(), QuickMenu::resumeAutomaticTitle), nullptr);

    choose(QuickMenu::stopEverythingTitle);
    EXPECT_TRUE(model->automaticPaused());
    EXPECT_EQ(find(build(), QuickMenu::stopEverythingTitle), nullptr);

    choose(QuickMenu::resumeAutomaticTitle);
    EXPECT_FALSE(model->automaticPaused());
    EXPECT_TRUE(model->state().isAwake());
}

TEST_F(QuickMenuTest, ChoosingADurationStartsItAndStopEndsIt) {
    started();
    choose("30 Minutes");
    ASSERT_TRUE(model->manualHolder());
    EXPECT_EQ(model->manualHolder()->duration, AwakeDuration::minutes(30));
    EXPECT_FALSE(held().empty());

    pass(60);
    choose("Stop \u00B7 29m left");
    EXPECT_FALSE(model->manualHolder());
    EXPECT_EQ(lastEvent(), "Stopped: Session for 30 minutes");
    EXPECT_TRUE(held().empty());
}

TEST_F(QuickMenuTest, UntilStartsASessionEndingThen) {
    started();
    choose("Until 7:00\u202FAM Tomorrow");
    ASSERT_TRUE(model->manualHolder());
    EXPECT_EQ(model->manualHolder()->expiry, test::utcDate("2024-06-15T07:00:00Z"));
}

// Without a session the switch is the stored setting; with one, only that session's choice.
TEST_F(QuickMenuTest, KeepDisplayOnFlipsTheChoiceInForce) {
    started();
    ASSERT_TRUE(model->settings().keepDisplayOn);
    choose(QuickMenu::keepDisplayOnTitle);
    EXPECT_FALSE(model->settings().keepDisplayOn);
    EXPECT_EQ(outline({*find(build(), QuickMenu::keepDisplayOnTitle)}), "[ ] Keep Display On");

    choose("15 Minutes");
    ASSERT_TRUE(model->manualHolder());
    EXPECT_FALSE(model->manualHolder()->wantsDisplay);
    choose(QuickMenu::keepDisplayOnTitle);
    EXPECT_TRUE(model->controller().manual()->wantsDisplay);
    EXPECT_FALSE(model->settings().keepDisplayOn);
}

// An action reads the date when it is chosen, not when the menu was built.
TEST_F(QuickMenuTest, ActionsReadTheDateWhenChosen) {
    started();
    const auto items = build();
    pass(10 * 60);
    find(items, "15 Minutes")->activate();
    settle();
    EXPECT_EQ(model->manualHolder()->start, now());
}

TEST_F(QuickMenuTest, QuitAsksTheApplication) {
    choose(QuickMenu::quitTitle);
    EXPECT_EQ(quits, 1);
}

// The windows' entries, where the program has windows: "Settings…" with Ctrl+comma before Quit, and
// "About Beamwisp" first in the program's submenu.
TEST_F(QuickMenuTest, SettingsAndAboutOpenTheirWindows) {
    int settings = 0, about = 0;
    showSettings = [&settings] { ++settings; };
    showAbout = [&about] { ++about; };
    const auto items = build();
    EXPECT_THAT(
        outline(items),
        ::testing::EndsWith("- | Settings\u2026 | Beamwisp {About Beamwisp | - | Help {Vorlanex Documentation | "
                            "Vorlanex Guides | Contact Support | - | Vorlanex Website | Terms of Use | "
                            "Privacy Policy}} | - | Quit Beamwisp"));
    EXPECT_EQ(find(items, "Settings\u2026")->shortcut, (std::vector<std::vector<std::string>>{{"Control", "comma"}}));
    choose("Settings\u2026");
    choose("About Beamwisp");
    EXPECT_EQ(settings, 1);
    EXPECT_EQ(about, 1);
}

// Where the program has a panel: its two editors at the end of the more durations, and "Open
// Panel" before the settings when a left click does not open it.
TEST_F(QuickMenuTest, ThePanelsEntriesOpenItWithTheirEditor) {
    std::vector<std::string> opened;
    openPanel = [&opened](std::optional<PanelFocus> focus) {
        opened.push_back(!focus ? "none" : focus == PanelFocus::until ? "until" : "custom");
    };
    EXPECT_EQ(outline(build()),
              "15 Minutes | 30 Minutes | 1 Hour | 2 Hours | 4 Hours | 8 Hours | Indefinitely | "
              "More Durations {Until 6:00\u202FPM Today | Until 7:00\u202FAM Tomorrow | Until Another Time\u2026 | "
              "Custom Duration\u2026} | - | [x] Keep Display On | - | " +
                  std::string(kHelpOnly) + " | - | Quit Beamwisp");
    EXPECT_THAT(outline(build(false)),
                ::testing::EndsWith("- | Open Panel | " + std::string(kHelpOnly) + " | - | Quit Beamwisp"));
    choose("Until Another Time\u2026");
    choose("Custom Duration\u2026");
    const auto items = build(false);
    find(items, "Open Panel")->activate();
    EXPECT_EQ(opened, (std::vector<std::string>{"until", "custom", "none"}));
}

// The updater's entries: a pending update first, and the check in the program's submenu, which
// follows whether a check can start; the pending entry gets through even when none can.
TEST_F(QuickMenuTest, UpdateEntries) {
    test::RecordingUpdater updates;
    QCoreApplication::processEvents();
    updater = &updates.updater;
    EXPECT_THAT(outline(build()), ::testing::HasSubstr("- | Beamwisp {Check for Updates\u2026 | - | Help {"));
    EXPECT_TRUE(find(build(), "Check for Updates\u2026")->enabled);

    updates.findOnSchedule(QStringLiteral("2.1"));
    updates.framework->canCheck = false;
    Q_EMIT updates.framework->canCheckForUpdatesChanged();
    QCoreApplication::processEvents();
    const auto items = build();
    EXPECT_THAT(outline(items), ::testing::StartsWith("Update Available (2.1)\u2026 | - | 15 Minutes"));
    EXPECT_FALSE(find(items, "Check for Updates\u2026")->enabled);
    EXPECT_TRUE(items[0].enabled);
    choose("Update Available (2.1)\u2026");
    EXPECT_EQ(updates.framework->checks, 1);
    EXPECT_EQ(updates.activations, 1);
}

}  // namespace
}  // namespace beamwisp
