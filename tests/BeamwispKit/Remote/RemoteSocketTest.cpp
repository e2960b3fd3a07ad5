/*
 * Checks where the socket file is placed and that a path too long for a Unix socket address yields
 * an error instead of a shortened path.
 */
#include "BeamwispKit/Remote/RemoteSocket.hpp"

#include <gtest/gtest.h>

#include <sys/un.h>

using namespace beamwisp;

TEST(RemoteSocketTest, TheSocketLivesInTheSupportFolder) {
    EXPECT_EQ(RemoteSocket::directory("/data/ada/", "/home/ada"), "/data/ada/Beamwisp");
    EXPECT_EQ(RemoteSocket::path(nullptr, "/home/ada/"), "/home/ada/.local/share/Beamwisp/beamwisp.sock");
    EXPECT_EQ(RemoteSocket::maxMessageBytes, 65536u);
}

TEST(RemoteSocketTest, APathThatDoesNotFitIsRefusedNotCut) {
    // One byte of sun_path is kept for the terminating null.
    ASSERT_EQ(RemoteSocket::maxPathBytes, sizeof(sockaddr_un{}.sun_path) - 1);
    const std::string suffix = "/.local/share/Beamwisp/beamwisp.sock";
    // Sized so that home folder plus suffix fill the limit exactly; one more letter must then
    // fail.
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
