/*
 * Checks how a snapshot and a date become the texts, wisp brightness and button that a widget
 * shows. Most expectations are built by shown() or, for a timed session still running, by
 * countingDown(), and compared with the result of WidgetDisplay::make() as whole values, spoken
 * label included. The date matters as much as the snapshot: the same timed session gives a
 * countdown before its end and the idle display at it. Separate tests cover a stopped application,
 * an empty detail, an end too distant to count down to, and hashing.
 */
#include "BeamwispKit/Widget/WidgetDisplay.hpp"

#include "WidgetTestSupport.hpp"
#include "support/FieldChanges.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace beamwisp;
using beamwisp::test::eleven;
using beamwisp::test::noon;
using beamwisp::test::running;
using beamwisp::test::utcDate;
using Intensity = WidgetDisplay::Intensity;
using Status = WidgetSnapshot::Status;

namespace {

// A running application's display: the button follows the manual session, and without a
// countdown the description is the title and the detail.
WidgetDisplay shown(std::string title, std::optional<std::string> detail, Intensity beam, bool filled,
                    bool manualActive) {
    // The spoken text is put together first because title and detail are moved from below; built
    // later, it could read emptied strings.
    std::string spoken = "Beamwisp, " + title;
    // This asks whether a detail is present, not whether it has text. An empty detail still adds
    // the separator, so "Paused" with "" gives "Beamwisp, Paused, ".
    if (detail) spoken += ", " + *detail;
    // toggleTarget is the state the button asks for, hence the opposite of the current session. It
    // has to agree with toggleTitle: false goes with "Stop", true with "Keep Awake".
    return WidgetDisplay{.title = std::move(title),
                         .detail = std::move(detail),
                         .countdownEnd = std::nullopt,
                         .beam = beam,
                         .filled = filled,
                         .toggleTarget = !manualActive,
                         .toggleTitle = manualActive ? "Stop" : "Keep Awake",
                         .accessibilityLabel = std::move(spoken)};
}

// The caller passes the spoken text because it depends on the time left at the date asked about,
// which the end alone does not tell. The detail stays absent, as the countdown takes its place.
WidgetDisplay countingDown(Date end, std::string spoken) {
    return WidgetDisplay{.title = "Awake",
                         .detail = std::nullopt,
                         .countdownEnd = end,
                         .beam = Intensity::bright,
                         .filled = true,
                         .toggleTarget = false,
                         .toggleTitle = "Stop",
                         .accessibilityLabel = std::move(spoken)};
}

// Serves both for an idle application and for a timed session that has reached its end with no
// other holder.
const WidgetDisplay sleepAllowed =
    shown("Sleep Allowed", "Your computer sleeps as usual", Intensity::off, false, false);

}  // namespace

TEST(WidgetDisplayTest, NotRunningOffersNoButton) {
    // Both toggle fields are absent rather than false or empty, which is how a display without a
    // button differs from one whose button would stop a session.
    const WidgetDisplay expected{.title = "Beamwisp",
                                 .detail = "Click to open",
                                 .countdownEnd = std::nullopt,
                                 .beam = Intensity::off,
                                 .filled = false,
                                 .toggleTarget = std::nullopt,
                                 .toggleTitle = std::nullopt,
                                 .accessibilityLabel = "Beamwisp isn't running. Click to open it."};
    EXPECT_EQ(WidgetDisplay::make(WidgetSnapshot::notRunning(), noon), expected);
    // A stale session in a snapshot of a stopped application shows nothing of it.
    WidgetSnapshot stopped = running(Status::awake, true, noon.adding(60), "Session", 2);
    // Status, session, end and count keep their values, with the end still a minute ahead. The
    // result matches only if appRunning is tested before any of them is used.
    stopped.appRunning = false;
    EXPECT_EQ(WidgetDisplay::make(stopped, noon), expected);
}

