/*
 * Checks how an appcast address is built from a product slug, and how an info map and an optional
 * passed URL turn into an UpdaterSetup that is either ready with a feed or disabled with a reason.
 * UpdaterSetup::resolve settles the feed first and the key second, and the first step that fails
 * supplies the reason. The tables pair each input with the whole expected result, and the last
 * test looks at the decoded key itself.
 */
#include "VorlanexUpdates/UpdaterSetup.hpp"
#include "VorlanexUpdates/VorlanexUpdateFeed.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace vorlanex {
namespace {

struct SlugCase {
    const char* name;
    const char* slug;
    bool accepted;
};

TEST(VorlanexUpdateFeedTest, OnlyLowerCaseLettersDigitsAndInnerHyphensMakeAFeed) {
    const QUrl base(QStringLiteral("https://updates.example/updates/"));
    const SlugCase cases[] = {
        {"the product", "beamwisp", true},
        {"hyphens inside and at the end", "beam-wisp-", true},
        {"leading digits", "2beam", true},
        {"empty", "", false},
        {"leading hyphen", "-beam", false},
        {"upper case", "Beamwisp", false},
        {"underscore", "beam_wisp", false},
        {"space", "beam wisp", false},
        {"slash", "beam/wisp", false},
        {"a dot would climb out", "..", false},
        {"non-ASCII letter", "beamw\u00efsp", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QUrl> url = VorlanexUpdateFeed::appcastURL(c.slug, base);
        // A refused slug gives no URL at all, not an empty or shortened one.
        ASSERT_EQ(url.has_value(), c.accepted);
        if (url) {
            EXPECT_EQ(url->toString(), QStringLiteral("https://updates.example/updates/") + QString::fromUtf8(c.slug) +
                                           QStringLiteral("/appcast.xml"));
        }
    }
}

TEST(VorlanexUpdateFeedTest, TheMakersBaseIsHTTPSUnderUpdates) {
    const QUrl& base = VorlanexUpdateFeed::baseURL();
    EXPECT_EQ(base.scheme(), "https");
    // The host is only required to be there, so moving the feeds to another host doesn't break
    // this test, while a change of scheme or path does.
    EXPECT_FALSE(base.host().isEmpty());
    EXPECT_EQ(base.path(), "/updates/");
    EXPECT_EQ(VorlanexUpdateFeed::appcastURL("beamwisp", base)->path(), "/updates/beamwisp/appcast.xml");
}

// 44 Base64 characters for 32 bytes; 31 and 33 bytes are one short and one over.
constexpr const char* key32 = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=";
// Both wrong lengths are well-formed Base64, so they can fail only on the number of bytes, not on
// the decoding.
constexpr const char* key31 = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHg==";
constexpr const char* key33 = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8g";

struct SetupCase {
    const char* name;
    QVariantMap info;
    // Left empty, the feed comes from SUFeedURL in info; when set, it replaces that entry
    // entirely.
    std::optional<QUrl> passed;
    // A whole setup, so one table can hold both ready and disabled results.
    UpdaterSetup expected;
};

// Passing {} makes an invalid QVariant, which leaves the entry out of the map. A blank string or
// the number 42 is a valid QVariant and does go in, so the table can tell a missing entry from an
// unusable one.
QVariantMap info(QVariant feed, QVariant key) {
    QVariantMap result;
    if (feed.isValid()) result.insert(QStringLiteral("SUFeedURL"), feed);
    if (key.isValid()) result.insert(QStringLiteral("SUPublicEDKey"), key);
    return result;
}

TEST(UpdaterSetupTest, TheFirstFailingStepDecides) {
    const QString feed = QStringLiteral("https://updates.example/updates/beamwisp/appcast.xml");
    const QUrl feedURL(feed);
    const QString key = QString::fromLatin1(key32);
    const auto noFeed = UpdaterSetup::disabled(UpdaterSetup::noFeedReason);
    const auto badKey = UpdaterSetup::disabled(UpdaterSetup::badKeyReason);
    // A passed URL is final even when it fails: "a passed http URL" is disabled although info
    // holds a good https feed. The reason quotes the URL in encoded form, so "a b" comes out as
    // "a%20b". With an http feed and no key, the feed's reason is the one given.
    const SetupCase cases[] = {
        {"ready", info(feed, key), {}, UpdaterSetup::ready(feedURL)},
        {"the feed and key trimmed",
         info(QStringLiteral(" \n") + feed + QStringLiteral("\t "),
              QStringLiteral("\n ") + key + QStringLiteral(" \n")),
         {},
         UpdaterSetup::ready(feedURL)},
        {"a passed URL wins", info(QStringLiteral("https://other.example/feed.xml"), key),
         QUrl(QStringLiteral("https://passed.example/feed.xml")),
         UpdaterSetup::ready(QUrl(QStringLiteral("https://passed.example/feed.xml")))},
        {"a passed URL wins over an unusable one", info(QStringLiteral("http://other.example/feed.xml"), key), feedURL,
         UpdaterSetup::ready(feedURL)},
        {"no feed at all", info({}, key), {}, noFeed},
        {"a blank feed counts as missing", info(QStringLiteral("   \n"), key), {}, noFeed},
        {"a feed that is not text", info(42, key), {}, noFeed},
        {"the scheme in capitals",
         info(QStringLiteral("HTTPS://updates.example/feed.xml"), key),
         {},
         UpdaterSetup::ready(QUrl(QStringLiteral("https://updates.example/feed.xml")))},
        {"plain http",
         info(QStringLiteral("http://updates.example/feed.xml"), key),
         {},
         UpdaterSetup::disabled(QStringLiteral("Feed URL must be https: http://updates.example/feed.xml"))},
        {"https without a host",
         info(QStringLiteral("https:///feed.xml"), key),
         {},
         UpdaterSetup::disabled(QStringLiteral("Feed URL must be https: https:///feed.xml"))},
        {"a passed http URL", info(feed, key), QUrl(QStringLiteral("http://passed.example/a b")),
         UpdaterSetup::disabled(QStringLiteral("Feed URL must be https: http://passed.example/a%20b"))},
        {"the feed is checked before the key",
         info(QStringLiteral("http://updates.example/"), {}),
         {},
         UpdaterSetup::disabled(QStringLiteral("Feed URL must be https: http://updates.example/"))},
        {"no key", info(feed, {}), {}, UpdaterSetup::disabled(UpdaterSetup::noKeyReason)},
        {"a key that is not text",
         info(feed, QByteArray(32, 'k')),
         {},
         UpdaterSetup::disabled(UpdaterSetup::noKeyReason)},
        {"a placeholder key", info(feed, QStringLiteral("$(SPARKLE_PUBLIC_KEY)")), {}, badKey},
        {"31 bytes", info(feed, QString::fromLatin1(key31)), {}, badKey},
        {"33 bytes", info(feed, QString::fromLatin1(key33)), {}, badKey},
        // The URL-safe alphabet is not standard Base64, though it spells 32 bytes.
        {"URL-safe Base64", info(feed, QStringLiteral("__________________________________________8=")), {}, badKey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const UpdaterSetup setup = UpdaterSetup::resolve(c.info, c.passed);
        // Compared as std::string so that a failure prints readable text.
        EXPECT_EQ(setup.reason().toStdString(), c.expected.reason().toStdString());
        // The URL is compared for disabled setups too, so a refused feed can't stay behind in the
        // result.
        EXPECT_EQ(setup.feedURL(), c.expected.feedURL());
    }
}

TEST(UpdaterSetupTest, TheKeysThirtyTwoBytes) {
    const auto key = UpdaterSetup::publicKey(info({}, QString::fromLatin1(key32)));
    ASSERT_TRUE(key);
    ASSERT_EQ(key->size(), 32);
    // The last byte has index 31 and must hold 31, so the content is checked at its far end as
    // well as its length.
    EXPECT_EQ(static_cast<unsigned char>(key->at(31)), 31);
}

}  // namespace
}  // namespace vorlanex
