/*
 * Checks how the login switch turns registration results into a status, an on/off state and at
 * most one message. One group of tests lets the autostart service write real desktop entries below
 * a temporary config folder, and two more check its quoting and its choice of config home
 * directly. The last group puts a scripted service under LoginItem to produce answers such as a
 * pending approval or a refused removal. LoginItem owns its service and keeps the state it last
 * read, so a change made behind its back shows after refresh.
 */
#include "Beamwisp/Services/LoginItem/LoginItem.hpp"
#include "Beamwisp/Services/LoginItem/LoginItemService.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace beamwisp {
namespace {

// A file that is missing or cannot be opened gives an empty string, so the searches in the text
// then fail instead of the read throwing.
std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class AutostartLoginItemTest : public ::testing::Test {
protected:
    // The temporary folder takes the place of the config home, so the user's own autostart entries
    // are not touched. The last member records a folder instead of opening it.
    AutostartLoginItem::Environment environment(std::optional<std::filesystem::path> program) {
        return {config.path(), "org.beamwisp.Beamwisp", std::move(program),
                [this](const std::filesystem::path& folder) { opened.push_back(folder); }};
    }

    test::TemporaryFolder config;
    std::vector<std::filesystem::path> opened;
};

TEST_F(AutostartLoginItemTest, CreatesRemovesAndRereadsItsEntry) {
    // The space in the path is deliberate: unquoted, the Exec line would be split into a program
    // and an argument.
    LoginItem item(std::make_unique<AutostartLoginItem>(environment("/opt/Beam wisp/Beamwisp")));
    const auto entry = config.path() / "autostart" / "org.beamwisp.Beamwisp.desktop";
    EXPECT_EQ(item.status(), LoginItemStatus::notRegistered);
    EXPECT_FALSE(item.isEnabled());

    item.setEnabled(true);
    EXPECT_EQ(item.status(), LoginItemStatus::enabled);
    EXPECT_FALSE(item.errorMessage());
    const std::string text = contents(entry);
    EXPECT_NE(text.find("[Desktop Entry]\n"), std::string::npos);
    EXPECT_NE(text.find("Exec=\"/opt/Beam wisp/Beamwisp\"\n"), std::string::npos);

    // Switched off elsewhere (the desktop's startup settings hide the entry): read on refresh.
    QSignalSpy changes(&item, &LoginItem::changed);
    // The temporary stream truncates the entry and closes at the end of this statement, so the
    // whole text is on disk before the refresh reads it.
    std::ofstream(entry) << "[Desktop Entry]\nType=Application\nExec=/opt/x\nHidden=true\n";
    item.refresh();
    EXPECT_FALSE(item.isEnabled());
    EXPECT_EQ(changes.size(), 1);
    // The state is the same as at the last read, so no second signal is sent and the count stays
    // at 1.
    item.refresh();
    EXPECT_EQ(changes.size(), 1);

    // The hidden entry still exists at this point, so switching on has to replace it and not
    // merely find a file there.
    item.setEnabled(true);
    EXPECT_TRUE(item.isEnabled());
    item.setEnabled(false);
    EXPECT_FALSE(std::filesystem::exists(entry));
    EXPECT_EQ(item.status(), LoginItemStatus::notRegistered);
    // Removing what is not there is no failure.
    item.setEnabled(false);
    EXPECT_FALSE(item.errorMessage());
}

TEST_F(AutostartLoginItemTest, WithoutItsOwnPathTheProgramIsNotFound) {
    LoginItem item(std::make_unique<AutostartLoginItem>(environment(std::nullopt)));
    // Without a program path the status is notFound from the start, before anyone tries to switch
    // the item on.
    EXPECT_EQ(item.status(), LoginItemStatus::notFound);
    item.setEnabled(true);
    EXPECT_EQ(item.errorMessage(), std::string(LoginItem::addFailedMessage));
}

TEST_F(AutostartLoginItemTest, AFolderThatCannotBeWrittenGivesTheAddMessage) {
    // Root ignores the permission bits set below, so the write would succeed and the test would
    // prove nothing.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    std::filesystem::create_directories(config.path() / "autostart");
    // Mode 0500 lets the owner list and enter the folder but not create an entry in it.
    chmod((config.path() / "autostart").c_str(), 0500);
    LoginItem item(std::make_unique<AutostartLoginItem>(environment("/usr/bin/Beamwisp")));
    item.setEnabled(true);
    EXPECT_EQ(item.errorMessage(), std::string(LoginItem::addFailedMessage));
    EXPECT_FALSE(item.isEnabled());
    chmod((config.path() / "autostart").c_str(), 0700);
}

TEST(AutostartExecTest, QuotesWhatTheDesktopEntryReadsSpecially) {
    EXPECT_EQ(AutostartLoginItem::quotedExec("/usr/bin/Beamwisp"), "\"/usr/bin/Beamwisp\"");
    // Quotes, the dollar sign, backticks and backslashes each gain a backslash inside the outer
    // quotes. The percent sign is doubled instead, because a single one starts a field code in an
    // Exec line: %f would stand for a file.
    EXPECT_EQ(AutostartLoginItem::quotedExec("/a \"b\"/$c`d`\\e%f"), "\"/a \\\"b\\\"/\\$c\\`d\\`\\\\e%%f\"");
}

TEST(AutostartEnvironmentTest, TheConfigHomeIsXDGsWhenAbsolute) {
    EXPECT_EQ(AutostartLoginItem::environmentOfThisProcess("/x/config", "/home/u", {}).configHome, "/x/config");
    // A relative config home is treated like an unset one, and both fall back to .config below the
    // home folder.
    EXPECT_EQ(AutostartLoginItem::environmentOfThisProcess("relative", "/home/u", {}).configHome, "/home/u/.config");
    EXPECT_EQ(AutostartLoginItem::environmentOfThisProcess(nullptr, "/home/u", {}).configHome, "/home/u/.config");
}

// A registration that the desktop answers as the test says.
class ScriptedLoginItems final : public LoginItemService {
public:
    LoginItemStatus status() const override { return current; }
    // On success the status becomes whatever afterRegister holds, which lets a registration
    // succeed and still read as pending or not found. A failure leaves the status as it was.
    tl::expected<void, std::error_code> registerItem() override {
        if (failRegister) return tl::make_unexpected(std::make_error_code(std::errc::permission_denied));
        current = afterRegister;
        return {};
    }
    tl::expected<void, std::error_code> unregisterItem() override {
        if (failUnregister) return tl::make_unexpected(std::make_error_code(std::errc::permission_denied));
        current = LoginItemStatus::notRegistered;
        return {};
    }
    void openSettings() override { ++settingsOpened; }

