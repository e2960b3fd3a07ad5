#include "Beamwisp/App/SingleInstance.hpp"

#include "support/Linux/PrivateBus.hpp"
#include "support/Patience.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

namespace beamwisp {
namespace {

constexpr const char* kBusName = "org.example.Instance";

// The first copy on a private session bus; a second connection calls it as the desktop would.
class SingleInstanceTest : public ::testing::Test {
protected:
    test::PrivateBus daemon;
    Bus app = daemon.connect();
    Bus client = daemon.connect();
    BusSlot served;
    std::vector<std::vector<std::string>> opened;

    void SetUp() override {
        ASSERT_EQ(
            SingleInstance::claim(
                app, kBusName, {}, [this](const std::vector<std::string>& urls) { opened.push_back(urls); }, served),
            SingleInstance::Outcome::first);
    }

    Bus::Reply activateAction(const char* action) {
        auto call = client.newMethodCall(kBusName, SingleInstance::objectPath(kBusName),
                                         SingleInstance::applicationInterface, "ActivateAction");
        if (!call) return call;
        EXPECT_GE(call->append("sava{sv}", action, 0, 0), 0);
        return answered(*call);
    }
    // What a later copy launched without URLs sends (Open with none), or the desktop's Activate.
    Bus::Reply launchWithoutURLs(const char* member) {
        auto call = client.newMethodCall(kBusName, SingleInstance::objectPath(kBusName),
                                         SingleInstance::applicationInterface, member);
        if (!call) return call;
        if (std::string_view(member) == "Open") {
            EXPECT_GE(call->append("as", 0), 0);
        }
        EXPECT_GE(call->append("a{sv}", 0), 0);
        return answered(*call);
    }
    // The first copy's answer, while it handles its bus.
    Bus::Reply answered(Message& call) {
        const std::string action = call.member();
        auto answer = std::make_shared<std::optional<Bus::Reply>>();
        auto slot = client.callAsync(call, test::patience, [answer](Bus::Reply reply) { *answer = std::move(reply); });
        EXPECT_TRUE(slot);
        test::turnUntil([&] { return answer->has_value(); },
                        [this] {
                            app.dispatch();
                            client.dispatch();
                            std::this_thread::sleep_for(std::chrono::milliseconds(1));
                        });
        if (!answer->has_value()) return tl::unexpected(DBusError{"test.NoReply", action});
        return std::move(**answer);
    }
};

// The desktop entry's actions do what their entries run; a name the entry does not list is an
// error, never a call that silently does nothing.
TEST_F(SingleInstanceTest, ActivateActionCarriesOutTheDesktopEntrysActionsAndRefusesOthers) {
    struct Case {
        const char* name;
        const char* action;
        const char* url;  // absent: refused
    };
    const Case cases[] = {
        {"keep awake", "keep-awake", "beamwisp://start"},
        {"stop", "stop", "beamwisp://stop"},
        {"toggle", "toggle", "beamwisp://toggle"},
        {"a name of no action", "quit", nullptr},
        {"an action's name in another case", "Toggle", nullptr},
        {"no name", "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        const auto reply = activateAction(c.action);
        if (c.url) {
            EXPECT_TRUE(reply) << (reply ? "" : reply.error().message);
            EXPECT_EQ(opened, (std::vector<std::vector<std::string>>{{c.url}}));
        } else {
            ASSERT_FALSE(reply);
            EXPECT_EQ(reply.error().name, "org.freedesktop.DBus.Error.InvalidArgs");
            EXPECT_TRUE(opened.empty());
        }
    }
}

// The running copy hears a launch without URLs, whichever way it comes, as an empty list: where
// nothing else shows the program, that opens its settings.
TEST_F(SingleInstanceTest, ALaunchWithoutURLsHandsOverAnEmptyList) {
    for (const char* member : {"Open", "Activate"}) {
        SCOPED_TRACE(member);
        opened.clear();
        const auto reply = launchWithoutURLs(member);
        EXPECT_TRUE(reply) << (reply ? "" : reply.error().message);
        EXPECT_EQ(opened, (std::vector<std::vector<std::string>>{{}}));
    }
}

}  // namespace
}  // namespace beamwisp
