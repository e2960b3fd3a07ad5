/*
 * Checks how the panel header turns the keep-awake state, two flags, the default duration and
 * another app's line into a title, a subtitle and a switch with its help text. The state chooses
 * which inputs count, and its holders decide whether the switch stands for the user's session or
 * for automatic reasons. The line that lists those reasons is also tested alone. Help texts can
 * name a duration whose label depends on date, zone and locale, so the tests that build a whole
 * header use a fixture that fixes all three.
 */
#include "BeamwispKit/Panel/PanelHeaderSummary.hpp"

#include "BeamwispKit/Panel/Glossary.hpp"
#include "BeamwispKit/Safety/SafetyReasonText.hpp"
#include "support/ScopedUserContext.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace beamwisp {

// GoogleTest finds this function by argument-dependent lookup, so it has to be in the namespace of
// PanelHeaderSummary. It makes a failed comparison show the texts.
void PrintTo(const PanelHeaderSummary& summary, std::ostream* out) {
    *out << "{\"" << summary.title << "\", \"" << summary.subtitle << "\", role "
         << static_cast<int>(summary.switchRole) << ", \"" << summary.switchHelp << "\"}";
}

}  // namespace beamwisp

using namespace beamwisp;
using beamwisp::test::calendarIn;
using beamwisp::test::utcDate;
using Role = PanelHeaderSummary::SwitchRole;

namespace {

// Gives the holders the same date and no expiry, so they differ only in id, kind and label.
Holder labelledHolder(const char* id, HolderKind kind, const char* label) {
    return Holder{id, kind, label, Date{0}, std::nullopt, false, std::nullopt};
}

// This label appears in none of the expected lines, because a manual holder is shown as "Your
// session" instead.
const Holder manualSession = labelledHolder("manual", HolderKind::manual, "Session until you stop it");
// The lower-case label makes the capitalising visible: the expected lines say "Downloads".
const Holder downloads = labelledHolder("folder:/Users/x/Downloads", HolderKind::folder, "downloads");
const Holder adapter = labelledHolder("rule:A", HolderKind::rule, "On power adapter");
const Holder buildFolder = labelledHolder("folder:/build", HolderKind::folder, "Build folder");

// The default duration is labelled with the user's current date, calendar and locale; these
// are fixed here to a Friday afternoon in New York in US English.
class PanelHeaderSummaryTest : public ::testing::Test {
protected:
    // As a member it is in force before the test body runs and is released after it. 18:00 UTC is
    // 2 PM in New York in June.
    const test::ScopedUserContext user{utcDate("2024-06-14T18:00:00Z"), calendarIn("America/New_York").timeZone(),
                                       Locale("en_US")};
};

// The default duration is no column here: every row uses an indefinite one, which is why the help
// texts say "Indefinitely".
struct HeaderSummaryCase {
    const char* name;
    KeepAwakeState state;
    bool automaticPaused;
    bool assertionFailed;
    std::optional<std::string> otherAppsLine;
    PanelHeaderSummary expected;
};

}  // namespace

