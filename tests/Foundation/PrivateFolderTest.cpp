/*
 * Checks that ensuring a private folder leaves it with mode 0700, whether it was missing or
 * already open to others, and that a file in the way raises an error. Each test works in a
 * temporary folder of its own and reads the modes back from disk.
 */
#include "Foundation/PrivateFolder.hpp"
#include "Foundation/POSIXError.hpp"
#include "support/ExpectThrows.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace beamwisp {
namespace {

namespace fs = std::filesystem;

// Drops the file type bits and keeps the permission, set-id and sticky bits. A failed stat gives
// 0, which matches none of the expected modes.
unsigned modeOf(const fs::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777u : 0u;
}

TEST(PrivateFolderTest, MissingFoldersAreMadePrivateWhateverTheUmask) {
    test::TemporaryFolder root;
    // With a umask of 0 nothing is masked out, so 0700 can only come from the code under test. The
    // umask belongs to the process and is put back before the checks.
    const mode_t previous = ::umask(0);
    const fs::path nested = root.path() / "a/b/c";
    PrivateFolder::ensure(nested);
    ::umask(previous);
    EXPECT_EQ(modeOf(root.path() / "a"), 0700u);
    EXPECT_EQ(modeOf(nested), 0700u);
}

TEST(PrivateFolderTest, AnOpenFolderIsClosedAndItsParentsLeftAlone) {
    test::TemporaryFolder root;
    fs::create_directories(root.path() / "shared/open");
    fs::permissions(root.path() / "shared", fs::perms::all);
    // Set explicitly, because the umask may already have narrowed the mode at creation.
    fs::permissions(root.path() / "shared/open", fs::perms::all);
    PrivateFolder::ensure(root.path() / "shared/open");
    EXPECT_EQ(modeOf(root.path() / "shared/open"), 0700u);
    EXPECT_EQ(modeOf(root.path() / "shared"), 0777u);
}

TEST(PrivateFolderTest, AFileInTheWayIsAnError) {
    test::TemporaryFolder root;
    std::ofstream(root.path() / "file") << "x";
    // The second path needs the file to be a parent folder, so it fails one level higher.
    for (const fs::path& folder : {root.path() / "file", root.path() / "file/inside"}) {
        SCOPED_TRACE(folder.string());
        const auto error = test::expectThrows<POSIXError>([&] { PrivateFolder::ensure(folder); });
        if (error) {
            EXPECT_NE(error->code().value(), 0);
        }
    }
}

}  // namespace
}  // namespace beamwisp
