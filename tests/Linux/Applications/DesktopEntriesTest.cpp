/*
 * Writes small desktop files into two temporary data folders and checks how ids are resolved to
 * files, which entries count as installed and how their text is read. The folders are searched in
 * order, the home folder before the system folder, and the first file with an id decides for that
 * id. Lookup by id, listing and reading are tested separately but agree on what counts as an
 * entry.
 */
#include "Linux/Applications/DesktopEntries.hpp"

#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace beamwisp {
namespace {

namespace fs = std::filesystem;

class DesktopEntriesTest : public ::testing::Test {
protected:
    // Creates the parent folders first, because opening a stream doesn't create them.
    void write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    fs::path home() const { return folder.path() / "home"; }
    fs::path system() const { return folder.path() / "usr"; }

    test::TemporaryFolder folder;
    // Declared after the folder, since its initial value calls home() and system(), which need the
    // folder's path. The order in the list is the order of precedence.
    DesktopEntries entries{{home(), system()}};
};

TEST_F(DesktopEntriesTest, TheDataFoldersFollowTheXDGRules) {
    const fs::path user = "/home/u";
    // The user's folder comes first, then the system list. With both values null, each part takes
    // its default.
    EXPECT_EQ(DesktopEntries::dataFolders(nullptr, nullptr, user),
              (std::vector<fs::path>{"/home/u/.local/share", "/usr/local/share", "/usr/share"}));
    // Relative folders are ignored, as the rules say; with none left the defaults stand.
    EXPECT_EQ(DesktopEntries::dataFolders("relative", "rel:/opt/share::/usr/share", user),
              (std::vector<fs::path>{"/home/u/.local/share", "/opt/share", "/usr/share"}));
    // An absolute first value replaces .local/share under the home folder. The second value has no
    // absolute folder left, so the default pair is used.
    EXPECT_EQ(DesktopEntries::dataFolders("/data", "relative", user),
              (std::vector<fs::path>{"/data", "/usr/local/share", "/usr/share"}));
}

TEST_F(DesktopEntriesTest, FindsTheFirstFolderFirstAndDashesAsSubfolders) {
    write(system() / "applications/org.example.Player.desktop", "[Desktop Entry]\nName=System Player\n");
    write(home() / "applications/org.example.Player.desktop", "[Desktop Entry]\nName=My Player\n");
    write(system() / "applications/kde/konsole.desktop", "[Desktop Entry]\nName=Konsole\n");
    write(system() / "applications/org.example.Mail.desktop", "[Desktop Entry]\nName=Mail\n");

    // Both folders have this id, and the home folder is searched first.
    EXPECT_EQ(entries.find("org.example.Player"), home() / "applications/org.example.Player.desktop");
    // An id may carry the .desktop ending, which isn't added a second time.
    EXPECT_EQ(entries.find("org.example.Mail.desktop"), system() / "applications/org.example.Mail.desktop");
    // The dash stands for a folder boundary here: no kde-konsole.desktop exists, so
    // kde/konsole.desktop is found.
    EXPECT_EQ(entries.find("kde-konsole"), system() / "applications/kde/konsole.desktop");
    // Two of these would reach a real file if used as a path: "../applications/org.example.Mail"
    // and "kde/konsole". They are refused because an id holds no slash. "kde-" leaves no file name
    // after the subfolder.
    for (const char* id : {"", "absent", "../applications/org.example.Mail", ".hidden", "kde/konsole", "kde-"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(entries.find(id), std::nullopt);
    }
}

// Every installed entry once, by id: the first folder's file wins, also one that hides the
// application; subfolders make dashed ids; files of other kinds and odd names are no entries.
TEST_F(DesktopEntriesTest, TheInstalledEntriesAreEachIdsFirstFile) {
    write(system() / "applications/org.example.Player.desktop", "[Desktop Entry]\nName=System Player\n");
    write(home() / "applications/org.example.Player.desktop", "[Desktop Entry]\nName=My Player\n");
    write(system() / "applications/org.example.Gone.desktop", "[Desktop Entry]\nName=Gone\n");
    // Comes first for its id and is hidden, so the system folder's visible file with the same id
    // must not be listed in its place.
    write(home() / "applications/org.example.Gone.desktop", "[Desktop Entry]\nName=Gone\nHidden=true\n");
    // Stays in the list: NoDisplay only marks an entry, while Hidden removes it.
    write(system() / "applications/kde/konsole.desktop", "[Desktop Entry]\nName=Konsole\nNoDisplay=true\n");
    write(system() / "applications/mimeinfo.cache", "[MIME Cache]\n");
    write(system() / "applications/.hidden.desktop", "[Desktop Entry]\nName=Dot\n");
    write(system() / "applications/broken.desktop", "no group\n");

    // Compared as a vector, so the order by id is checked along with the contents.
    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& [id, entry] : entries.installed("")) found.emplace_back(id, entry.name);
    EXPECT_EQ(found, (std::vector<std::pair<std::string, std::string>>{{"kde-konsole", "Konsole"},
                                                                       {"org.example.Player", "My Player"}}));
    // A data folder that doesn't exist gives an empty list, not an error.
    EXPECT_TRUE(DesktopEntries({folder.path() / "nothing"}).installed("").empty());
}

struct NameCase {
    const char* name;
    const char* language;
    const char* expected;
};

TEST_F(DesktopEntriesTest, TheNameIsTheBestLocalisedOne) {
    // The action's group repeats Name and Name[de] after the main group. A reader that ignored
    // group boundaries would give "Neues Fenster" for German.
    write(system() / "applications/files.desktop",
          "# comment\n[Desktop Entry]\nType=Application\nName=Files\nName[de]=Dateien\nName[de_AT]=Dateien (AT)\n"
          "Name[sr@latin]=Datoteke\nIcon=system-file-manager\n\n[Desktop Action new]\nName=New Window\n"
          "Name[de]=Neues Fenster\n");
    // The encoding after the dot plays no part in the match. de_AT finds its exact key, de_DE has
    // none and falls back to de, and sr_RS with the latin modifier drops the country to reach
    // sr@latin.
    const NameCase cases[] = {
        {"the language", "de_DE.UTF-8", "Dateien"},
        {"language and country", "de_AT.UTF-8", "Dateien (AT)"},
        {"a modifier", "sr_RS.UTF-8@latin", "Datoteke"},
        {"no translation", "fr_FR.UTF-8", "Files"},
        {"the C locale", "C", "Files"},
        {"none", "", "Files"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto entry = entries.entry("files", c.language);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->name, c.expected);
        EXPECT_EQ(entry->icon, "system-file-manager");  // the action's group does not count
        EXPECT_EQ(entry->file, system() / "applications/files.desktop");
    }
}

TEST_F(DesktopEntriesTest, HiddenEntriesAndOtherFilesReadAsNone) {
    write(home() / "applications/gone.desktop", "[Desktop Entry]\nName=Gone\nHidden=true\n");
    write(home() / "applications/plain.desktop", "Name=No group\n");
    write(home() / "applications/escaped.desktop", "[Desktop Entry]\nName = Two\\sWords\\\\  \nIcon=/opt/a b.png\n");
    EXPECT_EQ(entries.entry("gone", ""), std::nullopt);
    EXPECT_EQ(entries.entry("plain", ""), std::nullopt);
    // Reading a missing file directly gives the same empty result as a hidden entry or one without
    // a group.
    EXPECT_EQ(DesktopEntries::read(home() / "applications/none.desktop", ""), std::nullopt);
    const auto escaped = entries.entry("escaped", "");
    ASSERT_TRUE(escaped);
    EXPECT_EQ(escaped->name, "Two Words\\");
    EXPECT_EQ(escaped->icon, "/opt/a b.png");
    EXPECT_FALSE(escaped->noDisplay);

    // NoDisplay keeps the entry (its icon and name serve), marked as not shown among applications.
    write(home() / "applications/helper.desktop", "[Desktop Entry]\nName=Helper\nNoDisplay=true\n");
    write(home() / "applications/shown.desktop", "[Desktop Entry]\nName=Shown\nNoDisplay=false\n");
    const auto helper = entries.entry("helper", "");
    ASSERT_TRUE(helper);
    EXPECT_TRUE(helper->noDisplay);
    // An explicit false counts the same as leaving the key out.
    EXPECT_FALSE(entries.entry("shown", "")->noDisplay);

    // A file past the size cap is not read at all.
    write(home() / "applications/huge.desktop",
          "[Desktop Entry]\nName=Huge\n" + std::string(DesktopEntries::maximumFileSize, '#'));
    // The filler is a single comment line after a valid name, so nothing but the size can make
    // this entry unreadable.
    EXPECT_EQ(entries.entry("huge", ""), std::nullopt);
}

}  // namespace
}  // namespace beamwisp
