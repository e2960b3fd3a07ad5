#include "Linux/StatusArea/StatusNotifierItem.hpp"
#include "Linux/StatusArea/DBusMenu.hpp"
#include "support/Linux/FakeStatusWatcher.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Linux/ServiceThread.hpp"
#include "support/Linux/StatusItemReader.hpp"
#include "support/Patience.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace beamwisp {
namespace {

using test::StatusItemReader;
using Registration = StatusNotifierItem::Registration;

// The item and its menu live on a thread of their own, as the program's loop, so the test can
// ask them with blocking calls the way a status area does.
class StatusNotifierItemTest : public ::testing::Test {
protected:
    test::PrivateBus session;
    Bus client = session.connect();
    std::atomic<int> activations{0};
    std::atomic<int> chosen{0};
    std::atomic<bool> displayOn{false};
    std::mutex mutex;
    std::vector<Registration> registrations;  // guarded by mutex
    std::unique_ptr<StatusNotifierItem> item;
    std::unique_ptr<DBusMenu> menu;
    std::unique_ptr<test::ServiceThread> thread;

    std::vector<MenuItem> menuItems() {
        MenuItem start;
        start.label = "15 Minutes";
        start.shortcut = {{"1"}};
        start.activate = [this] { ++chosen; };
        MenuItem display;
        display.label = "Keep Display On";
        display.toggle = MenuItem::Toggle::checkmark;
        display.checked = displayOn;
        MenuItem later;
        later.label = "Until 6:00 PM";
        MenuItem more;
        more.label = "More Durations";
        more.children = {later};
        MenuItem off;
        off.label = "Not_available";
        off.enabled = false;
        off.activate = [this] { ++chosen; };
        return {start, more, MenuItem::separator(), display, off};
    }

