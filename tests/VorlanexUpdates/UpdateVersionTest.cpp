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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LT(UpdateVersion::compare(QString::fromLatin1(c.older), QString::fromLatin1(c.newer)), 0);
        EXPECT_GT(UpdateVersion::compare(QString::fromLatin1(c.newer), QString::fromLatin1(c.older)), 0);
    }
}

TEST(UpdateVersionTest, EqualVersions) {
    EXPECT_EQ(UpdateVersion::compare(QStringLiteral("2.1"), QStringLiteral("2.1")), 0);
    EXPECT_EQ(UpdateVersion::compare(QStringLiteral("2.010"), QStringLiteral("2.10")), 0);
    EXPECT_EQ(UpdateVersion::compare(QStringLiteral("2-1"), QStringLiteral("2.1")), 0);
}

}  // namespace
}  // namespace vorlanex
