#include "BeamwispKit/Remote/DurationText.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

TEST(DurationTextTest, Seconds) {
    struct Case {
        const char* text;
        std::optional<long long> seconds;
    };
    const Case cases[] = {
        {"300", 300},
        {"+300", 300},
        {"300s", 300},
        {"300S", 300},
        {" \t300s ", 300},
        {"5m", 300},
        {"1h", 3600},
        {"1H30", 5400},
        // Not an integer, so the duration reader takes it as minutes.
        {"1.5", 120},
        {"0", std::nullopt},
        {"-5", std::nullopt},
        {"0s", std::nullopt},
        {"-5s", std::nullopt},
        {"s", std::nullopt},
        {"", std::nullopt},
        {"5 s", std::nullopt},
        {"10081m", std::nullopt},
        // A whole number of seconds is not limited to the duration reader's week.
        {"9999999", 9999999},
        {"99999999999999999999", std::nullopt},
        {"five", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DurationText::seconds(c.text), c.seconds);
    }
}
