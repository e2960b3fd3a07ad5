// Every text the core builds for people, gathered from each code that words one, with inputs that
// reach each of its wordings. A new kind of text belongs in this table as well as in its own test.
#include "BeamwispKit/Alerts/AlertPlanner.hpp"
#include "BeamwispKit/Alerts/EndAction.hpp"
#include "BeamwispKit/Alerts/EndHook.hpp"
#include "BeamwispKit/Alerts/SessionAlertAction.hpp"
#include "BeamwispKit/Alerts/SessionEndRule.hpp"
#include "BeamwispKit/HotKeys/HotKeyMap.hpp"
#include "BeamwispKit/HotKeys/HotKeyMessages.hpp"
#include "BeamwispKit/KeepAwake/KeepAwakeController.hpp"
#include "BeamwispKit/MenuBar/LeftClickAction.hpp"
#include "BeamwispKit/MenuBar/MenuBarCountdown.hpp"
#include "BeamwispKit/MenuBar/MenuBarIconState.hpp"
#include "BeamwispKit/MenuBar/QuickMenuPlan.hpp"
#include "BeamwispKit/Panel/Glossary.hpp"
#include "BeamwispKit/Panel/HolderRowText.hpp"
#include "BeamwispKit/Panel/PanelHeaderSummary.hpp"
#include "BeamwispKit/Panel/SessionRowText.hpp"
#include "BeamwispKit/Panel/StopInList.hpp"
#include "BeamwispKit/Safety/SafetyReasonText.hpp"
#include "BeamwispKit/Scheduling/ScheduledRun.hpp"
#include "BeamwispKit/Widget/WidgetDisplay.hpp"
#include "support/ScopedUserContext.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <string_view>
#include <vector>

using namespace beamwisp;
using beamwisp::test::calendarIn;
using beamwisp::test::utcDate;

namespace {

// The program runs on Linux: no text shown to a person names the Mac or macOS.
bool namesTheMac(const std::string& text) {
    // Needs a capital M at the start of a word, then anything but a lower-case letter, a plural
    // "s" or the end. So "MacBook" and "Macs" match, while "Macro" and "iMac" do not. Both
    // expressions are static because building a regex is costly and this runs for every collected
    // text.
    static const std::regex mac(R"(\bMac([^a-z]|s\b|$))");
    // Catches the spelling with a small "m", which the first expression misses, and allows one
    // space before "OS".
    static const std::regex macOS(R"(\bmac ?os\b)", std::regex::icase);
    return std::regex_search(text, mac) || std::regex_search(text, macOS);
}

// Collects texts of different types into one list that is scanned at the end. Texts are copied, so
// temporaries may be added.
class UserTexts {
public:
    void add(std::string_view text) { m_texts.emplace_back(text); }
    // Needed beside the other overloads: a std::string converts equally well to a string_view and
    // to an optional, so without this exact match the call would be ambiguous.
    void add(const std::string& text) { m_texts.push_back(text); }
    // An absent text adds nothing, so callers can pass optional results without testing them.
    void add(const std::optional<std::string>& text) {
        if (text) add(*text);
    }
    template <typename Enumeration>
    void addTitles() {
        for (const auto value : Enumeration::allCases()) add(value.title());
    }
    // Goes down into submenus by calling itself with each entry's items. An entry without items
    // ends the descent.
    void addMenu(const std::vector<QuickMenuEntry>& entries) {
        for (const QuickMenuEntry& entry : entries) {
            add(entry.title());
            addMenu(entry.items());
        }
    }
    const std::vector<std::string>& texts() const { return m_texts; }

private:
    std::vector<std::string> m_texts;
};

class UserTextsTest : public ::testing::Test {
protected:
    // An offset from now, not a time of day: at(20, 0) is 20 hours later, which is 10 AM the next
    // day in New York.
    Date at(int hour, int minute) const { return now.adding(hour * 3600.0 + minute * 60.0); }

    const Date now = utcDate("2024-06-14T18:00:00Z");  // 2 PM in New York
    const Calendar calendar = calendarIn("America/New_York");
    const Locale locale{"en_US"};
    // Declared after now, calendar and locale because members are initialised in declaration order
    // and this one reads all three.
    const test::ScopedUserContext user{now, calendar.timeZone(), locale};
    UserTexts texts;
};

}  // namespace

// Tests the scanner itself, since a pattern that matched nothing would let the large test below
// pass without checking anything.
TEST(UserTextsScanTest, FindsTheMacAndMacOSButNotOtherWords) {
    for (const char* text :
         {"Your Mac is running hot", "Paused: Mac is running hot", "Keep Mac's Wi-Fi On", "Keep Mac\u2019s Screen",
          "Sleep the Mac", "Find Macs", "On the MacBook", "macOS couldn't register", "a MacOS screenshot", "Mac"}) {
        EXPECT_TRUE(namesTheMac(text)) << text;
    }
    // These contain the letters inside another word, or in lower case without "os", and must not
    // be reported.
    for (const char* text : {"Your computer is running hot", "Machine", "Macro", "Stomach", "macwindow", "iMac"}) {
        EXPECT_FALSE(namesTheMac(text)) << text;
    }
}

