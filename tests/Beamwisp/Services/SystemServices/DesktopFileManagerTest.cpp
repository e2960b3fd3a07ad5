/*
 * Checks that showing a file sends its percent-encoded URI to a file manager on the session bus,
 * and that its folder is opened by a separate program when no file manager is there. A shell
 * script in a temporary folder plays that program and writes its arguments to a record. Each test
 * turns the poll loop until the fake service or the record shows the call.
 */
#include "Beamwisp/Services/SystemServices/DesktopFileManager.hpp"

#include "Linux/Loop/PollLoop.hpp"
#include "support/Linux/FakeFileManager.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Patience.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;

// The file manager over a private session bus; a stand-in for xdg-open records its arguments.
class DesktopFileManagerTest : public ::testing::Test {
protected:
    test::PrivateBus session;
    test::TemporaryFolder folder;
    PollLoop loop;
    // Its initialiser uses both the bus and the loop, so it must stay declared below them.
    Bus client = attached(session.connect());
    std::filesystem::path xdgOpen = folder.path() / "xdg-open";
    std::filesystem::path xdgOpenRecord = folder.path() / "xdg-open-called";

    void SetUp() override {
        // Prints one argument per line, so a path split at a space would show up as two lines.
        std::ofstream(xdgOpen) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << xdgOpenRecord.string() << "'\n";
        ::chmod(xdgOpen.c_str(), 0700);
    }
    Bus attached(Bus bus) {
        bus.attach(loop);
        return bus;
    }
    std::string opened() const {
        std::ifstream file(xdgOpenRecord);
        return {std::istreambuf_iterator<char>(file), {}};
    }
};

TEST_F(DesktopFileManagerTest, AFileIsShownByItsURI) {
    test::FakeFileManager fileManager(session);
    DesktopFileManager files(loop, &client, xdgOpen.string(), test::patience);
    files.showItem("/home/u/.local/share/Beamwisp/Agent Hook Backups/claude/settings #1.json");
    ASSERT_TRUE(loop.runUntil([&] { return !fileManager.shownURIs().empty(); }, test::patience));
    // The spaces become %20 and the # becomes %23, as a bare # would begin a fragment and cut the
    // path short.
    EXPECT_EQ(fileManager.shownURIs(),
              std::vector<std::string>{
                  "file:///home/u/.local/share/Beamwisp/Agent%20Hook%20Backups/claude/settings%20%231.json"});
    // The condition is never true, so the loop turns for the whole 100 ms and a script started by
    // mistake has time to leave its record.
    loop.runUntil([] { return false; }, 100ms);
    EXPECT_FALSE(std::filesystem::exists(xdgOpenRecord));
}

TEST_F(DesktopFileManagerTest, WithoutAFileManagerTheFolderOpens) {
    DesktopFileManager files(loop, &client, xdgOpen.string(), test::patience);
    files.showItem("/home/u/backups/settings.json");
    // The shell creates the record before printf fills it, so the wait is for content and not for
    // the file to exist.
    ASSERT_TRUE(loop.runUntil([&] { return !opened().empty(); }, test::patience));
    EXPECT_EQ(opened(), "/home/u/backups\n");
}

TEST_F(DesktopFileManagerTest, AFolderOpensWithXdgOpen) {
    DesktopFileManager files(loop, nullptr, xdgOpen.string());
    files.openFolder("/home/u/-odd folder");
    ASSERT_TRUE(loop.runUntil([&] { return !opened().empty(); }, test::patience));
    EXPECT_EQ(opened(), "/home/u/-odd folder\n");
}

}  // namespace
}  // namespace beamwisp
