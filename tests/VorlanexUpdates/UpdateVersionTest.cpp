/*
 * Checks UpdateVersion::compare over two tables of version pairs, one whose first text must sort
 * before its second and one whose two texts must count as equal. Each pair is compared in both
 * orders, so a comparison that is right one way round only still fails.
 */
#include "VorlanexUpdates/Appcast/UpdateVersion.hpp"

#include <gtest/gtest.h>

namespace vorlanex {
namespace {

struct VersionCase {
    const char* name;
    const char* older;
    const char* newer;
};

TEST(UpdateVersionTest, NumbersCompareAsNumbers) {
    const VersionCase cases[] = {
        {"2.10 after 2.9", "2.9", "2.10"},
        {"a further number", "1.0", "1.0.1"},
        {"build numbers", "99", "100"},
        {"a prerelease before its release", "1.0b1", "1.0"},
        {"beta after alpha", "1.0a2", "1.0b1"},
        {"numbers longer than any integer", "123456789012345678901234567890", "123456789012345678901234567891"},
        {"a tagged version against a plain one", "1.0", "v2.0"},
        {"a zero before a further number", "1.0", "1.0.0.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LT(UpdateVersion::compare(QString::fromLatin1(c.older), QString::fromLatin1(c.newer)), 0);
        EXPECT_GT(UpdateVersion::compare(QString::fromLatin1(c.newer), QString::fromLatin1(c.older)), 0);
    }
}

TEST(UpdateVersionTest, EqualVersions) {
    const VersionCase cases[] = {
        {"the same text", "2.1", "2.1"},       {"leading zeros", "2.010", "2.10"}, {"other marks", "2-1", "2.1"},
        {"a zero at the end", "1.0", "1.0.0"}, {"zeros at the end", "1", "1.0.0"}, {"a leading v", "v2.0", "2.0"},
        {"a leading capital V", "V2", "2.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UpdateVersion::compare(QString::fromLatin1(c.older), QString::fromLatin1(c.newer)), 0);
        EXPECT_EQ(UpdateVersion::compare(QString::fromLatin1(c.newer), QString::fromLatin1(c.older)), 0);
    }
    // A "v" that is a word of its own stays a letter part.
    EXPECT_LT(UpdateVersion::compare(QStringLiteral("vista"), QStringLiteral("1")), 0);
}

}  // namespace
}  // namespace vorlanex
