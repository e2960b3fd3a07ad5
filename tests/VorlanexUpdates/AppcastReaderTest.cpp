/*
 * Checks how the bytes of an update feed become a list of items, and how the newest item above a
 * given version is picked from such a list. read() returns either the items or an error text, so
 * tests assert success before they look inside. The choice of a version is tested both on items
 * read from the sample feed and on items built by hand.
 */
#include "VorlanexUpdates/Appcast/AppcastReader.hpp"

#include <gtest/gtest.h>

namespace vorlanex {
namespace {

// Four items, of which two are usable. The first has its version in an element, the second as an
// attribute of the enclosure; the third has nothing to download and the fourth no version, so both
// are left out, even though 9.9 is a high number.
constexpr const char* feed = R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle">
  <channel>
    <title>Beamwisp</title>
    <item>
      <title>Version 2.9</title>
      <sparkle:version>209</sparkle:version>
      <sparkle:shortVersionString>2.9</sparkle:shortVersionString>
      <description><![CDATA[<ul><li>Faster &amp; smaller</li></ul>]]></description>
      <enclosure url="https://updates.example/beamwisp-2.9.deb" length="1234" type="application/octet-stream"
                 sparkle:edSignature="c2ln"/>
    </item>
    <item>
      <title>Version 2.10</title>
      <enclosure url="https://updates.example/beamwisp-2.10.deb" length="99" sparkle:version="2.10"
                 sparkle:edSignature="c2lnMg=="/>
    </item>
    <item><title>No enclosure</title><sparkle:version>9.9</sparkle:version></item>
    <item><title>No version</title><enclosure url="https://updates.example/x.deb" length="1"/></item>
  </channel>
</rss>)";

TEST(AppcastReaderTest, ReadsVersionsFromElementsOrTheEnclosure) {
    const auto items = AppcastReader::read(feed);
    ASSERT_TRUE(items) << items.error().toStdString();
    ASSERT_EQ(items->size(), 2u);
    const AppcastItem& first = items->at(0);
    EXPECT_EQ(first.version, "209");
    EXPECT_EQ(first.displayVersionString, "2.9");
    EXPECT_EQ(first.title, "Version 2.9");
    // The notes become plain text: the list markup goes and the entity is decoded. CDATA hides
    // both from the XML parser, so this happens in a step of its own.
    EXPECT_EQ(first.notes, "Faster & smaller");
    EXPECT_EQ(first.enclosureURL, QUrl(QStringLiteral("https://updates.example/beamwisp-2.9.deb")));
    EXPECT_EQ(first.enclosureLength, 1234);
    EXPECT_EQ(first.edSignature, "c2ln");
    // Without a version to show, the build version is shown.
    EXPECT_EQ(items->at(1).version, "2.10");
    EXPECT_EQ(items->at(1).displayVersionString, "2.10");
}

TEST(AppcastReaderTest, TextThatIsNotAFeedFails) {
    EXPECT_FALSE(AppcastReader::read("<rss><channel><item>"));
    // One byte more than the largest feed accepted.
    EXPECT_FALSE(AppcastReader::read(QByteArray(AppcastReader::maxFeedBytes + 1, ' ')));
    const auto empty = AppcastReader::read("<rss><channel/></rss>");
    ASSERT_TRUE(empty);
    // A feed without items is a valid feed: the result is an empty list, not an error.
    EXPECT_TRUE(empty->empty());
}

TEST(AppcastReaderTest, KeepsTheNewestItemNewerThanThisBuild) {
    const auto items = AppcastReader::read(feed);
    ASSERT_TRUE(items);
    // "209" as a build number is newer than 2.10; against it nothing is newer.
    EXPECT_EQ(AppcastReader::newestNewerThan(*items, QStringLiteral("2.0"))->version, "209");
    EXPECT_FALSE(AppcastReader::newestNewerThan(*items, QStringLiteral("209")));
    // Versions compare part by part as numbers, so 10 beats 9 and 2.10 is newer than 2.9, where
    // comparing them as text would say the opposite.
    std::vector<AppcastItem> releases{items->at(1), {"2.9", "2.9", {}, {}, {}, 0, {}}};
    EXPECT_EQ(AppcastReader::newestNewerThan(releases, QStringLiteral("2.8"))->version, "2.10");
    EXPECT_FALSE(AppcastReader::newestNewerThan(releases, QStringLiteral("2.10")));
}

TEST(AppcastReaderTest, OffersOnlyWhatIsNewerWhateverItsSpelling) {
    // A missing part counts as zero, so 1.0.0 and 1.0 are the same version and nothing is offered.
    const std::vector<AppcastItem> same{{"1.0.0", "1.0.0", {}, {}, {}, 0, {}}};
    EXPECT_FALSE(AppcastReader::newestNewerThan(same, QStringLiteral("1.0")));
    // The leading letter doesn't count when versions are compared, but the item keeps its version
    // as written.
    const std::vector<AppcastItem> tagged{{"v2.0", "2.0", {}, {}, {}, 0, {}}};
    EXPECT_EQ(AppcastReader::newestNewerThan(tagged, QStringLiteral("1.0"))->version, "v2.0");
}

}  // namespace
}  // namespace vorlanex
