/*
 * Pins down how a KeepAwakeEvent is spelt, both as the raw strings of its kinds and as a JSON
 * object with a date, a kind and a detail. Events are written with toJSON, read back with fromJSON
 * in the same date form, and compared whole. The failure cases show that reading is strict about
 * missing keys, kind names and value types.
 */
#include "BeamwispKit/KeepAwake/KeepAwakeEvent.hpp"

#include "support/TextEnumerationTesting.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

TEST(KeepAwakeEventTest, KindRawValuesRoundTripInOrder) {
    using Kind = KeepAwakeEvent::Kind;
    // The second list holds near misses that equal none of the names above: a capital S, a small a
    // in holderadded, nothing at all and a trailing space.
    test::expectRawValues<Kind>({{Kind::started, "started"},
                                 {Kind::changed, "changed"},
                                 {Kind::stopped, "stopped"},
                                 {Kind::expired, "expired"},
                                 {Kind::holderAdded, "holderAdded"},
                                 {Kind::holderRemoved, "holderRemoved"},
                                 {Kind::stoppedEverything, "stoppedEverything"},
                                 {Kind::paused, "paused"},
                                 {Kind::resumed, "resumed"},
                                 {Kind::displayChanged, "displayChanged"}},
                                {"Started", "holderadded", "", "expired "});
}

TEST(KeepAwakeEventTest, JSONForm) {
    // The half second is exact in a double, and in milliseconds since 1970 it becomes the whole
    // number 1718373600500, so both trips can be compared for exact equality.
    const KeepAwakeEvent event{Date{740066400.5}, KeepAwakeEvent::Kind::holderAdded, "Office hours"};
    EXPECT_EQ(JSONCoding::write(event.toJSON(JSONDateForm::secondsSince2001)),
              R"({"date":740066400.5,"kind":"holderAdded","detail":"Office hours"})");
    for (const JSONDateForm form : {JSONDateForm::secondsSince2001, JSONDateForm::millisecondsSince1970}) {
        EXPECT_EQ(KeepAwakeEvent::fromJSON(JSONCoding::read(JSONCoding::write(event.toJSON(form))), form), event);
    }
    // A whole second, so equality does not hang on whether the ISO 8601 text carries fractions.
    const KeepAwakeEvent whole{Date{740066400}, KeepAwakeEvent::Kind::stopped, "Stopped: Session for 1 hour"};
    EXPECT_EQ(KeepAwakeEvent::fromJSON(whole.toJSON(JSONDateForm::iso8601), JSONDateForm::iso8601), whole);
}

TEST(KeepAwakeEventTest, JSONReadingRequiresAllThreeKeys) {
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
    // Keys may come in another order, and the unknown x is ignored.
    EXPECT_EQ(KeepAwakeEvent::fromJSON(JSONCoding::read(R"({"detail":"d","x":0,"kind":"paused","date":1})"),
                                       JSONDateForm::secondsSince2001),
              (KeepAwakeEvent{Date{1}, KeepAwakeEvent::Kind::paused, "d"}));
}
