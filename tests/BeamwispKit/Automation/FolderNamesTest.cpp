/*
 * Checks the text rules for folder paths: tidying them, picking the name to show and telling
 * whether a path lies in a folder. The home folder is either passed in or, in the shorter calls,
 * taken from the current user context. Showing a name and the inside check both expand "~" in the
 * folder they are given.
 */
#include "BeamwispKit/Automation/FolderNames.hpp"

#include "support/ScopedUserContext.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

namespace {

struct StandardizeCase {
    const char* path;
    const char* standardized;
};

}  // namespace

// The home is put in before parent steps are resolved: "~/../bob" becomes "/home/ada/../bob" and
// then "/home/bob". A parent step at the root stays at the root, and an empty path stays empty
// instead of becoming "/".
TEST(FolderNamesTest, StandardizeExpandsTheHomeAndTidiesThePath) {
    const StandardizeCase cases[] = {
        {"", ""},
        {"/", "/"},
        {"//", "/"},
        {"/Users/a/Docs/", "/Users/a/Docs"},
        {"/srv//in/./x/", "/srv/in/x"},
        {"/srv/in/../out", "/srv/out"},
        {"/..", "/"},
        {"~", "/home/ada"},
        {"~/Downloads/", "/home/ada/Downloads"},
        {"~/../bob", "/home/bob"},
        // Another user's home is not looked up, and a relative path keeps its parent steps.
        {"~bob/x", "~bob/x"},
        {"a/../b/", "a/../b"},
        {"./a", "a"},
        // There is no "/private" to drop on this system.
        {"/private/tmp", "/private/tmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FolderNames::standardize(c.path, "/home/ada"), c.standardized);
    }
}

TEST(FolderNamesTest, TheCurrentHomeComesFromTheUserContext) {
    const test::ScopedUserContext context(Date{}, TimeZone::utc(), Locale("en_US"), "/home/grace");
    EXPECT_EQ(FolderNames::standardize("~/In"), "/home/grace/In");
    EXPECT_EQ(FolderNames::display("~/"), "grace");
    EXPECT_TRUE(FolderNames::isInside("/home/grace/In/a.iso", "~/In"));
}

// The root has no name of its own, so it shows as "/".
TEST(FolderNamesTest, DisplayShowsTheLastComponent) {
    EXPECT_EQ(FolderNames::display("~/Downloads/", "/home/ada"), "Downloads");
    EXPECT_EQ(FolderNames::display("/Users/a/Downloads/", "/home/ada"), "Downloads");
    EXPECT_EQ(FolderNames::display("/", "/home/ada"), "/");
    EXPECT_EQ(FolderNames::display("", "/home/ada"), "");
}

namespace {

struct InsideCase {
    const char* path;
    const char* folder;
    bool inside;
};

}  // namespace

// A plain prefix test would put "/a/bc" inside "/a/b". A folder counts as inside itself, letter
// case matters, and an empty folder contains nothing, not even the empty path.
TEST(FolderNamesTest, IsInsideComparesWholeComponents) {
    const InsideCase cases[] = {
        {"/a/b", "/a/b/", true},
        {"/a/b/c", "/a/b", true},
        {"/a/bc", "/a/b", false},
        {"/x", "/", true},
        {"/", "/", true},
        {"/a", "", false},
        {"", "", false},
        {"/A/b", "/a", false},
        {"/home/ada/In/x", "~/In", true},
        // The path is taken as given: callers pass it standardized.
        {"/a/./b", "/a/b", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " in " + c.folder);
        EXPECT_EQ(FolderNames::isInside(c.path, c.folder, "/home/ada"), c.inside);
    }
}
