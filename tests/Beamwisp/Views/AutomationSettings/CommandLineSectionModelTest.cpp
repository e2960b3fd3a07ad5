/*
 * Checks the settings section that installs the beamwisp command as a link in ~/.local/bin.
 * Installing makes the link at once and then asks the login shell for its PATH through a function
 * the test supplies. That function keeps the callback, so a test can look at the section both
 * before and after the answer. Uninstalling, and an install that finds another file in the way, do
 * not ask the shell, which the count of checks shows.
 */
#include "Beamwisp/Views/AutomationSettings/CommandLineSectionModel.hpp"

#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace beamwisp {
namespace {

namespace fs = std::filesystem;

// The section over a home and a tool in a temporary folder; the login shell's check answers when
// the test says.
class CommandLineSectionModelTest : public ::testing::Test {
protected:
    // The home starts without a .local folder, so an install has to create the path itself. The
    // tool is a real executable file, because without it the button is off.
    CommandLineSectionModelTest() {
        fs::create_directories(home);
        fs::create_directories(tool.parent_path());
        std::ofstream(tool) << "#!/bin/sh\n";
        ::chmod(tool.c_str(), 0755);
    }

    std::unique_ptr<CommandLineSectionModel> section() {
        // The check keeps the callback instead of calling it, so the section stays in its checking
        // state until a test calls answer(). It captures the fixture, which must outlive the
        // section.
        return std::make_unique<CommandLineSectionModel>(CommandLineTool(home, tool),
                                                         [this](std::function<void(std::optional<std::string>)> done) {
                                                             ++checks;
                                                             answer = std::move(done);
                                                         });
    }

    // Declared first, since the two paths below are built from it.
    test::TemporaryFolder folder;
    const fs::path home = folder.path() / "home";
    const fs::path tool = folder.path() / "opt" / "beamwisp";
    // Holds the callback of the latest check; a new check replaces it.
    std::function<void(std::optional<std::string>)> answer;
    int checks = 0;
};

// After an install, the login shell's PATH decides the note.
struct NoteCase {
    const char* name;
    // Takes the home because an entry that matches must spell out its full path. nullopt means
    // that the shell gave no PATH.
    std::function<std::optional<std::string>(const fs::path& home)> path;
    QString note;
};

TEST_F(CommandLineSectionModelTest, InstallingChecksTheLoginShellAndNotesWhatItFound) {
    // The entry in the first case ends in a slash and still counts as the folder.
    const NoteCase cases[] = {
        {"the folder on the PATH", [](const fs::path& home) { return "/usr/bin:" + (home / ".local/bin/").string(); },
         ""},
        {"the PATH without it", [](const fs::path&) { return std::string("/usr/bin:/bin"); },
         "Installed. Your shell's PATH doesn't include ~/.local/bin yet; add it to use beamwisp."},
        // A shell does not expand "~" in PATH, so the literal entry does not find the tool.
        {"a literal ~ entry", [](const fs::path&) { return std::string("~/.local/bin:/usr/bin"); },
         "Installed. Your shell's PATH doesn't include ~/.local/bin yet; add it to use beamwisp."},
        {"no marker from the shell", [](const fs::path&) { return std::nullopt; },
         "Installed in ~/.local/bin. If beamwisp isn't found, add that folder to your PATH."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the link of the case before; otherwise the new section would start as installed
        // and the button would uninstall.
        fs::remove_all(home / ".local");
        auto model = section();
        EXPECT_EQ(model->caption(), "Then try beamwisp for 2h, or beamwisp run -- make.");
        EXPECT_EQ(model->buttonTitle(), "Install");
        model->installOrUninstall();
        EXPECT_TRUE(model->installed());
        EXPECT_EQ(model->caption(), "Installed in ~/.local/bin.");
        EXPECT_EQ(model->buttonTitle(), "Uninstall");
        // While the shell is asked: the spinner, no note, the button off.
        EXPECT_TRUE(model->checking());
        EXPECT_FALSE(model->buttonEnabled());
        EXPECT_EQ(model->note(), "");
        model->installOrUninstall();  // ignored while checking
        // Calling an empty std::function would throw, so the test stops here if no check was
        // started.
        ASSERT_TRUE(answer);
        answer(c.path(home));
        EXPECT_FALSE(model->checking());
        EXPECT_TRUE(model->buttonEnabled());
        EXPECT_EQ(model->note(), c.note);
    }
    // Four cases, four checks: the second click in each did not start another.
    EXPECT_EQ(checks, 4);
}

TEST_F(CommandLineSectionModelTest, UninstallRemovesTheLinkAndClearsTheNote) {
    auto model = section();
    model->installOrUninstall();
    // A PATH without the folder, so that there is a note to clear.
    answer("/usr/bin");
    ASSERT_NE(model->note(), "");
    model->installOrUninstall();
    EXPECT_FALSE(model->installed());
    EXPECT_EQ(model->note(), "");
    EXPECT_EQ(model->buttonTitle(), "Install");
    // symlink_status looks at the link itself. Following it would also report nothing for a link
    // left behind whose target is gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(home / ".local/bin/beamwisp")));
    EXPECT_EQ(checks, 1);
}

TEST_F(CommandLineSectionModelTest, AFileInTheWayIsNotedAndNoShellIsAsked) {
    fs::create_directories(home / ".local/bin");
    // A regular file and not a link to the tool, so the section must not count it as its own
    // install.
    std::ofstream(home / ".local/bin/beamwisp") << "mine";
    auto model = section();
    model->installOrUninstall();
    EXPECT_FALSE(model->installed());
    EXPECT_FALSE(model->checking());
    EXPECT_EQ(model->note(), "~/.local/bin/beamwisp already exists and isn't Beamwisp's. Remove it first.");
    EXPECT_EQ(checks, 0);
}

TEST_F(CommandLineSectionModelTest, ALinkMadeEarlierShowsAsInstalledWhenTheSectionIsMade) {
    fs::create_directories(home / ".local/bin");
    fs::create_symlink(tool, home / ".local/bin/beamwisp");
    // A new section finds the link on the disk; no install has to have gone through it.
    EXPECT_TRUE(section()->installed());
}

TEST_F(CommandLineSectionModelTest, WithoutTheToolTheButtonIsOff) {
    fs::remove(tool);
    auto model = section();
    EXPECT_EQ(model->caption(), "The tool is missing from this copy of Beamwisp.");
    EXPECT_FALSE(model->buttonEnabled());
    // Called although the button is off: the method itself must refuse, or it would leave a link
    // to a tool that is not there.
    model->installOrUninstall();
    EXPECT_FALSE(fs::exists(fs::symlink_status(home / ".local/bin/beamwisp")));
}

}  // namespace
}  // namespace beamwisp
