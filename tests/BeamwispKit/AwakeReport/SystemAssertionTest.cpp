/*
 * Checks how raw assertion dictionaries, grouped by process, become SystemAssertion values, and
 * what those values then say about themselves. The parsing tests cover which dictionaries are
 * skipped, what each key falls back to when it is missing or of the wrong kind, how ids are made
 * and how the result is sorted. The last test skips parse and sets fields directly to check the
 * owner, the blocking of sleep and the system noise flag. Most expected values start from one
 * plain assertion and change the fields that matter to the row.
 */
#include "BeamwispKit/AwakeReport/SystemAssertion.hpp"

#include "support/AssertionTypes.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace beamwisp;
using beamwisp::test::kIdleSleep;
using beamwisp::test::utcDate;

namespace {

using Dictionary = PropertyListValue::Dictionary;

// The assertion that the dictionary {"AssertType": idle sleep} of process 312 at position 0 reads as.
SystemAssertion plain() {
    // Fields not set here keep their defaults, which is therefore what a missing or unusable key
    // has to read as.
    SystemAssertion assertion;
    assertion.id = "312-#0";
    assertion.pid = 312;
    assertion.type = kIdleSleep;
    return assertion;
}

// Adds the type that a dictionary needs in order not to be skipped. Rows about a missing, empty or
// different type write out their dictionary instead.
Dictionary plainDictionary(Dictionary more = {}) {
    more.emplace("AssertType", kIdleSleep);
    return more;
}

struct AssertionParseCase {
    const char* name;
    Dictionary dictionary;
    // No value means that parse must skip the dictionary.
    std::optional<SystemAssertion> expected;
};

// Applies one change to a fresh plain assertion, so a row shows just the fields that its keys are
// meant to affect.
template <typename Change>
SystemAssertion plainWith(Change change) {
    SystemAssertion assertion = plain();
    change(assertion);
    return assertion;
}

// Keeps the order of the assertions, so that comparing the ids also checks the sorting.
std::vector<std::string> assertionIDs(const std::vector<SystemAssertion>& assertions) {
    std::vector<std::string> result;
    for (const auto& assertion : assertions) result.push_back(assertion.id);
    return result;
}

}  // namespace

