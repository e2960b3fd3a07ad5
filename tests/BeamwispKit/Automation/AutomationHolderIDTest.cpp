/*
 * Checks the text form of the ids that automation gives its holders: builders turn a normalised
 * source into prefixed text, and bundleID reads the application back out of such text. The cases
 * are tables whose rows pair an input with the exact text expected. Paths starting with a tilde
 * depend on the scoped user context, which supplies the home folder. Exact text matters because
 * dismissing a holder finds its source by this same id.
 */
#include "BeamwispKit/Automation/AutomationHolderID.hpp"

#include "support/ScopedUserContext.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace beamwisp;
namespace ID = beamwisp::AutomationHolderID;

TEST(AutomationHolderIDTest, OwnedPrefixesAreTheSixAutomationPrefixesInOrder) {
    const std::vector<std::string_view> prefixes(ID::ownedPrefixes.begin(), ID::ownedPrefixes.end());
    EXPECT_EQ(prefixes, (std::vector<std::string_view>{"rule:", "app:", "proc:", "pid:", "folder:", "lease:"}));
    // Holders of the manual session, scheduled runs and agents must never look like automation's.
    for (const char* foreign : {"manual", "run.x", "agent.123"}) {
        SCOPED_TRACE(foreign);
        // An id clashes only if it starts with a whole prefix, colon included, so "run.x" and
        // "rule:" stay apart.
        EXPECT_TRUE(std::none_of(prefixes.begin(), prefixes.end(), [&](std::string_view prefix) {
            return std::string_view(foreign).starts_with(prefix);
        }));
    }
}

TEST(AutomationHolderIDTest, BuildersJoinThePrefixWithTheirNormalisedSource) {
    // Must exist before the rows are built: the ids are computed in the initialiser, where
    // "~/Downloads/" becomes "/Users/user/Downloads".
    const test::ScopedUserContext context(Date{}, TimeZone::utc(), Locale("en_US"), "/Users/user");
    struct Row {
        const char* name;
        std::string id;
        const char* expected;
    };
    // A process key is the last path component in lower case: " /usr/bin/Rsync " is trimmed, cut
    // after the last slash and lowered to "rsync".
    const Row rows[] = {
        {"a rule's UUID in upper case", ID::rule(*UUID::parse("e621e1f8-c36c-495a-93fc-0c247a3e6e5f")),
         "rule:E621E1F8-C36C-495A-93FC-0C247A3E6E5F"},
        {"an application while running", ID::savedApp("com.example.Editor", AppWatchMode::running),
         "app:running:com.example.Editor"},
        {"an application in front", ID::savedApp("com.example.Editor", AppWatchMode::frontmost),
         "app:frontmost:com.example.Editor"},
        {"an application chosen once", ID::oneOffApp("com.example.Editor"), "app:once:com.example.Editor"},
        {"no bundle id is not refused here", ID::oneOffApp(""), "app:once:"},
        {"a process by its key", ID::savedProcess(" /usr/bin/Rsync "), "proc:rsync"},
        {"a plain process name", ID::savedProcess("Safari"), "proc:safari"},
        // Only the whole name is trimmed: its last component keeps its leading space.
        {"a space after the last slash", ID::savedProcess("x/ y"), "proc: y"},
        {"a process id", ID::pid(4711), "pid:4711"},
        {"a negative process id", ID::pid(-1), "pid:-1"},
        {"process zero", ID::pid(0), "pid:0"},
        {"a folder in the home folder", ID::savedFolder("~/Downloads/"), "folder:/Users/user/Downloads"},
        {"the same folder chosen once", ID::oneOffFolder("~/Downloads/"), "folder:once:/Users/user/Downloads"},
        {"the root folder", ID::savedFolder("/"), "folder:/"},
        {"doubled and trailing slashes", ID::savedFolder("/tmp///"), "folder:/tmp"},
        {"an empty path", ID::savedFolder(""), "folder:"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.id, row.expected);
    }
}

TEST(AutomationHolderIDTest, BundleIDIsWhatFollowsTheModeWord) {
    struct Row {
        const char* id;
        std::optional<std::string> bundleID;
    };
    // Only the first colon after the prefix splits, so "app:once:a:b" gives "a:b". The mode word
    // may be empty, as in "app::x", but a missing second colon or nothing after it gives no bundle
    // id.
    const Row rows[] = {
        {"app:once:com.example.Editor", "com.example.Editor"},
        {"app:running:com.example.Editor", "com.example.Editor"},
        {"app:frontmost:com.example.Editor", "com.example.Editor"},
        {"app:once:a:b", "a:b"},
        {"app::x", "x"},
        {"app:com.example.Editor", std::nullopt},
        {"app:running:", std::nullopt},
        {"app:once:", std::nullopt},
        {"rule:app:once:x", std::nullopt},
        {"application:once:x", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(ID::bundleID(row.id), row.bundleID);
    }
}
