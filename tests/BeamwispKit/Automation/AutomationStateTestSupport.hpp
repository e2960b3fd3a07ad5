#pragma once

#include "BeamwispKit/Automation/AutomationHolderID.hpp"
#include "BeamwispKit/Automation/AutomationState.hpp"
#include "support/ScopedUserContext.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace beamwisp::test {

// An automation state evaluated on Friday 2024-06-14 in UTC, with US English as the user's
// locale and /Users/user as the home folder.
class AutomationStateFixture : public ::testing::Test {
protected:
    static Date at(const char* time) { return utcJune14(time); }

    static UUID uuid(int number) {
        char text[64];
        std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012d", number);
        return *UUID::parse(text);
    }

    static Rule rule(int number, std::string name, std::vector<Condition> conditions, bool keepDisplayOn = false) {
        return Rule{uuid(number), std::move(name), true, RuleMatch::all, std::move(conditions), keepDisplayOn};
    }

    // "id start–expiry" per holder, times of day as HH:MM:SS and "…" for no expiry, so that a
    // failing timeline shows what it got.
    static std::vector<std::string> describe(const std::vector<Holder>& holders) {
        std::vector<std::string> lines;
        for (const Holder& holder : holders) {
            lines.push_back(holder.id + " " + clock(holder.start) + "\u2013" +
                            (holder.expiry ? clock(*holder.expiry) : "\u2026"));
        }
        return lines;
    }

    std::vector<Holder> evaluate(const SystemSnapshot& snapshot, const char* time) {
        return state.evaluate(snapshot, at(time), utc);
    }

    ScopedUserContext context{at("09:00:00"), TimeZone::utc(), Locale("en_US"), "/Users/user"};
    const Calendar utc = calendarIn("UTC");
    AutomationState state{AutomationConfig(), true};

private:
    static std::string clock(Date date) {
        const long seconds = std::lround(date.secondsSince(at("00:00:00")));
        char text[64];
        std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
        return text;
    }
};

}  // namespace beamwisp::test
