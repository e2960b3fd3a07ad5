/*
 * Drives SafeFileWrite against real files in a fresh temporary folder and checks content, mode,
 * inode or error number afterwards. The atomic cases expect a temporary sibling to be renamed over
 * the destination, so several also list the folder to prove that nothing is left behind. The
 * in-place cases expect a regular file to be rewritten under its own inode, and links, folders,
 * pipes and devices to be refused. Refusals arrive as POSIXError, which writeErrorOf turns into a
 * number that can be compared with errno constants.
 */
#include "BeamwispKit/Storage/SafeFileWrite.hpp"

#include "Foundation/FileReplacement.hpp"
#include "support/Bytes.hpp"
#include "support/Files.hpp"
#include "support/UmaskScope.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace beamwisp;
using beamwisp::test::bytes;
using beamwisp::test::readFile;
namespace fs = std::filesystem;

namespace {

// The chmod sets the mode exactly, because a file created by ofstream gets its mode from the
// process umask.
void writeWithMode(const fs::path& path, std::string_view text, mode_t mode) {
    std::ofstream(path, std::ios::binary) << text;
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

// Uses lstat, so a symbolic link reports its own status and not that of its target. If the call
// fails, the test is marked as failed and the zeroed status is returned.
struct stat linkStatusOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0);
    return status;
}

// The mask drops the file type bits of st_mode and keeps the permissions with the set-id and
// sticky bits.
mode_t permissionsOf(const fs::path& path) { return linkStatusOf(path).st_mode & 07777; }
ino_t inodeOf(const fs::path& path) { return linkStatusOf(path).st_ino; }

// Returns the error number of the POSIXError that the write throws. A write that succeeds fails
// the test and yields 0, which equals no errno constant, and an exception of another type passes
// through to the test.
int writeErrorOf(const std::function<void()>& write) {
    try {
        write();
    } catch (const POSIXError& error) {
        return error.code().value();
    }
    ADD_FAILURE() << "wrote without error";
    return 0;
}

class SafeFileWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "SafeFileWriteTest-XXXXXX").string();
        // mkdtemp replaces the X characters inside the string itself, so pattern holds the real
        // folder name only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // Every name in the folder, so a test sees a temporary file left behind.
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const auto& entry : fs::directory_iterator(m_folder)) result.push_back(entry.path().filename());
        std::sort(result.begin(), result.end());
        return result;
    }

    fs::path m_folder;
};

using Names = std::vector<std::string>;

TEST_F(SafeFileWriteTest, AtomicCreatesTheFileWithExactlyTheModeWhateverTheUmask) {
    // With this umask a plain creation with 0644 would end up as 0600, so the mode check below
    // passes only if the umask is overridden.
    const test::UmaskScope umask(077);
    const fs::path destination = m_folder / "settings.json";
    SafeFileWrite::atomic(bytes("{}"), destination, 0644);
    EXPECT_EQ(readFile(destination), "{}");
    EXPECT_EQ(permissionsOf(destination), 0644u);
    EXPECT_EQ(names(), Names{"settings.json"});
}

TEST_F(SafeFileWriteTest, AtomicReplacesTheFileWhileOpenReadersKeepTheOldContent) {
    const fs::path destination = m_folder / "settings.json";
    writeWithMode(destination, "old content", 0600);
    // Opened before the replacement, so the stream stays on the old inode while the name moves to
    // the new one. Rewriting the file in place would change what this reader sees.
    std::ifstream reader(destination, std::ios::binary);

    SafeFileWrite::atomic(bytes("new"), destination, 0640);

    EXPECT_EQ(readFile(destination), "new");
    EXPECT_EQ(permissionsOf(destination), 0640u);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), {}), "old content");
    EXPECT_EQ(names(), Names{"settings.json"});
}

TEST_F(SafeFileWriteTest, AtomicWithEmptyDataLeavesAnEmptyFile) {
    const fs::path destination = m_folder / "empty";
    writeWithMode(destination, "something", 0600);
    SafeFileWrite::atomic({}, destination, 0600);
    EXPECT_EQ(fs::file_size(destination), 0u);
}

