/*
 * Checks when the cache reads a desktop file again and when it answers from what it kept. Each
 * test asks for the same id over and over while the files below change, and the returned name
 * shows which content was used.
 */
#include "Linux/Applications/DesktopEntryCache.hpp"

#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace beamwisp {
namespace {

namespace fs = std::filesystem;

class DesktopEntryCacheTest : public ::testing::Test {
protected:
    // Writes a plain and a German name, so the result also shows which language was read.
    void write(const fs::path& file, const std::string& name) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "[Desktop Entry]\nName=" << name << "\nName[de]=" << name << " (de)\n";
    }
    std::optional<std::string> name(std::string_view language = "C") {
        const auto entry = cache.entry("org.example.Player", language);
        return entry ? std::optional(entry->name) : std::nullopt;
    }
    fs::path home() const { return folder.path() / "home"; }
    fs::path system() const { return folder.path() / "usr"; }
    fs::path systemFile() const { return system() / "applications/org.example.Player.desktop"; }

    test::TemporaryFolder folder;
    // Declared after the folder because home() and system() need its path.
    DesktopEntryCache cache{DesktopEntries({home(), system()})};
};

// A file rewritten behind the cache's back with its size, time and inode kept is not read again:
// that is what makes asking again cheap.
TEST_F(DesktopEntryCacheTest, AnUnchangedFileIsNotReadAgain) {
    write(systemFile(), "Player");
    EXPECT_EQ(name(), "Player");
    const auto modified = fs::last_write_time(systemFile());
    // "Plural" has as many letters as "Player", so the size stays the same, and the file is
    // overwritten in place. Only the time differs, and the next line puts it back.
    write(systemFile(), "Plural");
    fs::last_write_time(systemFile(), modified);
    EXPECT_EQ(name(), "Player");
}

TEST_F(DesktopEntryCacheTest, AChangedShadowedRemovedOrOtherLanguageEntryIsReadAgain) {
    write(systemFile(), "Player");
    EXPECT_EQ(name(), "Player");

    write(systemFile(), "Media Player");  // a new size and time
    EXPECT_EQ(name(), "Media Player");
    EXPECT_EQ(name("de_DE.UTF-8"), "Media Player (de)");

    // The system file is untouched here, so checking that file alone would miss the change; the
    // search through the folders has to be repeated.
    write(home() / "applications/org.example.Player.desktop", "My Player");  // the first folder wins
    EXPECT_EQ(name(), "My Player");

    fs::remove(home() / "applications/org.example.Player.desktop");
    EXPECT_EQ(name(), "Media Player");
    fs::remove(systemFile());
    // A removed file must not be answered from the kept entry.
    EXPECT_EQ(name(), std::nullopt);
    // Nor may the empty answer be kept once the file is back.
    write(systemFile(), "Player");
    EXPECT_EQ(name(), "Player");
}

}  // namespace
}  // namespace beamwisp
