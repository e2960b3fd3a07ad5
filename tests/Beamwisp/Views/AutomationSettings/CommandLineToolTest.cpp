#include "Beamwisp/Views/AutomationSettings/CommandLineTool.hpp"

#include "support/Patience.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <functional>

namespace beamwisp {
namespace {

namespace fs = std::filesystem;

// A home folder and a copy of the program in a temporary folder.
class CommandLineToolTest : public ::testing::Test {
protected:
    CommandLineToolTest() {
        fs::create_directories(home);
        fs::create_directories(tool.parent_path());
        std::ofstream(tool) << "#!/bin/sh\n";
        ::chmod(tool.c_str(), 0755);
    }

    std::optional<std::string> linkText() const {
        std::error_code error;
        const auto text = fs::read_symlink(link.link(), error);
        if (error) return std::nullopt;
        return text.string();
    }

    test::TemporaryFolder folder;
    const fs::path home = folder.path() / "home";
    const fs::path tool = folder.path() / "usr" / "bin" / "beamwisp";
    CommandLineTool link{home, tool};
};

TEST_F(CommandLineToolTest, TheLinkLivesInTheHomesLocalBin) {
    EXPECT_EQ(link.link(), home / ".local/bin/beamwisp");
    EXPECT_EQ(link.linkFolder(), home / ".local/bin");
}

TEST_F(CommandLineToolTest, TheToolIsThereOnlyAsAnExecutableFile) {
    EXPECT_TRUE(link.isCommandLineToolBundled());
    ::chmod(tool.c_str(), 0644);
    EXPECT_FALSE(link.isCommandLineToolBundled());
    EXPECT_FALSE(CommandLineTool(home, folder.path() / "missing").isCommandLineToolBundled());
    EXPECT_FALSE(CommandLineTool(home, folder.path()).isCommandLineToolBundled());
}

// What is at the link's place before an install, and what the install leaves there.
struct InstallCase {
    const char* name;
    std::function<void(const fs::path& home, const fs::path& link)> before;
    std::optional<std::string> message;
    bool installedAfter;
};

TEST_F(CommandLineToolTest, InstallReplacesAnyLinkButNeverAFileOrFolder) {
    const auto linked = [](std::string target) {
        return [target](const fs::path&, const fs::path& link) {
            fs::create_directories(link.parent_path());
            fs::create_symlink(target, link);
        };
    };
    const std::string refused(CommandLineTool::existsMessage);
    const InstallCase cases[] = {
        {"no ~/.local at all", [](const fs::path&, const fs::path&) {}, std::nullopt, true},
        {"an empty ~/.local/bin",
         [](const fs::path&, const fs::path& link) { fs::create_directories(link.parent_path()); }, std::nullopt, true},
        {"a broken link", linked("/nowhere/beamwisp"), std::nullopt, true},
        {"a link to another copy", linked("/opt/Beamwisp/beamwisp"), std::nullopt, true},
        {"our own link already", linked((fs::path(folder.path()) / "usr/bin/beamwisp").string()), std::nullopt, true},
        {"a regular file",
         [](const fs::path&, const fs::path& link) {
             fs::create_directories(link.parent_path());
             std::ofstream(link) << "mine";
         },
         refused, false},
        {"a folder", [](const fs::path&, const fs::path& link) { fs::create_directories(link); }, refused, false},
        {"~/.local is a file",
         [](const fs::path& home, const fs::path&) { std::ofstream(home / ".local") << "not a folder"; },
         "Couldn't install the tool: Not a directory", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(home);
        fs::create_directories(home);
        c.before(home, link.link());
        EXPECT_EQ(link.installCommandLineTool(), c.message);
        EXPECT_EQ(link.isCommandLineToolInstalled(), c.installedAfter);
        if (c.installedAfter) {
            EXPECT_EQ(linkText(), tool.string());
        }
        // Nothing else is left beside the link.
        std::error_code error;
        if (fs::is_directory(link.linkFolder(), error)) {
            EXPECT_EQ(std::distance(fs::directory_iterator(link.linkFolder()), fs::directory_iterator()), 1);
        }
    }
    // The refused file kept what it held.
    fs::remove_all(home);
    fs::create_directories(link.linkFolder());
    std::ofstream(link.link()) << "mine";
    link.installCommandLineTool();
    std::ifstream kept(link.link());
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "mine");
}

TEST_F(CommandLineToolTest, InstalledMeansOurLinkTextExactly) {
    fs::create_directories(link.linkFolder());
    EXPECT_FALSE(link.isCommandLineToolInstalled());
    // The same file by another spelling is not ours: the text is compared, not what it leads to.
    fs::create_symlink(folder.path() / "usr/bin/../bin/beamwisp", link.link());
    EXPECT_FALSE(link.isCommandLineToolInstalled());
    fs::remove(link.link());
    fs::create_symlink(tool, link.link());
    EXPECT_TRUE(link.isCommandLineToolInstalled());
}

TEST_F(CommandLineToolTest, UninstallRemovesOnlyOurOwnLink) {
    ASSERT_EQ(link.installCommandLineTool(), std::nullopt);
    EXPECT_EQ(link.uninstallCommandLineTool(), std::nullopt);
    EXPECT_FALSE(fs::exists(fs::symlink_status(link.link())));
    EXPECT_TRUE(fs::exists(tool));

    // Another copy's link and a file of the user's stay as they are.
    fs::create_symlink("/opt/Beamwisp/beamwisp", link.link());
    EXPECT_EQ(link.uninstallCommandLineTool(), std::nullopt);
    EXPECT_EQ(linkText(), "/opt/Beamwisp/beamwisp");
    fs::remove(link.link());
    std::ofstream(link.link()) << "mine";
    EXPECT_EQ(link.uninstallCommandLineTool(), std::nullopt);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(link.link())));
}

