/*
 * Checks path helpers that work on text alone: taking the last component, expanding a tilde,
 * tidying a path and joining two parts. The paths needn't exist, and the home folder is passed in,
 * so results don't depend on the machine.
 */
#include "Foundation/PathText.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace beamwisp;

namespace {

struct ComponentCase {
    const char* path;
    const char* last;
};

}  // namespace

TEST(PathTextTest, LastPathComponentIgnoresTrailingSlashes) {
    // A path of slashes alone gives "/", while an empty one stays empty. Spaces are part of a name
    // and are kept.
    const ComponentCase cases[] = {
        {"", ""},      {"/", "/"},     {"//", "/"},   {"tool", "tool"}, {"/usr/bin/tool", "tool"},
        {"a/b/", "b"}, {"x/ y", " y"}, {"/a//", "a"}, {" /a ", "a "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(PathText::lastPathComponent(c.path), c.last);
    }
}

TEST(PathTextTest, ExpandingTildeOnlyForTheUsersOwnHome) {
    EXPECT_EQ(PathText::expandingTilde("~", "/home/ada"), "/home/ada");
    EXPECT_EQ(PathText::expandingTilde("~/x", "/home/ada"), "/home/ada/x");
    // Another user's home isn't looked up; the text comes back unchanged.
    EXPECT_EQ(PathText::expandingTilde("~bob/x", "/home/ada"), "~bob/x");
    EXPECT_EQ(PathText::expandingTilde("/a/~/x", "/home/ada"), "/a/~/x");
}

TEST(PathTextTest, StandardizingResolvesParentsOnlyInAbsolutePaths) {
    // Two parents cancel b and a; the third has nothing left to remove and stays at the root.
    EXPECT_EQ(PathText::standardizing("/a/b/../../.."), "/");
    EXPECT_EQ(PathText::standardizing("/a/./b//c/"), "/a/b/c");
    // A relative path loses its "." but keeps each "..".
    EXPECT_EQ(PathText::standardizing("../a/./b/.."), "../a/b/..");
    EXPECT_EQ(PathText::standardizing("."), ".");
    EXPECT_EQ(PathText::standardizing(""), "");
}

TEST(PathTextTest, AppendingPathComponentJoinsWithOneSlash) {
    struct Case {
        const char* path;
        const char* component;
        const char* joined;
    };
    // An empty path adds no slash: "" and "b" give "b", since "/b" would turn a relative path into
    // an absolute one.
    const Case cases[] = {
        {"/a", "b", "/a/b"}, {"/a/", "b", "/a/b"}, {"/a///", "b", "/a/b"},  {"/", "b", "/b"},      {"//", "b", "/b"},
        {"a", "b", "a/b"},   {"", "b", "b"},       {"/a", "b/c", "/a/b/c"}, {"/a", ".x", "/a/.x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " + " + c.component);
        EXPECT_EQ(PathText::appendingPathComponent(c.path, c.component), c.joined);
    }
}
