/*
 * Checks the texts of a pause reason, its equality and hash, and its JSON form. A reason is
 * written as an object whose single key names the case, with the percent inside for low battery
 * and an empty object for heat. Reading turns that back into an equal reason or throws
 * JSONDecodingError.
 */
#include "BeamwispKit/Safety/SafetyReason.hpp"

#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "support/ExpectThrows.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

using namespace beamwisp;

TEST(SafetyReasonTest, TitlesAndExplanations) {
    EXPECT_EQ(SafetyReason::lowBattery(12).title(), "Paused: low battery");
    EXPECT_EQ(SafetyReason::lowBattery(12).explanation(), "Paused at 12% battery. Will resume when you plug in.");
    EXPECT_EQ(SafetyReason::heat().title(), "Paused: Computer is running hot");
    EXPECT_EQ(SafetyReason::heat().explanation(), "Paused while your computer cools down. Will resume on its own.");
}

TEST(SafetyReasonTest, EqualityIncludesThePercent) {
    EXPECT_NE(SafetyReason::lowBattery(12), SafetyReason::lowBattery(11));
    EXPECT_NE(SafetyReason::lowBattery(0), SafetyReason::heat());
    EXPECT_EQ(SafetyReason::lowBattery(12).percent(), 12);
    EXPECT_EQ(SafetyReason::heat().percent(), std::nullopt);
    // The repeated 12 falls together with the first one, while 11 counts as another reason,
    // leaving three.
    const std::unordered_set<SafetyReason> reasons{SafetyReason::lowBattery(12), SafetyReason::lowBattery(11),
                                                   SafetyReason::heat(), SafetyReason::lowBattery(12)};
    EXPECT_EQ(reasons.size(), 3u);
}

TEST(SafetyReasonTest, JSONForm) {
    EXPECT_EQ(JSONCoding::write(SafetyReason::lowBattery(5).toJSON()), R"({"lowBattery":{"percent":5}})");
    EXPECT_EQ(JSONCoding::write(SafetyReason::heat().toJSON()), R"({"heat":{}})");
    for (const SafetyReason reason : {SafetyReason::lowBattery(5), SafetyReason::heat()}) {
        EXPECT_EQ(SafetyReason::fromJSON(JSONCoding::read(JSONCoding::write(reason.toJSON()))), reason);
    }
    // Keys that name no case are not counted, so one known key remains.
    EXPECT_EQ(SafetyReason::fromJSON(JSONCoding::read(R"({"heat":{},"other":1})")), SafetyReason::heat());
}

TEST(SafetyReasonTest, JSONReadingNeedsExactlyOneKnownCase) {
    // Two known keys, no key and only an unknown key all end in the same error, because none
    // leaves exactly one case.
    for (const char* json : {R"({"heat":{},"lowBattery":{"percent":5}})", R"({})", R"({"cold":{}})"}) {
        SCOPED_TRACE(json);
        const auto error =
            test::expectThrows<JSONDecodingError>([&] { SafetyReason::fromJSON(JSONCoding::read(json)); });
        // Without a caught error there is nothing to look into, so the loop goes on to the next
        // document.
        if (!error) continue;
        EXPECT_EQ(error->kind(), JSONDecodingError::Kind::typeMismatch);
        EXPECT_EQ(error->description(), JSONCoding::invalidNumberOfKeys);
    }
    // Here the single key is right and its content is wrong: a missing percent, a percent given as
    // a string, and a number in place of an object.
    for (const char* json : {R"({"lowBattery":{}})", R"({"lowBattery":{"percent":"5"}})", R"({"heat":1})"}) {
        SCOPED_TRACE(json);
        EXPECT_THROW(SafetyReason::fromJSON(JSONCoding::read(json)), JSONDecodingError);
    }
}
