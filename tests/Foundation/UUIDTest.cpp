/*
 * Checks that random UUIDs are version 4 and distinct, that parsing accepts either case while
 * output is upper case, and that malformed text gives no value.
 */
#include "Foundation/UUID.hpp"

#include <gtest/gtest.h>

#include <set>

using beamwisp::UUID;

TEST(UUIDTest, RandomIsVersion4InUpperCase) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const std::string text = UUID::random().uuidString();
        ASSERT_EQ(text.size(), 36u);
        EXPECT_EQ(text[14], '4');
        // Index 14 is the version digit. Index 19 opens the fourth group, whose top two bits are
        // 10, leaving 8, 9, A or B.
        EXPECT_NE(std::string("89AB").find(text[19]), std::string::npos);
        EXPECT_EQ(text.find_first_of("abcdef"), std::string::npos);
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 100u);
}

TEST(UUIDTest, ParsesAnyCaseAndWritesUpperCase) {
    const auto lower = UUID::parse("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
    ASSERT_TRUE(lower);
    EXPECT_EQ(lower->uuidString(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    EXPECT_EQ(UUID::parse("E621E1F8-C36C-495A-93FC-0C247A3E6E5F"), lower);
}

TEST(UUIDTest, RejectsMalformedText) {
    // The last text has 36 characters, but its first hyphen is one place early, so a check of the
    // length alone would accept it.
    for (const char* text : {"", "E621E1F8C36C495A93FC0C247A3E6E5F", "E621E1F8-C36C-495A-93FC-0C247A3E6E5",
                             "E621E1F8-C36C-495A-93FC-0C247A3E6E5FF", "G621E1F8-C36C-495A-93FC-0C247A3E6E5F",
                             "E621E1F-8C36C-495A-93FC-0C247A3E6E5F"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(UUID::parse(text), std::nullopt);
    }
}
