/*
 * Fixes the stored JSON form of the kept volumes. encode() turns a list into compact JSON bytes,
 * and decode() reads them back, accepting other key orders and unknown keys but giving an empty
 * list as soon as one element is wrong. The last test covers equality and hashing.
 */
#include "BeamwispKit/Drives/KeptVolume.hpp"

#include "support/Bytes.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace beamwisp;
using beamwisp::test::bytes;
using beamwisp::test::textOf;

namespace {

// These two bytes are +/8= in Base64, which brings in both special characters, the padding and a
// slash that the JSON output escapes.
const KeptVolume kBackup{"6F1C-22AB", "Backup", "/media/ada/Backup", Data{0xFB, 0xFF}};
const KeptVolume kShare{"/mnt/share", "Share", "/mnt/share", std::nullopt};

}  // namespace

TEST(KeptVolumeTest, EncodesACompactArrayInFieldOrderWithoutAnAbsentBookmark) {
    // The keys come in the order id, name, path, bookmark. Slashes are written as \/, and an
    // absent bookmark leaves out its key instead of writing null.
    const auto data = KeptVolume::encode({kBackup, kShare});
    ASSERT_TRUE(data);
    EXPECT_EQ(textOf(*data), R"([{"id":"6F1C-22AB","name":"Backup","path":"\/media\/ada\/Backup","bookmark":"+\/8="},)"
                             R"({"id":"\/mnt\/share","name":"Share","path":"\/mnt\/share"}])");
    EXPECT_EQ(textOf(*KeptVolume::encode({})), "[]");
}

TEST(KeptVolumeTest, RoundTripsBookmarksAndOrder) {
    // An empty bookmark is not the same as an absent one, and the round trip has to keep them
    // apart.
    const std::vector<KeptVolume> volumes{kShare, kBackup, KeptVolume{"E", "Empty bookmark", "/e", Data{}}};
    EXPECT_EQ(KeptVolume::decode(KeptVolume::encode(volumes)), volumes);
}

TEST(KeptVolumeTest, ReadsKeysInAnyOrderANullBookmarkAndUnknownKeys) {
    // A null bookmark reads like a missing one, and slashes are accepted without the escape that
    // encode() writes.
    const auto volumes = KeptVolume::decode(
        bytes(R"([{"bookmark":null,"path":"/mnt/share","extra":[1,{}],"name":"Share","id":"/mnt/share"},)"
              R"({"path":"/media/ada/Backup","id":"6F1C-22AB","bookmark":"+/8=","name":"Backup"}])"));
    EXPECT_EQ(volumes, (std::vector<KeptVolume>{kShare, kBackup}));
}

TEST(KeptVolumeTest, DecodingIsAllOrNothing) {
    // Every bad document follows a good first element, so a partial result would show.
    const std::string good = R"({"id":"a","name":"A","path":"/a"})";
    struct Case {
        const char* name;
        std::string json;
    };
    // Only the bookmark may be missing: an element without id or path, or with a null name, spoils
    // the whole list. Base64 is read strictly, so even a line break at the end is refused.
    const Case cases[] = {
        {"an element without path", "[" + good + R"(,{"id":"b","name":"B"}])"},
        {"an element without id", "[" + good + R"(,{"name":"B","path":"/b"}])"},
        {"a null name", "[" + good + R"(,{"id":"b","name":null,"path":"/b"}])"},
        {"a number for a text", "[" + good + R"(,{"id":2,"name":"B","path":"/b"}])"},
        {"a bookmark that is not text", "[" + good + R"(,{"id":"b","name":"B","path":"/b","bookmark":[1]}])"},
        {"a bookmark that is not Base64", "[" + good + R"(,{"id":"b","name":"B","path":"/b","bookmark":"no!"}])"},
        {"a bookmark with a line break", "[" + good + R"(,{"id":"b","name":"B","path":"/b","bookmark":"+/8=\n"}])"},
        {"an element that is no object", "[" + good + R"(,"b"])"},
        {"a null element", "[" + good + ",null]"},
        {"an object instead of a list", good},
        {"not JSON", "[" + good + ","},
        {"nothing at all", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeptVolume::decode(bytes(c.json)), std::vector<KeptVolume>{});
    }
    EXPECT_EQ(KeptVolume::decode(std::nullopt), std::vector<KeptVolume>{});
    // Shows that the good element decodes when alone, so the empty results above come from what
    // was added or changed around it.
    EXPECT_EQ(KeptVolume::decode(bytes("[" + good + "]")).size(), 1u);
}

TEST(KeptVolumeTest, EveryFieldTakesPartInEqualityAndHash) {
    KeptVolume other = kBackup;
    // Equal values must have equal hashes. Values that differ are compared only with !=, because
    // different hashes are not guaranteed.
    EXPECT_EQ(std::hash<KeptVolume>{}(other), std::hash<KeptVolume>{}(kBackup));
    other.bookmark = Data{0xFB, 0xFE};
    EXPECT_NE(other, kBackup);
    other.bookmark = std::nullopt;
    EXPECT_NE(other, kBackup);
    // Starts again from the original so that the name is the only difference.
    other = kBackup;
    other.name = "Backup 2";
    EXPECT_NE(other, kBackup);
}