TEST_F(UserTextsTest, NoTextNamesTheMacOrMacOS) {
    // Titles of the enumerations people choose from.
    texts.addTitles<EndAction>();
    texts.addTitles<EndHook>();
    texts.addTitles<SessionAlertAction>();
    texts.addTitles<CountdownStyle>();
    texts.addTitles<LeftClickAction>();
    texts.addTitles<HotKeyTarget>();
    for (const MenuBarIconState state : MenuBarIconState::allCases()) texts.add(state.accessibilityLabel());

    // Glossary.
    for (const GlossaryTerm& term : Glossary::terms) {
        texts.add(term.title);
        texts.add(term.sentence());
    }
    for (const std::string_view plain :
         {Glossary::sleepAllowed, Glossary::awake, Glossary::stop, Glossary::openSystemSettings}) {
        texts.add(plain);
    }
    texts.add(Glossary::example("25"));

    // Safety pauses.
    for (const SafetyReason reason : {SafetyReason::lowBattery(12), SafetyReason::heat()}) {
        texts.add(reason.title());
        texts.add(reason.explanation());
        texts.add(SafetyReasonText::make(reason).headerLine);
    }

    // Shortcuts: every key with every set of modifiers, its display and any known conflict.
    texts.add(HotKeyMessages::registrationFailed);
    for (const auto& [code, name] : HotKeySpec::keyNames()) {
        // The raw values 0 to 15 are all combinations of four modifier bits, from none to all of
        // them.
        for (unsigned raw = 0; raw < 16; ++raw) {
            const HotKeySpec spec{code, HotKeyModifiers{static_cast<std::uint8_t>(raw)}};
            texts.add(spec.display());
            texts.add(spec.knownConflict());
        }
    }
    HotKeyMap map;
    // Gives the shortcut to openPanel first, so the request for toggle below meets one that is
    // already taken.
    map.set(HotKeySpec::suggestedToggle, HotKeyTarget::openPanel);
    texts.add(map.rejection(HotKeySpec::suggestedToggle, HotKeyTarget::toggle));

    // Session notifications: the ending-soon alert of a timed session, the reminder of an open one.
    const AlertSettings alerts(true, true, 1, true, EndAction::none, EndHook::none, "", "");
    const Holder timed = Holder::manual(AwakeSession{now, AwakeDuration::minutes(60), false}, now, calendar, locale);
    const Holder open = Holder::manual(AwakeSession{now, AwakeDuration::indefinitely(), false}, now, calendar, locale);
    // Both sessions are planned with the same settings, so the kind of session alone decides which
    // alerts come out.
    for (const Holder& manual : {timed, open}) {
        for (const PlannedAlert& alert : AlertPlanner::plan(manual, std::nullopt, alerts, now, calendar, locale)) {
            texts.add(alert.title);
            texts.add(alert.body);
        }
    }

    // Durations and session labels.
    for (const AwakeDuration& duration :
         {AwakeDuration::minutes(90), AwakeDuration::until(at(20, 0)), AwakeDuration::indefinitely()}) {
        texts.add(duration.label(now, calendar, locale));
        texts.add(duration.shortLabel());
        texts.add(Holder::manualLabel(duration, now, calendar, locale));
    }

    // Panel header, rows and stop-in list in every state.
    const Holder rule{"rule:A", HolderKind::rule, "On power adapter", now, at(1, 0), false, std::nullopt};
    // Covers idle, awake with and without a manual session, and a pause for each safety reason.
    // The list is used again for the widget snapshots below, so a state added here reaches both.
    const KeepAwakeState states[] = {
        KeepAwakeState::idle(),
        KeepAwakeState::awake({timed, rule}, false),
        KeepAwakeState::awake({rule}, false),
        KeepAwakeState::paused(SafetyReason::heat(), {rule}),
        KeepAwakeState::paused(SafetyReason::lowBattery(12), {timed}),
    };
    for (const KeepAwakeState& state : states) {
        // One flag feeds two arguments, so they are tried both off and both on, not mixed.
        for (const bool flag : {false, true}) {
            const PanelHeaderSummary summary =
                PanelHeaderSummary::make(state, flag, flag, AwakeDuration::minutes(60), std::nullopt);
            texts.add(summary.title);
            texts.add(summary.subtitle);
            texts.add(summary.switchHelp);
        }
        for (const CountdownStyle style : CountdownStyle::allCases()) {
            texts.add(MenuBarCountdown::text(state, true, style, now, calendar, locale));
        }
        texts.add(SessionEndRule::reason(state));
    }
    // The widget for each state and for an application that is not running, now and after every end.
    std::vector<WidgetSnapshot> snapshots{WidgetSnapshot::notRunning()};
    // Snapshots are made from the same states, after the one for an application that is not
    // running.
    for (const KeepAwakeState& state : states) snapshots.push_back(WidgetSnapshot::from(state));
    for (const WidgetSnapshot& snapshot : snapshots) {
        texts.add(snapshot.pauseTitle);
        // The session and the rule both end one hour after now, so 24 hours later each end has
        // passed.
        for (const Date when : {now, at(24, 0)}) {
            const WidgetDisplay display = WidgetDisplay::make(snapshot, when);
            texts.add(display.title);
            texts.add(display.detail);
            texts.add(display.toggleTitle);
            texts.add(display.accessibilityLabel);
        }
    }
    texts.add(PanelHeaderSummary::switchAccessibilityLabel);
    // One row with an end 65 minutes away and one without an end.
    for (const std::optional<Date> end : {std::optional(at(1, 5)), std::optional<Date>()}) {
        const SessionRowText row = SessionRowText::make(end, now, calendar, locale);
        texts.add(row.primary);
        texts.add(row.secondary);
        texts.add(row.accessibilityLabel);
    }
    texts.add(HolderRowText::make(rule, calendar, locale).accessibilityValue);
    texts.add(StopInList::format(StopInList::defaultMinutes));

    // The quick menu, idle and with a running session.
    for (const std::optional<Holder>& manual : {std::optional<Holder>(), std::optional(timed)}) {
        QuickMenuPlan::Input input;
        input.manual = manual;
        input.presets = {15, 30, 60};
        input.hasAutomaticHolders = true;
        texts.addMenu(QuickMenuPlan::make(input, now, calendar, locale).entries);
        for (const CountdownStyle style : CountdownStyle::allCases()) {
            // stopTitle needs a holder, so the idle round of the outer loop skips it.
            if (manual) texts.add(QuickMenuPlan::stopTitle(*manual, style, now, calendar, locale));
        }
    }

    // Scheduled runs, waiting and running, planned by the user or for an agent's limit.
    for (const ScheduledRun::Source source : ScheduledRun::Source::allCases()) {
        // The run starts in two hours and lasts 30 minutes. It is therefore still waiting at now
        // and running at 2:10, ten minutes after its start.
        const ScheduledRun run("R", at(2, 0), 30, true, source, false);
        texts.add(run.summary(now, calendar, locale));
        for (const Date when : {now, at(2, 10)}) {
            // A run has no holder outside its running time, so the label is added only when one is
            // returned.
            if (const auto holder = run.holder(when, calendar, locale)) texts.add(holder->label);
        }
    }

    // The controller's event log through every kind of event.
    KeepAwakeController controller;
    // The calls below build on each other and must keep their order. The display and end changes,
    // for example, need the manual session started on the next line.
    controller.setHolder(rule, now);
    controller.startManual(AwakeDuration::minutes(60), false, now);
    controller.setManualDisplay(true, now);
    controller.setManualDisplay(false, now);
    controller.setManualEnd(at(1, 30), now);
    controller.stopManual(now, "Stopped");
    // Brings back a session after the stop above, so the pauses and stops that follow act on a
    // manual session as well as on the rule.
    controller.restoreManual(AwakeSession{now, AwakeDuration::until(at(20, 0)), false}, now);
    controller.setSafetyPause(SafetyReason::heat(), now);
    // Replaces the heat pause directly, without clearing it first, so the change from one reason
    // to another is covered too. The nullopt on the next line then ends the pause.
    controller.setSafetyPause(SafetyReason::lowBattery(12), now);
    controller.setSafetyPause(std::nullopt, now);
    controller.setAutomaticEnabled(false, now);
    controller.setAutomaticEnabled(true, now);
    controller.stopEverything(now, calendar);
    controller.resumeAutomatic(now);
    // The first stop is undone by hand with resumeAutomatic. This second one is left in place, so
    // the tick a day later meets it.
    controller.stopEverything(now, calendar);
    controller.tick(at(24, 0), calendar, locale);
    // Uses the id given to the rule holder above, and the time of the tick so that the clock does
    // not run backwards.
    controller.removeHolder("rule:A", true, at(24, 0));
    // Read only after the whole sequence, because each call may add to the log.
    for (const KeepAwakeEvent& event : controller.events()) texts.add(event.detail);
    texts.add(KeepAwakeController::assertionName);

    // Guards against a pass on a nearly empty list. The shortcut loop alone adds at least 16 texts
    // per key, so a much smaller total means that a source has stopped delivering.
    ASSERT_GT(texts.texts().size(), 1000u);
    for (const std::string& text : texts.texts()) {
        // An expectation, so one run reports every offending text. The quotes make spaces at its
        // ends visible.
        EXPECT_FALSE(namesTheMac(text)) << '"' << text << '"';
    }
}
