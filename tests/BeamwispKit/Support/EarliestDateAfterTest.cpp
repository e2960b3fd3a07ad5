/*
 * Checks that EarliestDateAfter keeps the smallest offered date that is strictly later than its
 * reference date, and gives no date if there is none.
 */
#include "BeamwispKit/Support/EarliestDateAfter.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <optional>

using namespace beamwisp;

namespace {

// Offers the candidates one by one in list order, so the cases can show that the order does not
// affect the result.
std::optional<Date> earliestAfter(Date after, std::initializer_list<std::optional<Date>> candidates) {
    EarliestDateAfter earliest(after);
    for (const std::optional<Date> candidate : candidates) earliest.offer(candidate);
    return earliest.date();
}

struct EarliestCase {
    const char* name;
    std::initializer_list<std::optional<Date>> candidates;
    std::optional<Date> earliest;
};

}  // namespace

TEST(EarliestDateAfterTest, OnlyLaterDatesCount) {
    const Date after{100};
    // NaN compares false with everything. It is offered before 130 because, once accepted, it
    // could never be replaced by a smaller date.
    const EarliestCase cases[] = {
        {"nothing offered", {}, std::nullopt},
        {"the date itself is not after it", {Date{100}}, std::nullopt},
        {"earlier dates are passed over", {Date{50}, Date{99.999}}, std::nullopt},
        {"the earliest wins in any order", {Date{300}, Date{150}, Date{200}}, Date{150}},
        {"a later date just past it", {Date{100.001}, Date{100}}, Date{100.001}},
        {"absent dates are no candidates", {std::nullopt, Date{120}, std::nullopt}, Date{120}},
        {"a date that compares with nothing", {Date{std::nan("")}, Date{130}}, Date{130}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(earliestAfter(after, c.candidates), c.earliest);
    }
}
