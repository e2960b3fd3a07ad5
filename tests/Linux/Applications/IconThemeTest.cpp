#include "Linux/Applications/IconTheme.hpp"

#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace beamwisp {
namespace {

namespace fs = std::filesystem;

// A user's theme "Mint" inheriting "Base", and hicolor, in two icon folders, and pixmaps.
class IconThemeTest : public ::testing::Test {
protected:
    IconThemeTest() {
        write(local() / "Mint/index.theme",
              "[Icon Theme]\nName=Mint\nInherits=Base\nDirectories=16x16/apps,48x48/apps\n\n"
              "[16x16/apps]\nSize=16\nType=Fixed\n\n[48x48/apps]\nSize=48\nType=Fixed\n");
        write(system() / "Base/index.theme",
              "[Icon Theme]\nInherits=Mint,hicolor\nDirectories=32x32/apps,32x32@2/apps,scalable/apps\n"
              "[32x32/apps]\nSize=32\n[32x32@2/apps]\nSize=32\nScale=2\n"
              "[scalable/apps]\nSize=48\nType=Scalable\nMinSize=8\nMaxSize=512\n");
        write(system() / "hicolor/index.theme",
              "[Icon Theme]\nDirectories=24x24/apps,256x256/apps\n[24x24/apps]\nSize=24\nType=Threshold\n"
              "[256x256/apps]\nSize=256\n");
    }
    void write(const fs::path& file, const std::string& text = "x") {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    fs::path local() const { return folder.path() / "local-icons"; }
    fs::path system() const { return folder.path() / "icons"; }
    fs::path pixmaps() const { return folder.path() / "pixmaps"; }

    test::TemporaryFolder folder;
    IconTheme theme{"Mint", {local(), system()}, {pixmaps()}};
};

TEST_F(IconThemeTest, TheNearestSizeWinsAndAnSVGAmongEquals) {
    write(local() / "Mint/16x16/apps/player.png");
    write(local() / "Mint/48x48/apps/player.png");
    // 16 is 16 away from 32, 48 as well: the theme's first folder wins the tie.
    EXPECT_EQ(theme.find("player", 32), local() / "Mint/16x16/apps/player.png");
    EXPECT_EQ(theme.find("player", 40), local() / "Mint/48x48/apps/player.png");

    // In the parent, the scalable SVG fits 32 exactly, as the 32 px PNG does: the SVG is preferred.
    write(system() / "Base/32x32/apps/mail.png");
    write(system() / "Base/scalable/apps/mail.svg");
    write(system() / "Base/32x32@2/apps/mail.svg");  // for scale 2: never chosen
    EXPECT_EQ(theme.find("mail", 32), system() / "Base/scalable/apps/mail.svg");
    // A name given with its extension is looked up by its name.
    EXPECT_EQ(theme.find("mail.png", 32), system() / "Base/scalable/apps/mail.svg");
}

TEST_F(IconThemeTest, ParentsThenHicolorThenLooseFiles) {
    write(system() / "hicolor/24x24/apps/editor.png");
    write(system() / "hicolor/256x256/apps/editor.png");
    write(pixmaps() / "old-tool.xpm");
    write(system() / "loose.png");
    write(folder.path() / "elsewhere/icon.png");

    // Threshold 2 around 24 misses 32 by 6, 256 by 224.
    EXPECT_EQ(theme.find("editor", 32), system() / "hicolor/24x24/apps/editor.png");
    EXPECT_EQ(theme.find("old-tool", 32), pixmaps() / "old-tool.xpm");
    EXPECT_EQ(theme.find("loose", 32), system() / "loose.png");
    EXPECT_EQ(theme.find((folder.path() / "elsewhere/icon.png").string(), 32), folder.path() / "elsewhere/icon.png");
    for (const char* name : {"", "absent", "../elsewhere/icon", "apps/editor", "/no/such/file.png"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(theme.find(name, 32), std::nullopt);
    }
    // Mint and Base inherit from each other: the loop ends.
    EXPECT_EQ(IconTheme("Base", {local(), system()}, {}).find("absent", 32), std::nullopt);
}

}  // namespace
}  // namespace beamwisp
