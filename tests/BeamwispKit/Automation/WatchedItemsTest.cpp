/*
 * Covers the app, process and folder items a rule can watch: how they are built, written to JSON,
 * read back and compared. Folder paths take two routes: the constructor standardizes what it is
 * given, while stored() and fromJSON() keep the text as it was saved. Reading is strict, and a
 * missing key or a wrong type ends in JSONDecodingError.
 */
#include "BeamwispKit/Automation/WatchedItems.hpp"

#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "support/ExpectThrows.hpp"
#include "support/FieldChanges.hpp"
#include "support/ScopedUserContext.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace beamwisp;

namespace {

// The parse result is dereferenced unchecked, so the text must stay a valid UUID. The JSON
// literals below repeat it and have to change with it.
const UUID kWatchingRuleID = *UUID::parse("3F2504E0-4F89-41D3-9A0C-0305E82C3301");

}  // namespace

TEST(WatchedItemsTest, ANewFolderIsStandardizedAndAStoredOneIsNot) {
    // Fixes the home directory that "~" expands to, so it has to be in place before the folders
    // are constructed.
    const test::ScopedUserContext context(Date{}, TimeZone::utc(), Locale("en_US"), "/home/ada");
    EXPECT_EQ(WatchedFolder(kWatchingRuleID, "~/Downloads/").path, "/home/ada/Downloads");
    // An empty path stays empty and does not turn into the home directory.
    EXPECT_EQ(WatchedFolder(kWatchingRuleID, "").path, "");
    EXPECT_EQ(WatchedFolder::stored(kWatchingRuleID, "~/Downloads/").path, "~/Downloads/");
    // Reading must not expand "~" or drop the trailing slash, or saved data would change merely by
    // being loaded.
    const WatchedFolder read =
        WatchedFolder::fromJSON(JSONCoding::read(R"({"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3301","path":"~/In/"})"));
    EXPECT_EQ(read.path, "~/In/");
}

TEST(WatchedItemsTest, JSONRoundTripsEveryField) {
    const WatchedApp app{kWatchingRuleID, "org.example.Editor", "Editor", AppWatchMode::frontmost, 5};
    // Sorted keys make the text predictable: "bundleID" comes before "id" here, although id is the
    // first member.
    EXPECT_EQ(JSONCoding::write(app.toJSON(), {.sortedKeys = true}),
              R"({"bundleID":"org.example.Editor","graceMinutes":5,"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3301",)"
              R"("mode":"frontmost","name":"Editor"})");
    EXPECT_EQ(WatchedApp::fromJSON(app.toJSON()), app);
    const WatchedProcess process{kWatchingRuleID, "rsync"};
    EXPECT_EQ(JSONCoding::write(process.toJSON()), R"({"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3301","name":"rsync"})");
    EXPECT_EQ(WatchedProcess::fromJSON(process.toJSON()), process);
    const WatchedFolder folder = WatchedFolder::stored(kWatchingRuleID, "/srv/in");
    // The writer escapes slashes, so "/srv/in" appears as "\/srv\/in" in the raw literal.
    EXPECT_EQ(JSONCoding::write(folder.toJSON()),
              R"({"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3301","path":"\/srv\/in"})");
    EXPECT_EQ(WatchedFolder::fromJSON(folder.toJSON()), folder);
}

TEST(WatchedItemsTest, ReadingNeedsEveryKeyWithItsType) {
    // Positions match the columns of the table below: app, process, folder. Reordering one without
    // the other would feed items to the wrong reader.
    const std::function<void(const OrderedJSON&)> readers[] = {
        [](const OrderedJSON& json) { WatchedApp::fromJSON(json); },
        [](const OrderedJSON& json) { WatchedProcess::fromJSON(json); },
        [](const OrderedJSON& json) { WatchedFolder::fromJSON(json); },
    };
    // The first row lacks a key: graceMinutes, name, id. The second has an unknown mode, a UUID
    // cut short and a number as path. The third has graceMinutes as text, a number as id and a
    // bare string in place of an object.
    const char* unreadable[][3] = {
        {R"({"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3301","bundleID":"x","name":"y","mode":"running"})",
         R"({"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3301"})", R"({"path":"/x"})"},
        {R"({"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3301","bundleID":"x","name":"y","mode":"always","graceMinutes":1})",
         R"({"id":"3F2504E0","name":"x"})", R"({"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3301","path":5})"},
        {R"({"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3301","bundleID":"x","name":"y","mode":"running","graceMinutes":"1"})",
         R"({"id":7,"name":"x"})", R"("x")"},
    };
    for (const auto& row : unreadable) {
        for (std::size_t kind = 0; kind < 3; ++kind) {
            SCOPED_TRACE(row[kind]);
            // Parsing happens inside the lambda too, so an error from either step is caught by the
            // expectation.
            test::expectThrows<JSONDecodingError>([&] { readers[kind](JSONCoding::read(row[kind])); });
        }
    }
}

TEST(WatchedItemsTest, EqualityCoversEveryFieldAndTextsCompareCanonically) {
    const WatchedApp app{kWatchingRuleID, "org.example.Editor", "Caf\u00e9", AppWatchMode::running, 1};
    WatchedApp decomposed = app;
    decomposed.name = "Cafe\u0301";
    EXPECT_EQ(app, decomposed);
    EXPECT_EQ(std::hash<WatchedApp>{}(app), std::hash<WatchedApp>{}(decomposed));
    // The name changes from "Café" to "Cafe": canonical comparison joins spellings of the same
    // accent but does not ignore accents. The bundle ID differs by case alone, and that counts
    // too.
    test::expectEveryFieldCounts<WatchedApp>(app,
                                             {
                                                 [](WatchedApp& a) { a.id = UUID(); },
                                                 [](WatchedApp& a) { a.bundleID = "org.example.editor"; },
                                                 [](WatchedApp& a) { a.name = "Cafe"; },
                                                 [](WatchedApp& a) { a.mode = AppWatchMode::frontmost; },
                                                 [](WatchedApp& a) { a.graceMinutes = 0; },
                                             },
                                             true);
    EXPECT_NE((WatchedProcess{kWatchingRuleID, "a"}), (WatchedProcess{UUID(), "a"}));
    // Stored paths are compared as written, so a trailing slash makes another folder.
    EXPECT_NE(WatchedFolder::stored(kWatchingRuleID, "/a"), WatchedFolder::stored(kWatchingRuleID, "/a/"));
    EXPECT_EQ(WatchedApp::graceChoices, (std::array<std::int64_t, 3>{0, 1, 5}));
}
