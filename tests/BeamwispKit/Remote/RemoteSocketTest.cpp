#include "BeamwispKit/Remote/RemoteSocket.hpp"

#include <gtest/gtest.h>

#include <sys/un.h>

using namespace beamwisp;

TEST(RemoteSocketTest, TheSocketLivesInTheSupportFolder) {
    struct Case {
        const char* name;
        const char* xdgDataHome;
        const char* home;
        const char* directory;
    };
    const Case cases[] = {
        {"the default data folder", nullptr, "/home/ada", "/home/ada/.local/share/Beamwisp"},
        {"a trailing slash on home", nullptr, "/home/ada/", "/home/ada/.local/share/Beamwisp"},
        {"several trailing slashes", nullptr, "/home/ada///", "/home/ada/.local/share/Beamwisp"},
        {"home at the root", nullptr, "/", "/.local/share/Beamwisp"},
        {"XDG_DATA_HOME", "/data/ada", "/home/ada", "/data/ada/Beamwisp"},
        {"XDG_DATA_HOME with a trailing slash", "/data/ada/", "/home/ada", "/data/ada/Beamwisp"},
        // XDG asks to ignore an empty or relative value.
        {"an empty XDG_DATA_HOME", "", "/home/ada", "/home/ada/.local/share/Beamwisp"},
        {"a relative XDG_DATA_HOME", "data", "/home/ada", "/home/ada/.local/share/Beamwisp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RemoteSocket::directory(c.xdgDataHome, c.home), c.directory);
        EXPECT_EQ(RemoteSocket::path(c.xdgDataHome, c.home), std::string(c.directory) + "/beamwisp.sock");
    }
    EXPECT_EQ(RemoteSocket::maxMessageBytes, 65536u);
}

TEST(RemoteSocketTest, APathThatDoesNotFitIsRefusedNotCut) {
    ASSERT_EQ(RemoteSocket::maxPathBytes, sizeof(sockaddr_un{}.sun_path) - 1);
    const std::string suffix = "/.local/share/Beamwisp/beamwisp.sock";
    const std::string fits = "/" + std::string(RemoteSocket::maxPathBytes - suffix.size() - 1, 'h');
    const auto longest = RemoteSocket::path(nullptr, fits);
    ASSERT_TRUE(longest);
    EXPECT_EQ(longest->size(), RemoteSocket::maxPathBytes);

    const auto tooLong = RemoteSocket::path(nullptr, fits + "h");
    ASSERT_FALSE(tooLong);
    EXPECT_EQ(tooLong.error(), RemoteServerState::pathTooLong());
    // The folder itself is still named in full.
    EXPECT_EQ(RemoteSocket::directory(nullptr, fits + "h"), fits + "h/.local/share/Beamwisp");
}
