/*
 * Tests the string forms of a KeepAwakeEvent. A table of names is walked alongside Kind::allCases
 * to tie each position to one raw value in both directions, then sample events go through toJSON
 * and fromJSON, with or without JSON text in between. Bad input ends in two ways: an unknown raw
 * value gives nullopt, while a bad JSON object throws JSONDecodingError.
 */
#include "KeepAwakeEvent.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

TEST(KeepAwakeEventTest, KindRawValuesRoundTripInOrder) {
    const char* names[] = {"started", "changed", "stopped", "expired", "holderAdded",
                           "holderRemoved", "stoppedEverything", "paused", "resumed", "displayChanged"};
    const auto cases = KeepAwakeEvent::Kind::allCases();
    // Stops the test on a count mismatch, since the loop uses positions in cases to index names.
    ASSERT_EQ(cases.size(), std::size(names));
    for (std::size_t index = 0; index < cases.size(); ++index) {
        SCOPED_TRACE(names[index]);
        EXPECT_EQ(cases[index].rawValue(), names[index]);
        EXPECT_EQ(KeepAwakeEvent::Kind::fromRawValue(names[index]), cases[index]);
    }
    for (const char* text : {"Started", "holderadded", "", "expired "}) {
        EXPECT_EQ(KeepAwakeEvent::Kind::fromRawValue(text), std::nullopt) << text;
    }
}

TEST(KeepAwakeEventTest, JSONForm) {
    const KeepAwakeEvent event{Date{740066400.5}, KeepAwakeEvent::Kind::holderAdded, "Office hours"};
    // Comparing text rather than values also fixes the key order date, kind, detail.
    EXPECT_EQ(JSONCoding::write(event.toJSON(JSONDateForm::secondsSince2001)),
              R"({"date":740066400.5,"kind":"holderAdded","detail":"Office hours"})");
    for (const JSONDateForm form : {JSONDateForm::secondsSince2001, JSONDateForm::millisecondsSince1970}) {
        EXPECT_EQ(KeepAwakeEvent::fromJSON(JSONCoding::read(JSONCoding::write(event.toJSON(form))), form), event);
    }
    const KeepAwakeEvent whole{Date{740066400}, KeepAwakeEvent::Kind::stopped, "Stopped: Session for 1 hour"};
    EXPECT_EQ(KeepAwakeEvent::fromJSON(whole.toJSON(JSONDateForm::iso8601), JSONDateForm::iso8601), whole);
}

TEST(KeepAwakeEventTest, JSONReadingRequiresAllThreeKeys) {
    // The first three rows each lack one key; the last two have all three, but with a capital in
    // the kind or a number as the detail.
    const char* rows[] = {
        R"({"kind":"paused","detail":"d"})",
        R"({"date":1,"detail":"d"})",
        R"({"date":1,"kind":"paused"})",
        R"({"date":1,"kind":"Paused","detail":"d"})",
        R"({"date":1,"kind":"paused","detail":7})",
    };
    for (const char* json : rows) {
        SCOPED_TRACE(json);
        EXPECT_THROW(KeepAwakeEvent::fromJSON(JSONCoding::read(json), JSONDateForm::secondsSince2001),
                     JSONDecodingError);
    }
    EXPECT_EQ(KeepAwakeEvent::fromJSON(JSONCoding::read(R"({"detail":"d","x":0,"kind":"paused","date":1})"),
                                       JSONDateForm::secondsSince2001),
              (KeepAwakeEvent{Date{1}, KeepAwakeEvent::Kind::paused, "d"}));
}