TEST(WidgetDisplayTest, EachStateHasItsCaptionsWispAndButton) {
    // The end is noon, so asking at eleven leaves 3600 s, read as "1h 00m left", and asking 59 s
    // before noon gives "59s left". At noon itself the session already counts as over.
    const WidgetSnapshot timed = running(Status::awake, true, noon, "Session for 2 hours", 0);
    // One more holder outlives the session here. At noon the display therefore stays awake, but
    // with the soft beam and a button that offers to start a session.
    const WidgetSnapshot timedWithRule = running(Status::awake, true, noon, "Session for 2 hours", 1);
    // The session counts as one of the reasons: a moreHolders of 2 reads as "Held by 3 reasons",
    // and a negative count reads like 0. For INT64_MAX the sum is 9223372036854775808, one more
    // than a signed 64-bit integer holds, so the addition must not be done in that type. For a
    // pause, the prefix "Paused: " is cut off and the first character of the rest is upper-cased,
    // while a title without the prefix is shown unchanged, as "too hot" is. A missing title gives
    // "Safety pause", whereas a bare prefix gives an empty detail.
    const struct {
        const char* name;
        WidgetSnapshot snapshot;
        Date date;
        WidgetDisplay expected;
    } cases[] = {
        {"idle", running(Status::idle, false, std::nullopt, std::nullopt, 0), eleven, sleepAllowed},
        {"a timed session an hour before its end", timed, eleven, countingDown(noon, "Beamwisp, awake, 1h 00m left")},
        {"a timed session 59 s before its end", timed, noon.adding(-59),
         countingDown(noon, "Beamwisp, awake, 59s left")},
        {"a timed session at its end", timed, noon, sleepAllowed},
        // The first holder was the session, so nothing names what still holds.
        {"a timed session with a rule, at its end", timedWithRule, noon,
         shown("Awake", "Held automatically", Intensity::soft, true, false)},
        {"an open session alone", running(Status::awake, true, std::nullopt, "Session until you stop it", 0), eleven,
         shown("Awake", "Until you stop it", Intensity::bright, true, true)},
        {"an open session and two other holders", running(Status::awake, true, std::nullopt, "Session", 2), eleven,
         shown("Awake", "Held by 3 reasons", Intensity::bright, true, true)},
        {"an open session and a negative count", running(Status::awake, true, std::nullopt, "Session", -1), eleven,
         shown("Awake", "Until you stop it", Intensity::bright, true, true)},
        // The largest count a decoded snapshot can carry still reads as one more.
        {"the largest count", running(Status::awake, true, std::nullopt, "Session", INT64_MAX), eleven,
         shown("Awake", "Held by 9223372036854775808 reasons", Intensity::bright, true, true)},
        {"one automatic holder", running(Status::automatic, false, std::nullopt, "While charging", 0), eleven,
         shown("Awake", "While charging", Intensity::soft, true, false)},
        {"three automatic holders", running(Status::automatic, false, std::nullopt, "While charging", 2), eleven,
         shown("Awake", "While charging + 2 more", Intensity::soft, true, false)},
        {"automatic holders without a label", running(Status::automatic, false, std::nullopt, std::nullopt, 2), eleven,
         shown("Awake", "Held automatically", Intensity::soft, true, false)},
        {"paused at low battery",
         running(Status::paused, false, std::nullopt, "While charging", 0, "Paused: low battery"), eleven,
         shown("Paused", "Low battery", Intensity::warn, false, false)},
        // A paused session can still be stopped.
        {"paused for heat with a session",
         running(Status::paused, true, std::nullopt, "Session", 0, "Paused: Computer is running hot"), eleven,
         shown("Paused", "Computer is running hot", Intensity::warn, false, true)},
        {"paused without a title", running(Status::paused, false, std::nullopt, "While charging", 0), eleven,
         shown("Paused", "Safety pause", Intensity::warn, false, false)},
        {"paused with another title", running(Status::paused, false, std::nullopt, "x", 0, "too hot"), eleven,
         shown("Paused", "too hot", Intensity::warn, false, false)},
        {"paused with the bare prefix", running(Status::paused, false, std::nullopt, "x", 0, "Paused: "), eleven,
         shown("Paused", "", Intensity::warn, false, false)},
        // The first character is upper-cased whole, as one grapheme.
        {"paused with a title in another script",
         running(Status::paused, false, std::nullopt, "x", 0, "Paused: \u00DFig \u00E9t\u00E9"), eleven,
         shown("Paused", "SSig \u00E9t\u00E9", Intensity::warn, false, false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WidgetDisplay::make(c.snapshot, c.date), c.expected);
    }
}

TEST(WidgetDisplayTest, ABareTitleIsReadOutWithAnEmptyDetail) {
    const WidgetDisplay display =
        WidgetDisplay::make(running(Status::paused, false, std::nullopt, "x", 0, "Paused: "), eleven);
    // The label is spelled out here, so the trailing separator is checked independently of how
    // shown() joins its parts.
    EXPECT_EQ(display.accessibilityLabel, "Beamwisp, Paused, ");
}

TEST(WidgetDisplayTest, AnEndTooFarToCountIsStillReadOut) {
    // The distance to this end exceeds every integer type by far, and converting such a double to
    // an integer is undefined in C++. The seconds have to be limited before they are converted.
    const Date far{std::numeric_limits<double>::max()};
    const WidgetDisplay display = WidgetDisplay::make(running(Status::awake, true, far, "Session", 0), eleven);
    EXPECT_EQ(display.countdownEnd, far);
    // The text is what INT64_MAX seconds come to: 2562047788015215 hours take up
    // 9223372036854774000 s, and the remaining 1807 s, a little over 30 minutes, are rounded up to
    // 31. The limit applies to the spoken text, while countdownEnd above keeps the original date.
    EXPECT_EQ(display.accessibilityLabel, "Beamwisp, awake, 2562047788015215h 31m left");
}

TEST(WidgetDisplayTest, EqualDisplaysHashAlikeAndEveryFieldIsHashed) {
    const WidgetDisplay base = countingDown(noon, "Beamwisp, awake, 1h 00m left");
    const WidgetDisplay copy = base;
    EXPECT_EQ(std::hash<WidgetDisplay>{}(copy), std::hash<WidgetDisplay>{}(base));
    // The base has no detail, so setting it to "" checks that absent and empty are told apart. The
    // two reset() calls work the other way round, on fields that the base fills.
    test::expectEveryFieldCounts<WidgetDisplay>(base,
                                                {
                                                    [](WidgetDisplay& d) { d.title = "Paused"; },
                                                    [](WidgetDisplay& d) { d.detail = ""; },
                                                    [](WidgetDisplay& d) { d.countdownEnd.reset(); },
                                                    [](WidgetDisplay& d) { d.beam = Intensity::soft; },
                                                    [](WidgetDisplay& d) { d.filled = false; },
                                                    [](WidgetDisplay& d) { d.toggleTarget = true; },
                                                    [](WidgetDisplay& d) { d.toggleTitle.reset(); },
                                                    [](WidgetDisplay& d) { d.accessibilityLabel = "Beamwisp"; },
                                                },
                                                true);
}
