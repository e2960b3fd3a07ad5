/*
 * Runs readAll and writeAll over real pipes: a transfer too large for one write, reads around a
 * byte limit, and a write that must fail. The two transfers need a second thread, because a full
 * pipe blocks its writer until someone reads. Closing the write end gives the reader its end of
 * file.
 */
#include "Foundation/FileIO.hpp"

#include "Foundation/UniqueFd.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace beamwisp;

namespace {

struct Pipe {
    Pipe() {
        int fds[2];
        EXPECT_EQ(pipe2(fds, O_CLOEXEC), 0);
        read = UniqueFd(fds[0]);
        write = UniqueFd(fds[1]);
    }
    UniqueFd read;
    UniqueFd write;
};

}  // namespace

TEST(FileIOTest, WriteAllGetsEveryByteThroughWhatTakesThemInParts) {
    // A pipe takes at most its buffer at a time, so the writes come back short.
    Pipe pipe;
    std::vector<std::uint8_t> data(1 << 20);
    // As 7 is odd, the pattern passes through 256 different byte values before it repeats, so a
    // shifted stretch shows.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7);
    std::optional<std::string> received;
    std::thread reader([&] { received = FileIO::readAll(pipe.read.get(), data.size()); });
    FileIO::writeAll(pipe.write.get(), data);
    // The limit equals the size sent, so only end of file tells the reader that nothing lies
    // beyond it; joining first would hang.
    pipe.write.close();
    reader.join();
    ASSERT_TRUE(received);
    EXPECT_EQ(*received, std::string(data.begin(), data.end()));
}

TEST(FileIOTest, ReadAllStopsPastTheLimit) {
    // 10 is the limit itself and still reads; 11 is the first size that gives nullopt.
    for (const std::size_t size : {std::size_t{0}, std::size_t{10}, std::size_t{11}, std::size_t{100000}}) {
        SCOPED_TRACE(size);
        Pipe pipe;
        std::thread writer([&] {
            FileIO::writeAll(pipe.write.get(), std::vector<std::uint8_t>(size, 'x'));
            pipe.write.close();
        });
        const auto text = FileIO::readAll(pipe.read.get(), 10);
        FileIO::readAll(pipe.read.get(), size);  // lets a writer still blocked on a full pipe finish
        writer.join();
        EXPECT_EQ(text, size <= 10 ? std::optional(std::string(size, 'x')) : std::nullopt);
    }
}

TEST(FileIOTest, FailuresCarryTheErrno) {
    Pipe pipe;
    try {
        FileIO::writeAll(pipe.read.get(), std::vector<std::uint8_t>{1});
        ADD_FAILURE() << "wrote into the read end";
    } catch (const POSIXError& error) {
        EXPECT_EQ(error.code(), std::errc::bad_file_descriptor);
    }
}
