#include "Foundation/Base64.hpp"

#include "support/Bytes.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;
using beamwisp::test::bytes;

TEST(Base64Test, RoundTripsTheStandardVectors) {
    struct Case {
        const char* data;
        const char* text;
    };
    // RFC 4648's own vectors cover every padding length.
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Base64::encoded(bytes(c.data)), c.text);
        EXPECT_EQ(Base64::decoded(c.text), bytes(c.data));
    }
}

TEST(Base64Test, UsesPlusAndSlashForTheLastTwoDigits) {
    const std::vector<std::uint8_t> data{0xFB, 0xFF, 0xBF};
    EXPECT_EQ(Base64::encoded(data), "+/+/");
    EXPECT_EQ(Base64::decoded("+/+/"), data);
}

TEST(Base64Test, DecodingRefusesAnythingButTheStrictForm) {
    const char* refused[] = {
        "Zg",          // padding left out
        "Zm9v\n",      // a line break
        " Zm9v",       // white space
        "Zm 9v",       // white space inside
        "Zg=a",        // a digit after padding
        "Z===",        // three padding characters
        "====",        // padding only
        "Zm-v",        // the URL alphabet's "-"
        "Zm_v",        // and its "_"
        "Zm9v=",       // a length that is no multiple of four
        "Z\xC3\xA9v",  // a character outside ASCII
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Base64::decoded(text), std::nullopt);
    }
}