TEST_F(SafeFileWriteTest, ConcurrentAtomicWritesToOneDestinationAllSucceedAndReadersSeeWholeFiles) {
    // Each write has its own temporary name, so neither refuses the other (a shared name would
    // fail with EEXIST), and a reader only ever finds one complete version.
    const fs::path destination = m_folder / "settings.json";
    const std::string versions[] = {std::string(256 * 1024, 'a'), std::string(256 * 1024, 'b')};
    writeWithMode(destination, versions[0], 0600);
    // Failures are counted rather than thrown, since an exception that leaves a std::thread
    // function terminates the process.
    std::atomic<int> failures = 0;
    std::atomic<int> writersLeft = 2;
    const auto writeRepeatedly = [&](const std::string& text) {
        for (int i = 0; i < 20; ++i) {
            try {
                SafeFileWrite::atomic(bytes(text), destination, 0600);
            } catch (const POSIXError&) {
                ++failures;
            }
        }
        // Reached once per writer after its 20 writes. The reading loop below ends when both have
        // counted down.
        --writersLeft;
    };
    // std::thread copies its arguments, so std::cref passes the large text by reference. The array
    // outlives both threads because they are joined in this function.
    std::thread first(writeRepeatedly, std::cref(versions[0]));
    std::thread second(writeRepeatedly, std::cref(versions[1]));
    int tornReads = 0;
    while (writersLeft > 0) {
        const std::string seen = readFile(destination);
        // Both versions have the same length and differ in every byte, so a mixture or a shortened
        // file equals neither.
        if (seen != versions[0] && seen != versions[1]) ++tornReads;
    }
    first.join();
    second.join();

    EXPECT_EQ(failures, 0);
    EXPECT_EQ(tornReads, 0);
    const std::string last = readFile(destination);
    EXPECT_TRUE(last == versions[0] || last == versions[1]);
    EXPECT_EQ(names(), Names{"settings.json"});
}

// The temporary file shares the destination's folder, which keeps the rename within one file
// system in the ordinary case.
TEST_F(SafeFileWriteTest, TemporaryFileIsAHiddenSiblingNamedWithTheUpperCaseUUID) {
    const auto id = UUID::parse("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
    ASSERT_TRUE(id);
    EXPECT_EQ(FileReplacement::temporaryPath("/a/b/settings.json", *id),
              "/a/b/.settings.json.tmp-E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
}

// Passing the id makes the temporary name predictable, so the link can be placed there first.
// Creation must fail on the existing name and must not write through the link to its target.
TEST_F(SafeFileWriteTest, AtomicRefusesALinkPlantedUnderTheTemporaryName) {
    const UUID id = UUID::random();
    const fs::path destination = m_folder / "settings.json";
    const fs::path target = m_folder / "target";
    writeWithMode(target, "target content", 0600);
    fs::create_symlink(target, FileReplacement::temporaryPath(destination, id));

    EXPECT_EQ(writeErrorOf([&] { SafeFileWrite::atomic(bytes("attack"), destination, 0600, id); }), EEXIST);

    EXPECT_EQ(readFile(target), "target content");
    // The link was not created by the write, so the cleanup after the failure has to leave it
    // alone.
    EXPECT_TRUE(fs::is_symlink(FileReplacement::temporaryPath(destination, id)));
    EXPECT_FALSE(fs::exists(destination));
}

TEST_F(SafeFileWriteTest, AtomicIntoAMissingFolderFailsAndLeavesNothing) {
    const fs::path destination = m_folder / "missing" / "settings.json";
    EXPECT_EQ(writeErrorOf([&] { SafeFileWrite::atomic(bytes("x"), destination, 0600); }), ENOENT);
    // An empty list also shows that the missing parent folder was not created on the way.
    EXPECT_EQ(names(), Names{});
}

TEST_F(SafeFileWriteTest, AtomicRemovesItsTemporaryFileWhenTheRenameFails) {
    // A non-empty folder cannot be replaced by a file.
    const fs::path destination = m_folder / "folder";
    fs::create_directory(destination);
    writeWithMode(destination / "inside", "kept", 0600);

    // The temporary file can be written here and only the last step fails, so this reaches the
    // cleanup after a failed rename.
    EXPECT_EQ(writeErrorOf([&] { SafeFileWrite::atomic(bytes("x"), destination, 0600); }), EISDIR);

    EXPECT_EQ(names(), Names{"folder"});
    EXPECT_EQ(readFile(destination / "inside"), "kept");
}

TEST_F(SafeFileWriteTest, AtomicRemovesItsTemporaryFileWhenAWriteFails) {
    const fs::path destination = m_folder / "settings.json";
    writeWithMode(destination, "old", 0600);
    // A file size limit makes write fail with EFBIG once the limit is reached.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previousLimit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previousLimit), 0);
    rlimit limit = previousLimit;
    // Only the soft limit is lowered, so the process may raise it again without privileges. Of the
    // 20 bytes to write, 4 fit, and the signal is ignored because its default action would end the
    // test process.
    limit.rlim_cur = 4;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);

    // The code is kept and checked after the limit is restored, so the test's own output is not
    // written under a 4 byte limit.
    const int code = writeErrorOf([&] { SafeFileWrite::atomic(bytes("more than four bytes"), destination, 0600); });

    ::setrlimit(RLIMIT_FSIZE, &previousLimit);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(code, EFBIG);
    EXPECT_EQ(names(), Names{"settings.json"});
    EXPECT_EQ(readFile(destination), "old");
}

TEST_F(SafeFileWriteTest, InPlaceRefusesASymbolicLink) {
    const fs::path target = m_folder / "target";
    const fs::path link = m_folder / "link";
    writeWithMode(target, "target content", 0600);
    fs::create_symlink(target, link);

    // ELOOP is what open reports when it is told not to follow a link and the last path component
    // is one.
    EXPECT_EQ(writeErrorOf([&] { SafeFileWrite::inPlaceNoFollow(bytes("x"), link, 0644); }), ELOOP);

    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readFile(target), "target content");
}