TEST(SystemAssertionTest, ParsesOneDictionary) {
    const Date created = utcDate("2024-06-14T09:41:00Z");
    // A value of the wrong kind counts as missing, but an empty text counts as given. So a true
    // type of 1 falls back to AssertType, while an empty one wins and makes parse skip the
    // dictionary; in the same way an empty HumanReadableReason hides Details. A level is read as a
    // whole number, so 0.4 becomes 0 and skips. The assertion number 4294967299 is 2^32 + 3, and
    // cut to 32 bits it would give the id 312-3.
    const AssertionParseCase cases[] = {
        {"the least that makes an assertion", plainDictionary(), plain()},
        {"level 0 skips", plainDictionary({{"AssertLevel", 0}}), std::nullopt},
        {"level 0 as a double skips", plainDictionary({{"AssertLevel", 0.4}}), std::nullopt},
        {"level false is a zero number and skips", plainDictionary({{"AssertLevel", false}}), std::nullopt},
        {"level 255 keeps", plainDictionary({{"AssertLevel", 255}}), plain()},
        {"a level that is text is no number and keeps", plainDictionary({{"AssertLevel", "0"}}), plain()},
        {"the true type wins over the type",
         {{"AssertionTrueType", "PreventSystemSleep"}, {"AssertType", kIdleSleep}},
         plainWith([](auto& a) { a.type = "PreventSystemSleep"; })},
        {"an empty true type skips without falling back",
         {{"AssertionTrueType", ""}, {"AssertType", kIdleSleep}},
         std::nullopt},
        {"a true type that is no text falls back", plainDictionary({{"AssertionTrueType", 1}}), plain()},
        {"no type skips", {{"AssertName", "nameless"}}, std::nullopt},
        {"an empty type skips", {{"AssertType", ""}}, std::nullopt},
        {"a type of an unknown kind is kept", {{"AssertType", "UserIsActive"}}, plainWith([](auto& a) {
             // Parsing does not filter by type; blocksSleep is what later tells this type apart.
             a.type = "UserIsActive";
         })},
        {"on behalf of a process", plainDictionary({{"AssertionOnBehalfOfPID", 417}}),
         plainWith([](auto& a) { a.onBehalfOfPID = 417; })},
        {"on behalf of 0 is absent", plainDictionary({{"AssertionOnBehalfOfPID", 0}}), plain()},
        {"on behalf of a negative process is absent", plainDictionary({{"AssertionOnBehalfOfPID", -5}}), plain()},
        {"on behalf of as text is absent", plainDictionary({{"AssertionOnBehalfOfPID", "417"}}), plain()},
        {"the human-readable reason wins over the details",
         plainDictionary({{"HumanReadableReason", "Playing"}, {"Details", "details"}}),
         plainWith([](auto& a) { a.reason = "Playing"; })},
        {"without a human-readable reason the details serve", plainDictionary({{"Details", "details"}}),
         plainWith([](auto& a) { a.reason = "details"; })},
        {"an empty human-readable reason hides the details",
         plainDictionary({{"HumanReadableReason", ""}, {"Details", "details"}}), plain()},
        {"a human-readable reason that is no text falls back",
         plainDictionary({{"HumanReadableReason", 3}, {"Details", "details"}}),
         plainWith([](auto& a) { a.reason = "details"; })},
        {"empty details are no reason", plainDictionary({{"Details", ""}}), plain()},
        {"the power manager's number makes the id", plainDictionary({{"AssertionId", 4294967299LL}}),
         plainWith([](auto& a) { a.id = "312-4294967299"; })},
        {"a number that is text does not", plainDictionary({{"AssertionId", "42"}}), plain()},
        {"names", plainDictionary({{"Process Name", "Player"}, {"AssertName", "Playing video"}}),
         plainWith([](auto& a) {
             a.processName = "Player";
             a.name = "Playing video";
         })},
        {"names that are no text are empty", plainDictionary({{"Process Name", 1}, {"AssertName", true}}), plain()},
        {"a creation date", plainDictionary({{"AssertStartWhen", created}}),
         plainWith([&](auto& a) { a.created = created; })},
        {"a creation time as a number is none", plainDictionary({{"AssertStartWhen", 740'000'000.0}}), plain()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One process with one dictionary at position 0, which gives the pid and the id that
        // plain() expects.
        const auto parsed = SystemAssertion::parse({{312, {c.dictionary}}});
        if (!c.expected) {
            EXPECT_TRUE(parsed.empty());
            continue;
        }
        // Stops the test before parsed[0] is read from an empty list.
        ASSERT_EQ(parsed.size(), 1u);
        EXPECT_EQ(parsed[0], *c.expected);
    }
}

TEST(SystemAssertionTest, PositionsCountEveryDictionaryOfTheProcessSkippedOnesIncluded) {
    // The second dictionary is skipped for its level but still uses up position 1, so the third
    // gets #2. The fourth has a number of its own and takes that in place of its position.
    const auto parsed = SystemAssertion::parse({{312,
                                                 {plainDictionary(), plainDictionary({{"AssertLevel", 0}}),
                                                  plainDictionary(), plainDictionary({{"AssertionId", 7}})}}});
    // None of these has a date, so they are sorted by id as text, where # comes before the digits.
    EXPECT_EQ(assertionIDs(parsed), (std::vector<std::string>{"312-#0", "312-#2", "312-7"}));
}

TEST(SystemAssertionTest, SortsUndatedFirstThenByDateThenByIdAsText) {
    const Date early = utcDate("2024-06-14T09:00:00Z");
    const Date late = utcDate("2024-06-14T10:00:00Z");
    // The two late assertions show that ties are settled across processes by text as well: 312-11
    // comes before 77-1, although 77 is the smaller pid.
    const SystemAssertion::Table table = {
        {312,
         {plainDictionary({{"AssertionId", 9}, {"AssertStartWhen", early}}),
          plainDictionary({{"AssertionId", 10}, {"AssertStartWhen", early}}),
          plainDictionary({{"AssertionId", 11}, {"AssertStartWhen", late}})}},
        {77, {plainDictionary({{"AssertionId", 1}, {"AssertStartWhen", late}})}},
        {900, {plainDictionary(), plainDictionary({{"AssertionId", 5}})}},
    };
    // Text order puts 312-10 before 312-9, and an undated 900 before every dated assertion.
    EXPECT_EQ(assertionIDs(SystemAssertion::parse(table)),
              (std::vector<std::string>{"900-#0", "900-5", "312-10", "312-9", "312-11", "77-1"}));
}

TEST(SystemAssertionTest, AnEmptyTableGivesNoAssertions) {
    EXPECT_TRUE(SystemAssertion::parse({}).empty());
    // A process that is listed with no dictionaries adds nothing either.
    EXPECT_TRUE(SystemAssertion::parse({{312, {}}}).empty());
}

namespace {

struct DerivedCase {
    const char* name;
    SystemAssertion assertion;
    // The process the assertion is held for, or its holder, 312, when there is none.
    std::int32_t ownerPID;
    bool blocksSleep;
    bool keepsDisplayOn;
    bool isSystemNoise;
};

// Builds on plain(), so the pid is 312 throughout, and a row names just the fields that its
// derived values depend on.
SystemAssertion assertion(const char* type, const char* processName = "", const char* name = "",
                          std::optional<std::int32_t> onBehalfOf = std::nullopt) {
    SystemAssertion result = plain();
    result.type = type;
    result.processName = processName;
    result.name = name;
    result.onBehalfOfPID = onBehalfOf;
    return result;
}

}  // namespace

TEST(SystemAssertionTest, DerivedValues) {
    // Keeping the display on also counts as blocking sleep, so the display types set both flags.
    // Noise needs the process powerd together with the capitalised words in the name; either one
    // alone is not enough. An onBehalfOfPID of 0 is set directly here, since parse reads 0 as
    // absent, and ownerPID has to fall back to the holder for it too.
    const DerivedCase cases[] = {
        {"system sleep", assertion(kIdleSleep), 312, true, false, false},
        {"display sleep", assertion("PreventUserIdleDisplaySleep"), 312, true, true, false},
        {"all sleep", assertion("PreventSystemSleep"), 312, true, false, false},
        {"old idle name", assertion("NoIdleSleepAssertion"), 312, true, false, false},
        {"old display name", assertion("NoDisplaySleepAssertion"), 312, true, true, false},
        {"a type that does not block sleep", assertion("UserIsActive"), 312, false, false, false},
        {"types are case-sensitive", assertion("preventusersystemidlesleep"), 312, false, false, false},
        {"held for another process", assertion(kIdleSleep, "", "", 417), 417, true, false, false},
        {"held for process 0 counts as its holder's", assertion(kIdleSleep, "", "", 0), 312, true, false, false},
        {"the power manager's own", assertion(kIdleSleep, "powerd", "Powerd - Prevent sleep while display is on"), 312,
         true, false, true},
        {"the same words in lower case are not", assertion(kIdleSleep, "powerd", "powerd - prevent sleep"), 312, true,
         false, false},
        {"the same name from another process is not", assertion(kIdleSleep, "Player", "Powerd - x"), 312, true, false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.assertion.ownerPID(), c.ownerPID);
        EXPECT_EQ(c.assertion.blocksSleep(), c.blocksSleep);
        EXPECT_EQ(c.assertion.keepsDisplayOn(), c.keepsDisplayOn);
        // Noise is a separate flag: the power manager's own assertion still reports that it blocks
        // sleep.
        EXPECT_EQ(c.assertion.isSystemNoise(), c.isSystemNoise);
    }
}