TEST_F(PanelHeaderSummaryTest, TitleSubtitleAndSwitchForEveryState) {
    // One help text belongs to each switch role: this one to offWhileAutomatic, the next to off
    // and the last to session.
    const std::string autoHelp = "Kept awake automatically. Switch on to start your own session (Indefinitely).";
    const std::string offHelp = "Keep awake: Indefinitely";
    const std::string stopHelp = "Stop your session";
    // The titles are the glossary's words.
    const std::string sleepAllowed(Glossary::sleepAllowed);
    const std::string awake(Glossary::awake);
    // The pause's own line, whose words SafetyReasonText decides.
    const std::string heatLine = SafetyReasonText::make(SafetyReason::heat()).headerLine;
    const std::string lowBatteryLine = SafetyReasonText::make(SafetyReason::lowBattery(18)).headerLine;
    const std::vector<Holder> automatic{adapter, buildFolder};
    // While idle, the subtitle is the first that applies of the automatic pause, the other app's
    // line and the plain sentence. Awake lists the holders and paused gives the safety line, both
    // ignoring those two inputs. A failed assertion changes the title only while awake, so the
    // heat row passes true and still reads "Paused". The role follows the holders, so a manual
    // session keeps its role through a pause.
    const HeaderSummaryCase cases[] = {
        {"idle",
         KeepAwakeState::idle(),
         false,
         false,
         std::nullopt,
         {sleepAllowed, "Your computer sleeps as usual.", Role::off, offHelp}},
        {"idle with another app's line",
         KeepAwakeState::idle(),
         false,
         false,
         "Zoom is keeping your computer awake",
         {sleepAllowed, "Zoom is keeping your computer awake", Role::off, offHelp}},
        {"idle while automatic is paused beats the other line",
         KeepAwakeState::idle(),
         true,
         false,
         "Zoom is keeping your computer awake",
         {sleepAllowed, "Automatic reasons paused until midnight", Role::off, offHelp}},
        {"a failed assertion does not show while idle",
         KeepAwakeState::idle(),
         false,
         true,
         std::nullopt,
         {sleepAllowed, "Your computer sleeps as usual.", Role::off, offHelp}},
        {"own session",
         KeepAwakeState::awake({manualSession}, false),
         false,
         false,
         std::nullopt,
         {awake, "Your session", Role::session, stopHelp}},
        {"own session and a folder, label capitalised",
         KeepAwakeState::awake({manualSession, downloads}, false),
         false,
         false,
         std::nullopt,
         {awake, "Your session \u00B7 Downloads", Role::session, stopHelp}},
        {"automatic only",
         KeepAwakeState::awake(automatic, false),
         false,
         false,
         std::nullopt,
         {awake, "Automatic \u00B7 On power adapter \u00B7 Build folder", Role::offWhileAutomatic, autoHelp}},
        {"awake ignores automaticPaused and the other line",
         KeepAwakeState::awake(automatic, false),
         true,
         false,
         "Zoom is keeping your computer awake",
         {awake, "Automatic \u00B7 On power adapter \u00B7 Build folder", Role::offWhileAutomatic, autoHelp}},
        {"a failed assertion changes only the title",
         KeepAwakeState::awake({manualSession, downloads}, false),
         false,
         true,
         std::nullopt,
         {"Couldn't Keep Awake", "Your session \u00B7 Downloads", Role::session, stopHelp}},
        {"paused for heat, automatic holders",
         KeepAwakeState::paused(SafetyReason::heat(), automatic),
         false,
         true,
         std::nullopt,
         {"Paused", heatLine, Role::offWhileAutomatic, autoHelp}},
        {"paused own session keeps the switch on",
         KeepAwakeState::paused(SafetyReason::lowBattery(18), {manualSession}),
         true,
         false,
         "Zoom is keeping your computer awake",
         {"Paused", lowBatteryLine, Role::session, stopHelp}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PanelHeaderSummary summary = PanelHeaderSummary::make(c.state, c.automaticPaused, c.assertionFailed,
                                                                    AwakeDuration::indefinitely(), c.otherAppsLine);
        EXPECT_EQ(summary, c.expected);
        // The switch stands for the user's own session, not for being awake, so it is off in the
        // automatic rows even where the title says "Awake".
        EXPECT_EQ(summary.switchIsOn(), c.expected.switchRole == Role::session);
    }
    EXPECT_EQ(PanelHeaderSummary::switchAccessibilityLabel, "Your Session");
}

TEST_F(PanelHeaderSummaryTest, SwitchHelpNamesTheDefaultDurationInTheUsersContext) {
    // An until duration's label depends on the current date, zone and locale: 13:41 UTC on the
    // next day is 9:41 AM tomorrow in New York.
    const AwakeDuration tomorrowMorning = AwakeDuration::until(utcDate("2024-06-15T13:41:00Z"));
    EXPECT_EQ(PanelHeaderSummary::make(KeepAwakeState::idle(), false, false, tomorrowMorning, std::nullopt).switchHelp,
              "Keep awake: Until 9:41\u202FAM tomorrow");
    // 150 minutes are 2 times 60 plus 30. The automatic help puts the duration in brackets, while
    // the idle help puts it after a colon.
    EXPECT_EQ(PanelHeaderSummary::make(KeepAwakeState::awake({adapter}, false), false, false,
                                       AwakeDuration::minutes(150), std::nullopt)
                  .switchHelp,
              "Kept awake automatically. Switch on to start your own session (2 hours 30 minutes).");
}

namespace {

struct ReasonsCase {
    const char* name;
    std::vector<Holder> holders;
    const char* line;
};

}  // namespace

// The line starts with a lead and adds the labels of the other holders in list order. A manual
// holder at any position changes the lead from "Automatic" to "Your session" and is left out of
// the labels, so adapter, manualSession, downloads gives the session first, then the adapter, then
// Downloads.
TEST(PanelHeaderSummaryReasonsTest, ReasonsLine) {
    // With no holders there is no manual one, so the lead stays "Automatic" and no separator
    // follows. An empty label is not skipped: its two separators meet, which leaves two spaces
    // between the dots.
    const ReasonsCase cases[] = {
        {"nothing", {}, "Automatic"},
        {"own session alone", {manualSession}, "Your session"},
        {"own session anywhere in the list",
         {adapter, manualSession, downloads},
         "Your session \u00B7 On power adapter \u00B7 Downloads"},
        {"automatic in list order", {buildFolder, adapter}, "Automatic \u00B7 Build folder \u00B7 On power adapter"},
        {"an empty label still takes its place",
         {labelledHolder("app:x", HolderKind::app, ""), adapter},
         "Automatic \u00B7  \u00B7 On power adapter"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PanelHeaderSummary::reasonsLine(c.holders), c.line);
    }
}