    void serve() {
        thread = std::make_unique<test::ServiceThread>(session.address(), [this](Bus& bus, PollLoop& loop) {
            menu = std::make_unique<DBusMenu>(bus, loop, "/MenuBar", [this] { return menuItems(); });
            item = std::make_unique<StatusNotifierItem>(
                bus, loop, "beamwisp", "Beamwisp", "/MenuBar",
                StatusNotifierItem::Handlers{[this](int, int) { ++activations; }, {}});
            ASSERT_TRUE(menu->publish());
            ASSERT_TRUE(item->publish([this](Registration r) {
                const std::lock_guard lock(mutex);
                registrations.push_back(r);
            }));
        });
        thread->setTeardown([this] {
            item.reset();
            menu.reset();
        });
    }
    std::string serviceName() {
        std::string name;
        thread->run([&](Bus&) { name = item->busName(); });
        return name;
    }
    bool waitForRegistration(Registration wanted) {
        return test::turnUntil(
            [&] {
                const std::lock_guard lock(mutex);
                return !registrations.empty() && registrations.back() == wanted;
            },
            [this] {
                thread->run([](Bus&) {});
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            });
    }
    StatusItemReader reader() { return StatusItemReader(client, serviceName()); }
};

TEST_F(StatusNotifierItemTest, RegistersAndServesWhatItShows) {
    test::FakeStatusWatcher watcher(session);
    serve();
    const std::string name = serviceName();
    EXPECT_EQ(name.rfind("org.kde.StatusNotifierItem-", 0), 0u);
    ASSERT_TRUE(watcher.waitUntil([&](const auto& items) { return !items.empty(); }));
    EXPECT_EQ(watcher.registered().front().service, name);
    EXPECT_TRUE(waitForRegistration(Registration::registered));

    const StatusNotifierItem::Pixmap pixmap{2, 1, {255, 1, 2, 3, 0, 0, 0, 0}};
    thread->run([&](Bus&) {
        item->setIcon({pixmap});
        item->setToolTip({"Beamwisp, sleep allowed", "12m"});
        item->setLabel("12m", "00h 00m");
        item->setItemIsMenu(true);
    });
    auto read = reader();
    const auto icon = read.icon();
    ASSERT_EQ(icon.size(), 1u);
    EXPECT_EQ(icon[0].width, 2);
    EXPECT_EQ(icon[0].height, 1);
    EXPECT_EQ(icon[0].argb, pixmap.argb);
    EXPECT_EQ(read.toolTipTitle(), "Beamwisp, sleep allowed");
    EXPECT_EQ(read.toolTipDescription(), "12m");
    EXPECT_EQ(read.label(), "12m");
    EXPECT_TRUE(read.itemIsMenu());
    EXPECT_EQ(read.menuPath(), "/MenuBar");

    read.activate();
    EXPECT_EQ(activations, 1);
}

// Without a status area the item says so and keeps serving; a watcher that comes later gets it.
TEST_F(StatusNotifierItemTest, RegistersWhenAWatcherAppearsLater) {
    serve();
    EXPECT_TRUE(waitForRegistration(Registration::noWatcher));
    test::FakeStatusWatcher watcher(session);
    ASSERT_TRUE(watcher.waitUntil([&](const auto& items) { return !items.empty(); }));
    EXPECT_TRUE(waitForRegistration(Registration::registered));
}

// A watcher that owns its name before it serves its object answers the first registration with
// "unknown object"; the item tries again and gets in.
TEST_F(StatusNotifierItemTest, RegistersWithAWatcherThatServesItsObjectLate) {
    serve();
    EXPECT_TRUE(waitForRegistration(Registration::noWatcher));
    test::FakeStatusWatcher watcher(session, std::chrono::milliseconds(300));
    ASSERT_TRUE(watcher.waitUntil([&](const auto& items) { return !items.empty(); }));
    EXPECT_EQ(watcher.registered().front().service, serviceName());
    EXPECT_TRUE(waitForRegistration(Registration::registered));
}

// A watcher with no host takes the item but nothing shows it (a standalone watcher, a panel still
// starting): the item says so, and is shown once a host registers.
TEST_F(StatusNotifierItemTest, ATakenItemIsShownOnlyOnceAHostRegisters) {
    test::FakeStatusWatcher watcher(session, std::chrono::milliseconds(0), false);
    serve();
    ASSERT_TRUE(watcher.waitUntil([&](const auto& items) { return !items.empty(); }));
    EXPECT_TRUE(waitForRegistration(Registration::noHost));
    watcher.registerHost();
    EXPECT_TRUE(waitForRegistration(Registration::registered));
}

// A panel that restarts gets the item again, also when its new watcher is slow to serve.
TEST_F(StatusNotifierItemTest, RegistersAgainWhenTheWatcherRestarts) {
    auto watcher = std::make_unique<test::FakeStatusWatcher>(session);
    serve();
    ASSERT_TRUE(watcher->waitUntil([&](const auto& items) { return !items.empty(); }));
    EXPECT_TRUE(waitForRegistration(Registration::registered));
    watcher.reset();
    EXPECT_TRUE(waitForRegistration(Registration::noWatcher));
    watcher = std::make_unique<test::FakeStatusWatcher>(session, std::chrono::milliseconds(300));
    ASSERT_TRUE(watcher->waitUntil([&](const auto& items) { return !items.empty(); }));
    EXPECT_TRUE(waitForRegistration(Registration::registered));
}

TEST_F(StatusNotifierItemTest, MenuLayoutCarriesWhatEachItemShows) {
    serve();
    auto read = reader();
    const auto entries = read.menu();
    EXPECT_EQ(StatusItemReader::outline(entries),
              "15 Minutes | More Durations {Until 6:00 PM} | - | [ ] Keep Display On | Not__available");
    EXPECT_EQ(entries[0].shortcut, (std::vector<std::vector<std::string>>{{"1"}}));
    EXPECT_FALSE(entries[4].enabled);
    EXPECT_TRUE(entries[3].toggleState.has_value());
    EXPECT_FALSE(entries[0].toggleState.has_value());
}

TEST_F(StatusNotifierItemTest, ChoosingAnItemRunsItsAction) {
    serve();
    auto read = reader();
    const auto entries = read.menu();
    read.click(StatusItemReader::find(entries, "15 Minutes")->id);
    // A disabled item and one without an action do nothing. A "_" is sent doubled, so the
    // desktop shows it rather than taking it for an access key.
    read.click(StatusItemReader::find(entries, "Not__available")->id);
    read.click(StatusItemReader::find(entries, "More Durations")->id);
    thread->run([](Bus&) {});
    thread->run([](Bus&) {});
    EXPECT_EQ(chosen, 1);
}

TEST_F(StatusNotifierItemTest, UnknownItemsAreRefused) {
    serve();
    auto read = reader();
    EXPECT_THROW(read.click(999), std::runtime_error);
}

// The menu is built again when it is about to show; only a layout that shows differently gets a
// new revision.
TEST_F(StatusNotifierItemTest, RevisionChangesOnlyWithTheLayout) {
    serve();
    auto read = reader();
    std::uint32_t before = 0, unchanged = 0, changed = 0;
    thread->run([&](Bus&) { before = menu->revision(); });
    read.menu();
    thread->run([&](Bus&) { unchanged = menu->revision(); });
    displayOn = true;
    const auto entries = read.menu();
    thread->run([&](Bus&) { changed = menu->revision(); });
    EXPECT_EQ(unchanged, before);
    EXPECT_EQ(changed, before + 1);
    EXPECT_EQ(StatusItemReader::find(entries, "Keep Display On")->toggleState, 1);
}

}  // namespace
}  // namespace beamwisp
