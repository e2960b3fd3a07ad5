/*
 * Checks what the widget's view derives from one timeline entry, with no QML loaded: texts,
 * colours, button and countdown. A table pairs snapshots with expected results and one loop builds
 * a view for each; other tests change a live view through its setters and compare before and
 * after. The entry's date and the view's current time are separate inputs, both set by hand, so
 * the countdown can be checked at exact moments. Signal spies count change notices and toggle
 * requests.
 */
#include "widget/KeepAwakeWidgetView.hpp"
#include "widget/BeamingWisp.hpp"

#include "BeamwispKit/Appearance/BeamwispPalette.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <optional>

namespace beamwisp {
namespace {

using Intensity = WidgetDisplay::Intensity;
const Date kViewNow = test::utcDate("2024-06-14T12:00:00Z");

// A manual session starts a minute before `kViewNow`; otherwise the start stays empty. `end` is
// stored whatever `manual` says, so pass one only with a manual session.
WidgetSnapshot running(WidgetSnapshot::Status status, bool manual = false, std::optional<Date> end = std::nullopt) {
    WidgetSnapshot snapshot;
    snapshot.appRunning = true;
    snapshot.status = status;
    snapshot.manualActive = manual;
    snapshot.manualStart = manual ? std::optional<Date>(kViewNow.adding(-60)) : std::nullopt;
    snapshot.manualEnd = end;
    return snapshot;
}

// Works on a copy, so the palette's own colour keeps its opacity.
PaletteColor withOpacity(PaletteColor color, double opacity) {
    color.opacity = opacity;
    return color;
}

struct StateCase {
    const char* name;
    WidgetSnapshot snapshot;
    const char* title;
    const char* detailLine;
    std::optional<PaletteColor> halo;  // in full colour
    bool filled;
    const char* buttonTitle;  // "" for none
    // Read only for rows with a button; the loop moves on before it otherwise.
    bool buttonStarts;
};

TEST(KeepAwakeWidgetViewTest, EachStateGivesItsHaloWispTextsAndButton) {
    const PaletteColor amber = BeamwispPalette::amber;
    WidgetSnapshot paused = running(WidgetSnapshot::Status::paused);
    // The detail line is expected to drop the "Paused: " prefix, already said by the title, and to
    // start with a capital: "Low battery".
    paused.pauseTitle = "Paused: low battery";
    // In the timed row 5400.5 s round up to 5401, which is 1 h 30 min 1 s. The automatic row is
    // awake and filled yet its button starts a session: the button follows the manual session, not
    // whether the computer is kept awake.
    const StateCase cases[] = {
        {"not running", WidgetSnapshot::notRunning(), "Beamwisp", "Click to open", std::nullopt, false, "", false},
        {"idle", running(WidgetSnapshot::Status::idle), "Sleep Allowed", "Your computer sleeps as usual", std::nullopt,
         false, "Keep Awake", true},
        // The countdown shows hours, rounded up to the second.
        {"a timed session", running(WidgetSnapshot::Status::awake, true, kViewNow.adding(5400.5)), "Awake", "1:30:01",
         withOpacity(amber, 0.24), true, "Stop", false},
        {"a session until stopped", running(WidgetSnapshot::Status::awake, true), "Awake", "Until you stop it",
         withOpacity(amber, 0.24), true, "Stop", false},
        {"automatic holders", running(WidgetSnapshot::Status::automatic), "Awake", "Held automatically",
         withOpacity(amber, 0.165), true, "Keep Awake", true},
        {"a safety pause", paused, "Paused", "Low battery", withOpacity(BeamwispPalette::ember, 0.12), false,
         "Keep Awake", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeepAwakeWidgetView view({kViewNow, c.snapshot});
        EXPECT_EQ(view.title().toStdString(), c.title);
        EXPECT_EQ(view.detailLine().toStdString(), c.detailLine);
        EXPECT_EQ(BeamingWisp::halo(view.display().beam, view.fullColor()), c.halo);
        EXPECT_EQ(view.filled(), c.filled);
        EXPECT_EQ(BeamingWisp::wispColor(view.filled()), c.filled ? amber : (PaletteColor{1, 1, 1, 0.75}));
        // Looks at the first character, since comparing the pointer with "" would not compare the
        // text.
        EXPECT_EQ(view.hasButton(), *c.buttonTitle != '\0');
        EXPECT_EQ(view.buttonTitle().toStdString(), c.buttonTitle);
        // The name, colours and toggle below have no expected values for a row without a button.
        if (!view.hasButton()) continue;
        EXPECT_EQ(view.buttonAccessibleName().toStdString(), c.buttonStarts ? "Keep Awake" : "Stop Keeping Awake");
        EXPECT_EQ(view.buttonFill(), c.buttonStarts ? toQColor(amber) : QColor::fromRgbF(1, 1, 1, 0.16f));
        EXPECT_EQ(view.buttonText(), c.buttonStarts ? QColor::fromRgbF(0, 0, 0, 0.85f) : QColor(Qt::white));

        // Made before the toggle, because a spy records only what is emitted after it is attached.
        QSignalSpy asked(&view, &KeepAwakeWidgetView::toggleRequested);
        view.toggle();
        // Must stop the test on failure, as the next line reads the first recorded signal. Its
        // argument is the state asked for: true to start, false to stop.
        ASSERT_EQ(asked.count(), 1);
        EXPECT_EQ(asked.at(0).at(0).toBool(), c.buttonStarts);

        // Tinted by the desktop: no halo in any state, the rest unchanged.
        view.setRenderingMode(KeepAwakeWidgetView::RenderingMode::accented);
        EXPECT_EQ(BeamingWisp::halo(view.display().beam, view.fullColor()), std::nullopt);
        EXPECT_EQ(view.title().toStdString(), c.title);
    }
}

TEST(KeepAwakeWidgetViewTest, IncreasedContrastDarkensTheCardBrightensTheDetailAndBordersTheButton) {
    KeepAwakeWidgetView view({kViewNow, running(WidgetSnapshot::Status::idle)});
    EXPECT_EQ(view.background(), toQColor(BeamwispPalette::nightStandard));
    EXPECT_DOUBLE_EQ(view.detailOpacity(), 0.72);
    EXPECT_FALSE(view.buttonBorder());

    QSignalSpy changed(&view, &KeepAwakeWidgetView::changed);
    view.setIncreasedContrast(true);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(view.background(), toQColor(BeamwispPalette::nightHighContrast));
    EXPECT_DOUBLE_EQ(view.detailOpacity(), 0.95);
    EXPECT_TRUE(view.buttonBorder());
    // Setting the value it already has must not notify again, so the count stays at 1.
    view.setIncreasedContrast(true);
    EXPECT_EQ(changed.count(), 1);
}

TEST(KeepAwakeWidgetViewTest, CountdownRunsFromTheEntrysDateAndOnlyWhileItsEndIsAhead) {
    KeepAwakeWidgetView view({kViewNow, running(WidgetSnapshot::Status::awake, true, kViewNow.adding(90))});
    EXPECT_TRUE(view.showsCountdown());
    EXPECT_EQ(view.detailLine(), QStringLiteral("0:01:30"));
    // Half a second is left of the 90, and it still shows as a whole one; zero appears only when
    // nothing is left.
    view.setNow(kViewNow.adding(89.5));
    EXPECT_EQ(view.detailLine(), QStringLiteral("0:00:01"));
    // Before the entry's date the countdown does not run ahead of it.
    view.setNow(kViewNow.adding(-30));
    // Counted from the time set, 120 s would be left and the text would be "0:02:00"; the entry's
    // date is the earliest start, so it stays at 90 s.
    EXPECT_EQ(view.detailLine(), QStringLiteral("0:01:30"));

    // An end not later than the entry's date: no countdown; the entry at the end already shows
    // the state after the session.
    KeepAwakeWidgetView ended({kViewNow.adding(90), running(WidgetSnapshot::Status::awake, true, kViewNow.adding(90))});
    EXPECT_FALSE(ended.showsCountdown());
    // The snapshot still says awake with a manual session; the title changes because the end is
    // not after the entry's date.
    EXPECT_EQ(ended.title().toStdString(), "Sleep Allowed");

    // A fraction counts as a full second, but an exact zero stays zero.
    EXPECT_EQ(KeepAwakeWidgetView::countdownText(0), QStringLiteral("0:00:00"));
    EXPECT_EQ(KeepAwakeWidgetView::countdownText(0.2), QStringLiteral("0:00:01"));
    EXPECT_EQ(KeepAwakeWidgetView::countdownText(3600), QStringLiteral("1:00:00"));
    // 108061 s are 30 h 1 min 1 s: hours go on past 24 and do not turn into days.
    EXPECT_EQ(KeepAwakeWidgetView::countdownText(36000 * 3 + 61), QStringLiteral("30:01:01"));
}

TEST(KeepAwakeWidgetViewTest, NotRunningReadsAsOneLabelWithoutAButton) {
    KeepAwakeWidgetView view({kViewNow, WidgetSnapshot::notRunning()});
    EXPECT_FALSE(view.hasButton());
    // Compared with the label the display makes for the same snapshot and date, so the view must
    // pass it on unchanged.
    EXPECT_EQ(view.accessibilityLabel().toStdString(),
              WidgetDisplay::make(WidgetSnapshot::notRunning(), kViewNow).accessibilityLabel);
    QSignalSpy asked(&view, &KeepAwakeWidgetView::toggleRequested);
    // Calling it directly, as no button could, must still ask for nothing in this state.
    view.toggle();
    EXPECT_EQ(asked.count(), 0);
}

}  // namespace
}  // namespace beamwisp
