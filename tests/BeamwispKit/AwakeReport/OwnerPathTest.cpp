/*
 * Checks how a path is cut down to the app that owns it and how that app's name is read from the
 * path. outermostAppBundle keeps the path up to its first component that ends in .app, and appName
 * takes the last component and drops its extension. Each is tested alone, with literal paths.
 */
#include "BeamwispKit/AwakeReport/OwnerPath.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace beamwisp;

namespace {

struct BundleCase {
    const char* name;
    const char* path;
    // No value means that no component ends in exactly .app: .APP fails on case, and
    // my.application has more letters after it.
    std::optional<std::string> bundle;
};

struct AppNameCase {
    const char* name;
    const char* bundlePath;
    const char* appName;
};

}  // namespace

TEST(OwnerPathTest, OutermostAppBundle) {
    const BundleCase cases[] = {
        {"a nested bundle gives the outer one",
         "/Applications/Outer.app/Contents/Frameworks/Inner.app/Contents/MacOS/Inner", "/Applications/Outer.app"},
        {"an executable inside a bundle", "/Applications/Player.app/Contents/MacOS/Player", "/Applications/Player.app"},
        {"the bundle itself", "/Applications/Outer.app", "/Applications/Outer.app"},
        {"a trailing slash", "/Applications/Outer.app/", "/Applications/Outer.app"},
        {"a plain tool", "/usr/libexec/tool", std::nullopt},
        {"case-sensitive", "/Applications/Outer.APP/Contents/MacOS/Outer", std::nullopt},
        {"a name that merely contains .app", "/opt/my.application/bin/run", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OwnerPath::outermostAppBundle(c.path), c.bundle);
    }
}

TEST(OwnerPathTest, AppName) {
    // One extension goes at most, so Player.beta.app gives Player.beta. The path need not be a
    // bundle: /usr/bin/player gives player.
    const AppNameCase cases[] = {
        {"a bundle", "/Applications/Player.app", "Player"},
        {"a trailing slash is ignored", "/Applications/Player.app/", "Player"},
        {"only the last extension goes", "/Applications/Player.beta.app", "Player.beta"},
        {"no extension", "/usr/bin/player", "player"},
        {"no folder", "Player.app", "Player"},
        {"a leading dot starts no extension", "/Applications/.app", ".app"},
        {"names with spaces", "/Applications/Video Player.app", "Video Player"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OwnerPath::appName(c.bundlePath), c.appName);
    }
}
