/*
 * Pins down which typed texts ClockTime::parse reads as an hour and minute, and which it answers
 * with nullopt. One table lists accepted spellings with their values and the other lists refused
 * ones, so a change to the parser has to satisfy both.
 */
#include "BeamwispKit/Remote/ClockTime.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

TEST(ClockTimeTest, ReadsTypedTimes) {
    struct Case {
        const char* text;
        int hour;
        int minute;
    };
    // A sign is tolerated and fills a digit's place: "+930" reads as 9:30 and "9:+5" as 9:05,
    // though "930" and "9:5" are refused below.
    const Case cases[] = {
        {"18:00", 18, 0},  {"18.00", 18, 0},    {"1800", 18, 0},     {"6pm", 18, 0},      {"6 PM", 18, 0},
        {"6:00pm", 18, 0}, {"06:00 pm", 18, 0}, {"7", 7, 0},         {"07", 7, 0},        {"12am", 0, 0},
        {"1200am", 0, 0},  {"12:30am", 0, 30},  {"12.30 am", 0, 30}, {"6:30 pm", 18, 30}, {"18.30", 18, 30},
        {"12pm", 12, 0},   {"+930", 9, 30},     {" 9 : 30 ", 9, 30}, {"0", 0, 0},         {"23:59", 23, 59},
        {"9:+5", 9, 5},    {"1:00AM", 1, 0},    {"0:00", 0, 0},      {"0012", 0, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ClockTime::parse(c.text), (ClockTime{c.hour, c.minute}));
    }
}

TEST(ClockTimeTest, RefusesWhatIsNoClockTime) {
    // With pm the hour must lie in 1 to 12, so "0pm" and "13pm" fail.
    const char* const texts[] = {
        "0pm",          "13pm",
        "24:00",        "23:60",
        "9:5",          "930",
        "9:30:00",      ":30",
        "9h30",         "",
        "noon",         "pm",
        "9:-5",         "-930",
        "-1",           "12:",
        "18:00:",       "1e3",
        "9.5.0",        "\t9:30",
        "9:30\u00A0pm", "99999999999999999999:00",
        "123456",       "+-1",
        "18:0 0 x",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ClockTime::parse(text), std::nullopt);
    }
}