    LoginItemStatus current = LoginItemStatus::notRegistered;
    LoginItemStatus afterRegister = LoginItemStatus::enabled;
    bool failRegister = false;
    bool failUnregister = false;
    int settingsOpened = 0;
};

TEST(LoginItemTest, ApprovalKeepsTheSwitchOnAndOpensTheSettings) {
    auto service = std::make_unique<ScriptedLoginItems>();
    // The item takes over the service below. This plain pointer keeps the script reachable and is
    // valid for as long as the item lives.
    auto* desktop = service.get();
    desktop->afterRegister = LoginItemStatus::requiresApproval;
    LoginItem item(std::move(service));
    item.setEnabled(true);
    // A pending approval counts as on, so the switch does not spring back while the user is sent
    // to the settings.
    EXPECT_TRUE(item.isEnabled());
    EXPECT_TRUE(item.requiresApproval());
    EXPECT_EQ(desktop->settingsOpened, 1);
    EXPECT_FALSE(item.errorMessage());
}

TEST(LoginItemTest, FailuresLeaveTheirMessageNeverTwo) {
    auto service = std::make_unique<ScriptedLoginItems>();
    auto* desktop = service.get();
    LoginItem item(std::move(service));

    // A failed registration that also reads as not found: only the failure's message.
    desktop->failRegister = true;
    // Set directly on the service, so the item learns of it through the refresh that follows.
    desktop->current = LoginItemStatus::notFound;
    item.refresh();
    item.setEnabled(true);
    EXPECT_EQ(item.errorText().toStdString(), LoginItem::addFailedMessage);

    // Registered, yet not found: the install message.
    desktop->failRegister = false;
    desktop->afterRegister = LoginItemStatus::notFound;
    item.setEnabled(true);
    EXPECT_EQ(item.errorText().toStdString(), LoginItem::notFoundMessage);

    desktop->current = LoginItemStatus::enabled;
    item.refresh();
    desktop->failUnregister = true;
    item.setEnabled(false);
    EXPECT_EQ(item.errorText().toStdString(), LoginItem::removeFailedMessage);
    // The refused removal left the service's status at enabled, and the switch shows that real
    // state, not the requested one.
    EXPECT_TRUE(item.isEnabled());
    // The next change clears it.
    desktop->failUnregister = false;
    item.setEnabled(false);
    EXPECT_FALSE(item.errorMessage());
}

}  // namespace
}  // namespace beamwisp
