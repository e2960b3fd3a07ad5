/*
 * Runs the keep-alive write against a real temporary folder that stands for a volume, and checks
 * the file's text, mode and inode afterwards. Two payload tests need no disk and fix the text and
 * the path. The refusal test puts other kinds of file under the same name and expects write() to
 * throw a POSIXError with a specific code and to leave what it found as it was.
 */
#include "BeamwispKit/Drives/DriveTouchFile.hpp"

#include "Foundation/POSIXError.hpp"
#include "Foundation/UniqueFd.hpp"
#include "support/Bytes.hpp"
#include "support/ExpectThrows.hpp"
#include "support/Files.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

using namespace beamwisp;
using beamwisp::test::readFile;
using beamwisp::test::textOf;
namespace fs = std::filesystem;

namespace {

// Uses lstat so that a symbolic link is reported as itself and not as its target. If the call
// fails, the test is marked failed but goes on with a zeroed status.
struct stat touchedStatusOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
}

// 90.7 s after 1970, written as a date.
constexpr Date kTouch = Date::fromUnix(90.7);

class DriveTouchFileTest : public ::testing::Test {
protected:
    // The mode given when a file is created is reduced by the process umask, so the 0644 check
    // needs a known one. The umask belongs to the whole process, which is why TearDown puts the
    // old value back.
    void SetUp() override { m_previousMask = ::umask(022); }
    void TearDown() override { ::umask(m_previousMask); }

    fs::path touchFile() const { return m_volume.path() / ".beamwisp-keepalive"; }

    test::TemporaryFolder m_volume;
    mode_t m_previousMask = 0;
};

}  // namespace

TEST(DriveTouchFilePayloadTest, WholeSecondsSince1970TruncatedTowardZero) {
    struct Case {
        const char* name;
        double unixSeconds;
        const char* payload;
    };
    // Truncation and rounding down differ only before 1970: -1.5 gives -1 here, where rounding
    // down would give -2.
    const Case cases[] = {
        {"a fraction is cut off", 90.7, "Beamwisp drive keep-alive 90\n"},
        {"the epoch", 0, "Beamwisp drive keep-alive 0\n"},
        {"before 1970 toward zero", -1.5, "Beamwisp drive keep-alive -1\n"},
        {"a date of today", 1718372460.9, "Beamwisp drive keep-alive 1718372460\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(textOf(DriveTouchFile::payload(Date::fromUnix(c.unixSeconds))), c.payload);
    }
}

TEST(DriveTouchFilePayloadTest, TheFileSitsDirectlyInTheVolumesRoot) {
    // A trailing slash on the volume path makes no difference to the result.
    EXPECT_EQ(DriveTouchFile::url("/media/ada/Backup"), fs::path("/media/ada/Backup/.beamwisp-keepalive"));
    EXPECT_EQ(DriveTouchFile::url("/media/ada/Backup/"), fs::path("/media/ada/Backup/.beamwisp-keepalive"));
}

TEST_F(DriveTouchFileTest, CreatesTheFileReadableByAll) {
    DriveTouchFile::write(m_volume.path(), kTouch);
    EXPECT_EQ(readFile(touchFile()), "Beamwisp drive keep-alive 90\n");
    const struct stat status = touchedStatusOf(touchFile());
    EXPECT_TRUE(S_ISREG(status.st_mode));
    // The mask 07777 keeps the setuid, setgid and sticky bits in the comparison, so those must be
    // clear too.
    EXPECT_EQ(status.st_mode & 07777, 0644u);
}

TEST_F(DriveTouchFileTest, RewritesTheSameFileInPlaceWithNothingLeftOfALongerOne) {
    // The temporary stream closes at the end of this statement, so the old text is on disk before
    // write() runs. It is longer than the payload, so a write without truncation would leave its
    // tail behind.
    std::ofstream(touchFile()) << "an older and much longer content than any payload has";
    const ino_t inode = touchedStatusOf(touchFile()).st_ino;
    DriveTouchFile::write(m_volume.path(), kTouch);
    EXPECT_EQ(readFile(touchFile()), "Beamwisp drive keep-alive 90\n");
    // An unchanged inode shows that the file was rewritten and not replaced by a new one renamed
    // over it.
    EXPECT_EQ(touchedStatusOf(touchFile()).st_ino, inode);
}

TEST_F(DriveTouchFileTest, RefusesAnythingButARegularFileAtItsName) {
    const fs::path target = m_volume.path() / "target";
    std::ofstream(target) << "untouched";
    // Lives outside the lambda because the reading end has to stay open while write() runs; it is
    // empty in the other cases.
    UniqueFd pipeReader;
    struct Case {
        const char* name;
        std::function<void()> occupy;
        int code;
    };
    const Case cases[] = {
        {"a symbolic link to a file", [&] { fs::create_symlink(target, touchFile()); }, ELOOP},
        {"a dangling symbolic link", [&] { fs::create_symlink(m_volume.path() / "missing", touchFile()); }, ELOOP},
        {"a directory", [&] { fs::create_directory(touchFile()); }, EISDIR},
        {"a FIFO without a reader", [&] { ASSERT_EQ(::mkfifo(touchFile().c_str(), 0644), 0); }, ENXIO},
        // With a reader the open succeeds; the file type check refuses before any byte is written.
        {"a FIFO with a reader",
         [&] {
             ASSERT_EQ(::mkfifo(touchFile().c_str(), 0644), 0);
             // O_NONBLOCK lets the reading end open at once; without it the call would wait for a
             // writer.
             pipeReader.reset(::open(touchFile().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
             ASSERT_TRUE(pipeReader);
         },
         POSIXError::inappropriateFileType},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.occupy();
        // Taken after the name is occupied, so the later comparison shows whether write() replaced
        // the entry or changed its mode.
        const struct stat before = touchedStatusOf(touchFile());
        const auto error = test::expectThrows<POSIXError>([&] { DriveTouchFile::write(m_volume.path(), kTouch); });
        if (error) {
            EXPECT_EQ(error->code().value(), c.code) << error->what();
        }

        const struct stat after = touchedStatusOf(touchFile());
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(readFile(target), "untouched");
        // Following the dangling link with a creating open would have made this file.
        EXPECT_FALSE(fs::exists(m_volume.path() / "missing"));
        if (pipeReader) {
            char byte = 0;
            // A result of 0 means end of file: no bytes are waiting and no writer is left. If
            // write() had kept its descriptor open, the result would be -1.
            EXPECT_EQ(::read(pipeReader.get(), &byte, 1), 0) << "the FIFO received a byte";
            pipeReader.reset();
        }
        // Frees the name for the next case. For a symbolic link this removes the link and not its
        // target.
        fs::remove(touchFile());
    }
}

// The volume folder is not created on demand, so a path that is gone fails with ENOENT.
TEST_F(DriveTouchFileTest, AMissingVolumeFailsWithTheSystemsError) {
    const auto error =
        test::expectThrows<POSIXError>([&] { DriveTouchFile::write(m_volume.path() / "unplugged", kTouch); });
    if (error) {
        EXPECT_EQ(error->code().value(), ENOENT);
    }
}
