/*
 * Checks how the application's data folder is worked out. The first test hands both inputs to
 * folder() directly, so it does not depend on the environment. The second goes through
 * currentFolder(), which takes them from the process environment and the current UserContext, and
 * so it changes both and puts them back.
 */
#include "Foundation/ApplicationSupport.hpp"

#include "Foundation/UserContext.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace beamwisp;

TEST(ApplicationSupportTest, TheFolderFollowsXDG) {
    struct Case {
        const char* name;
        const char* xdgDataHome;
        const char* home;
        const char* folder;
    };
    const Case cases[] = {
        {"the default data folder", nullptr, "/home/ada", "/home/ada/.local/share/Beamwisp"},
        {"a trailing slash on home", nullptr, "/home/ada/", "/home/ada/.local/share/Beamwisp"},
        {"several trailing slashes", nullptr, "/home/ada///", "/home/ada/.local/share/Beamwisp"},
        {"home at the root", nullptr, "/", "/.local/share/Beamwisp"},
        {"no home reads as the root, never as a relative folder", nullptr, "", "/.local/share/Beamwisp"},
        {"XDG_DATA_HOME", "/data/ada", "/home/ada", "/data/ada/Beamwisp"},
        {"XDG_DATA_HOME with a trailing slash", "/data/ada/", "/home/ada", "/data/ada/Beamwisp"},
        // XDG asks to ignore an empty or relative value.
        {"an empty XDG_DATA_HOME", "", "/home/ada", "/home/ada/.local/share/Beamwisp"},
        {"a relative XDG_DATA_HOME", "data", "/home/ada", "/home/ada/.local/share/Beamwisp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ApplicationSupport::folder(c.xdgDataHome, c.home), c.folder);
    }
}

TEST(ApplicationSupportTest, TheCurrentFolderIsTheUserContextsHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // The value is copied before unsetenv, since the pointer getenv returned may no longer be
    // valid after it.
    const std::string previous = saved ? saved : "";
    unsetenv("XDG_DATA_HOME");
    const auto replaced = UserContext::setCurrent(
        std::make_shared<FixedUserContext>(Date{0}, TimeZone::utc(), Locale("en_US"), "/home/grace"));
    // EXPECT rather than ASSERT: a failure here must still reach the lines that restore the
    // context and the variable.
    EXPECT_EQ(ApplicationSupport::currentFolder(), "/home/grace/.local/share/Beamwisp");
    UserContext::setCurrent(replaced);
    if (saved) setenv("XDG_DATA_HOME", previous.c_str(), 1);
}