TEST_F(SafeFileWriteTest, InPlaceRefusesAFolder) {
    fs::create_directory(m_folder / "folder");
    EXPECT_EQ(writeErrorOf([&] { SafeFileWrite::inPlaceNoFollow(bytes("x"), m_folder / "folder", 0644); }), EISDIR);
}

TEST_F(SafeFileWriteTest, InPlaceRefusesAPipeWithoutWaitingOrWriting) {
    const fs::path pipe = m_folder / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Without a reader the non-blocking open itself fails.
    EXPECT_EQ(writeErrorOf([&] { SafeFileWrite::inPlaceNoFollow(bytes("x"), pipe, 0644); }), ENXIO);

    // With a reader it opens, and is refused as no regular file before a byte is written.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    // Written out instead of using writeErrorOf because the message is checked as well as the
    // number.
    try {
        SafeFileWrite::inPlaceNoFollow(bytes("x"), pipe, 0644);
        ADD_FAILURE() << "wrote into a pipe";
    } catch (const POSIXError& error) {
        EXPECT_EQ(error.code().value(), POSIXError::inappropriateFileType);
        EXPECT_STREQ(error.what(), "Inappropriate file type or format");
    }
    char byte = 0;
    // End of file, a result of 0, means that the pipe is empty and its writing end is closed. A
    // written byte would give 1, and a writer still open would give -1 on this non-blocking
    // descriptor.
    EXPECT_EQ(::read(reader, &byte, 1), 0) << "nothing was written";
    ::close(reader);
}

// /dev/null opens for writing without an error, so the refusal has to come from a check of the
// file type.
TEST_F(SafeFileWriteTest, InPlaceRefusesADevice) {
    EXPECT_EQ(writeErrorOf([] { SafeFileWrite::inPlaceNoFollow(bytes("x"), "/dev/null", 0644); }),
              POSIXError::inappropriateFileType);
}

TEST_F(SafeFileWriteTest, InPlaceCreatesAMissingFileWithTheModeNarrowedByTheUmask) {
    // 0666 without the bits of 027 leaves 0640. Unlike the atomic write, the in-place write lets
    // the umask apply.
    const test::UmaskScope umask(027);
    const fs::path destination = m_folder / ".beamwisp-keepalive";
    SafeFileWrite::inPlaceNoFollow(bytes("touch\n"), destination, 0666);
    EXPECT_EQ(readFile(destination), "touch\n");
    EXPECT_EQ(permissionsOf(destination), 0640u);
}

TEST_F(SafeFileWriteTest, InPlaceRewritesAnExistingFileKeepingItsModeAndNoOldTail) {
    const fs::path destination = m_folder / "touch";
    // The old text is 25 bytes long, so without truncation the 5 new bytes would leave "shorth
    // longer old content". The 0644 passed below must not change the 0600 set here.
    writeWithMode(destination, "a much longer old content", 0600);
    const ino_t inode = inodeOf(destination);
    SafeFileWrite::inPlaceNoFollow(bytes("short"), destination, 0644);
    EXPECT_EQ(readFile(destination), "short");
    EXPECT_EQ(permissionsOf(destination), 0600u);
    EXPECT_EQ(inodeOf(destination), inode) << "rewritten in place, not replaced";
}

}  // namespace
