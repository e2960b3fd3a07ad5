/*
 * Drives the two duration editors directly, without a view: text or an hour goes in through the
 * setters, and the start callback given at construction records what comes out. The typed editor
 * turns its text into a caption, an invalid flag and minutes for submit(). The clock editor turns
 * an hour and minute into an end date, using the time, zone and locale of a fixed user context,
 * and start() hands over that date.
 */
#include "Beamwisp/Views/Panel/CustomEditorModel.hpp"
#include "Beamwisp/Views/Panel/UntilEditorModel.hpp"
#include "BeamwispKit/Sessions/AwakeFormat.hpp"
#include "Foundation/UserContext.hpp"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <optional>
#include <vector>

namespace beamwisp {
namespace {

TEST(CustomEditorModelTest, TheCaptionSaysWhatTheTextReads) {
    struct Case {
        const char* text;
        const char* caption;
        bool invalid;
    };
    const Case cases[] = {
        {"90", "1 hour 30 minutes", false},
        {"1h30", "1 hour 30 minutes", false},
        {"2h 15m", "2 hours 15 minutes", false},
        {"abc", "Try 90, 1h30 or 2h 15m.", true},
        {"", "Minutes, or a duration like 2h 15m.", false},
        {"0", "Try 90, 1h30 or 2h 15m.", true},
        {"10081", "Try 90, 1h30 or 2h 15m.", true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        std::vector<long long> started;
        CustomEditorModel editor([&](long long minutes) { started.push_back(minutes); });
        // An unreadable text comes first, so the row's own text has to replace its caption and
        // clear its invalid flag. This matters for the empty row, which would otherwise set what a
        // new field already holds.
        editor.setText(QStringLiteral("x"));
        editor.setText(QString::fromUtf8(row.text));
        EXPECT_EQ(editor.caption().toStdString(), row.caption);
        EXPECT_EQ(editor.invalid(), row.invalid);
        // Empty text is neither invalid nor startable, so the invalid flag alone does not tell
        // whether submit() will act.
        const bool readable = !row.invalid && *row.text != '\0';
        EXPECT_EQ(editor.canStart(), readable);
        // Return does nothing for a text that cannot start, and keeps it.
        editor.submit();
        EXPECT_EQ(started.size(), readable ? 1u : 0u);
        // The field ends up empty when the text was started, as with "90", or was empty before. A
        // refused "abc" is still there to correct.
        EXPECT_EQ(editor.text().isEmpty(), readable || *row.text == '\0');
    }
}

TEST(CustomEditorModelTest, StartingEmptiesTheFieldAndTellsOnce) {
    std::optional<long long> started;
    CustomEditorModel editor([&](long long minutes) { started = minutes; });
    QSignalSpy changed(&editor, &CustomEditorModel::textChanged);
    editor.setText(QStringLiteral("90"));
    editor.setText(QStringLiteral("90"));
    // Counted before submit(), because emptying the field changes the text too. Setting "90" a
    // second time must not signal.
    EXPECT_EQ(changed.count(), 1);
    editor.submit();
    EXPECT_EQ(started, 90);
    EXPECT_EQ(editor.text(), QString());
    EXPECT_EQ(editor.caption(), QStringLiteral("Minutes, or a duration like 2h 15m."));
    EXPECT_FALSE(editor.canStart());
}

// A picked time of day means its next coming: later today, else tomorrow, also on the day the
// clocks go forward.
TEST(UntilEditorModelTest, TheEndIsTheNextComingOfThePickedTime) {
    struct Case {
        const char* name;
        const char* zone;
        const char* locale;
        // The 18:00 rows end 81000 seconds later, 22.5 hours, and the 20:00 rows 1800 seconds
        // later.
        double now;  // 19:30 local
        int hour;
        double end;
        const char* day;
    };
    const Case cases[] = {
        {"earlier time, UTC", "UTC", "en_GB", 1714591800, 18, 1714672800, " tomorrow"},
        {"later time, UTC", "UTC", "en_GB", 1714591800, 20, 1714593600, " today"},
        {"earlier time, clocks forward", "America/New_York", "en_US", 1710113400, 18, 1710194400, " tomorrow"},
        {"later time, clocks forward", "America/New_York", "en_US", 1710113400, 20, 1710115200, " today"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const FixedUserContext context(Date::fromUnix(row.now), *TimeZone::named(row.zone), Locale(row.locale));
        std::optional<Date> started;
        UntilEditorModel editor(context, [&](Date end) { started = end; });
        EXPECT_EQ(editor.hour(), 18);
        EXPECT_EQ(editor.minute(), 0);
        editor.setHour(row.hour);
        EXPECT_EQ(editor.end(), Date::fromUnix(row.end));
        // The expected caption comes from the same formatter the test calls itself, so the day
        // word is also checked against the row's literal.
        const auto endTime =
            AwakeFormat::endTime(Date::fromUnix(row.end), context.now(), context.calendar(), context.locale());
        EXPECT_EQ(editor.caption().toStdString(), "Until " + endTime);
        EXPECT_TRUE(endTime.ends_with(row.day));
        // The std::string makes this compare characters; two plain C strings would compare as
        // pointers.
        EXPECT_EQ(editor.twelveHour(), std::string(row.locale) == "en_US");
        editor.start();
        EXPECT_EQ(started, Date::fromUnix(row.end));
    }
}

}  // namespace
}  // namespace beamwisp