// The probe of the login shell, with stand-ins for zsh: scripts named "zsh", so SHELL picks them.
class LoginShellPathTest : public ::testing::Test {
protected:
    std::string shell(const std::string& name, const std::string& body, bool executable = true) {
        const fs::path file = folder.path() / name / "zsh";
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "#!/bin/sh\n" << body;
        ::chmod(file.c_str(), executable ? 0755 : 0644);
        return file.string();
    }

    test::TemporaryFolder folder;
};

struct ShellCase {
    const char* name;
    const char* body;
    bool executable;
    std::optional<std::string> path;
    bool endsByItself;
};

// The shells that end by themselves have a deadline no run of the tests reaches, so a probe that
// waited for it would hang; those that never end (they sleep for longer than any run) are cut off
// by a short one, what they printed before it kept.
TEST_F(LoginShellPathTest, ReadsThePathAfterTheMarkerAndGivesUpAtTheDeadline) {
    const ShellCase cases[] = {
        {"prints the marker", "echo 'Welcome!'\nprintf '__BEAMWISP_PATH__=/usr/bin:/home/u/.local/bin\\n'\n", true,
         "/usr/bin:/home/u/.local/bin", true},
        {"hangs", "exec sleep 1000000\n", true, std::nullopt, false},
        {"leaves a job holding the output", "sleep 1000000 &\nprintf '__BEAMWISP_PATH__=/bin\\n'\n", true, "/bin",
         false},
        {"not executable", "printf '__BEAMWISP_PATH__=/bin\\n'\n", false, std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string zsh = shell(c.name, c.body, c.executable);
        const std::chrono::milliseconds deadline = c.endsByItself ? std::chrono::hours(24) : std::chrono::seconds(3);
        EXPECT_EQ(loginShellPath(zsh, {"PATH=/usr/bin:/bin"}, deadline), c.path);
    }
}

// The shell gets the probe's arguments and the environment as given.
TEST_F(LoginShellPathTest, RunsTheShellAsALoginShellWithTheGivenEnvironment) {
    const std::string zsh = shell("echoes", "printf '__BEAMWISP_PATH__=%s|%s|%s\\n' \"$1\" \"$FOO\" \"$PATH\"\n");
    EXPECT_EQ(loginShellPath(zsh, {"FOO=bar", "PATH=/x"}, test::patience), "-lic|bar|/x");
}

}  // namespace
}  // namespace beamwisp
