/*
 * Checks single ownership of a file descriptor: it passes between owners without being closed, is
 * closed when its owner goes or takes another, and a failed open hands back its errno instead.
 */
#include "Foundation/UniqueFd.hpp"

#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>
#include <utility>

using namespace beamwisp;

namespace {

// Asking for the descriptor flags fails on a closed number and changes nothing on an open one.
bool isOpen(int fd) { return fcntl(fd, F_GETFD) != -1; }

}  // namespace

TEST(UniqueFdTest, OpensCloseOnExecAndClosesOnceWhenTheOwnerGoes) {
    const test::TemporaryFolder folder;
    std::ofstream(folder.path() / "file") << "x";
    int fd = -1;
    {
        auto opened = UniqueFd::open(folder.path() / "file", O_RDONLY);
        ASSERT_TRUE(opened);
        // Kept as a plain number so that it can be probed after its owner is gone.
        fd = opened->get();
        EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << "no descriptor leaks into a program we start";
        UniqueFd moved = std::move(*opened);
        EXPECT_FALSE(*opened);
        EXPECT_EQ(moved.get(), fd);
        UniqueFd assigned;
        assigned = std::move(moved);
        EXPECT_TRUE(isOpen(fd));
    }
    EXPECT_FALSE(isOpen(fd));
}

TEST(UniqueFdTest, AFailedOpenCarriesItsErrno) {
    const test::TemporaryFolder folder;
    const auto missing = UniqueFd::open(folder.path() / "missing", O_RDONLY);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().code(), std::errc::no_such_file_or_directory);
}

TEST(UniqueFdTest, MoveAssignmentClosesWhatItHeld) {
    int pipes[2];
    ASSERT_EQ(pipe2(pipes, O_CLOEXEC), 0);
    UniqueFd first(pipes[0]);
    // The assignment closes the read end; the temporary has given up the write end, so its
    // destruction closes nothing.
    first = UniqueFd(pipes[1]);
    EXPECT_FALSE(isOpen(pipes[0]));
    EXPECT_EQ(first.get(), pipes[1]);
    first.close();
    EXPECT_FALSE(first);
    EXPECT_FALSE(isOpen(pipes[1]));
}
