/*
 * Exercises method calls, properties, signals and name lookup over a private bus daemon.
 * TestService exports one object from a thread of its own, and BusTest connects a client to the
 * same daemon; the separate thread is needed because client.call() blocks the test until an answer
 * comes. Asynchronous replies and signals take another way: the client is first attached to a
 * PollLoop, and the test then runs that loop to have its callbacks called. The service's methods
 * each stand for one outcome: a reply, an error or silence.
 */
#include "Linux/DBus/Bus.hpp"

#include "Linux/DBus/ExportedObject.hpp"
#include "Linux/Loop/PollLoop.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Linux/ServiceThread.hpp"
#include "support/Patience.hpp"

#include <gtest/gtest.h>

#include <atomic>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;
using test::PrivateBus;
using test::ServiceThread;

// Serves as bus name and interface name alike, which is why it appears twice in a call's address.
constexpr const char* service = "org.beamwisp.Test";

// A small service: Echo(s) → s, Fail() → an error, Ignore() → never answered, a property Count
// and a signal Ping.
struct TestService {
    // Atomic because the getter below reads it while serving the bus, on the service's thread.
    std::atomic<std::uint32_t> count{7};
    BusSlot object;
    // Declared last and so destroyed first: the handlers it runs use count and object, which must
    // outlive it.
    std::unique_ptr<ServiceThread> thread;

    explicit TestService(const PrivateBus& bus) {
        thread = std::make_unique<ServiceThread>(bus.address(), [this](Bus& bus, PollLoop&) {
            ExportedInterface interface {
                service, {}, {}, {
                    { "Ping", "s" }
                }
            };
            // A failed read is passed on as the call's error; a reply that couldn't be made is
            // returned as it is, with nothing appended.
            interface.methods.push_back({"Echo", "s", "s", [](Bus& b, Message& call) -> Bus::Reply {
                                             auto text = call.readString();
                                             if (!text) return tl::unexpected(text.error());
                                             auto reply = b.newReturn(call);
                                             if (reply) reply->append("s", text->c_str());
                                             return reply;
                                         }});
            interface.methods.push_back({"Fail", "", "", [](Bus&, Message&) -> Bus::Reply {
                                             return tl::unexpected(DBusError{"org.beamwisp.Error.Nope", "Not today"});
                                         }});
            // An empty Message in place of a reply means that none is sent, so the caller is left
            // to its time-out.
            interface.methods.push_back({"Ignore", "", "", [](Bus&, Message&) -> Bus::Reply { return Message(); }});
            interface.properties.push_back({"Count", "u", [this](Message& m) { return m.append("u", count.load()); }});
            object = std::move(*exportObject(bus, "/test", {interface}));
            // The name comes after the object: a client that finds the name owned finds /test
            // served too.
            if (!bus.requestName(service)) throw std::runtime_error("name taken");
        });
        thread->setTeardown([this] { object.reset(); });
    }

    void ping(const std::string& text) {
        // Sent from the service's connection, which owns the name; that is what makes the signal
        // genuine to a subscriber.
        thread->run([&](Bus& bus) {
            auto signal = bus.newSignal("/test", service, "Ping");
            signal->append("s", text.c_str());
            bus.send(*signal);
        });
    }
};

class BusTest : public ::testing::Test {
protected:
    // The order matters: the daemon must be up before the service and the client connect, and it
    // is torn down after both.
    PrivateBus daemon;
    TestService server{daemon};
    Bus client = daemon.connect();

    // Blocks until a reply, an error or the time-out. Without an argument the body stays empty,
    // which suits Fail and Ignore; Echo needs a string.
    Bus::Reply call(const std::string& member, Bus::Timeout timeout = test::patience, const char* argument = nullptr) {
        auto request = client.newMethodCall(service, "/test", service, member);
        if (argument) request->append("s", argument);
        return client.call(*request, timeout);
    }
};

TEST_F(BusTest, ACallReturnsItsReplyOrTheServicesError) {
    auto reply = call("Echo", test::patience, "hello");
    ASSERT_TRUE(reply) << reply.error().description();
    EXPECT_EQ(reply->readString().value_or(""), "hello");

    const auto failed = call("Fail");
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), (DBusError{"org.beamwisp.Error.Nope", "Not today"}));
}

// The bus answers for a missing service at once: a call that allows far longer than any run of the
// tests returns all the same. A silent service's call ends at its own time-out, never at the
// connection's default, made just as long here.
TEST_F(BusTest, AMissingServiceFailsAtOnceAndASilentOneAtItsTimeOut) {
    constexpr std::chrono::hours never{24};
    // With the connection's default at 24 hours, or 86,400,000,000 microseconds, a call that
    // ignored its own 200 ms would hang and not pass by luck.
    ASSERT_GE(sd_bus_set_method_call_timeout(client.get(),
                                             static_cast<std::uint64_t>(std::chrono::microseconds(never).count())),
              0);
    auto request = client.newMethodCall("org.beamwisp.Absent", "/test", service, "Echo");
    const auto missing = client.call(*request, never);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().name, "org.freedesktop.DBus.Error.ServiceUnknown");

    const auto silent = call("Ignore", 200ms);
    ASSERT_FALSE(silent);
    EXPECT_EQ(silent.error().name,
              "org.freedesktop.DBus.Error.Timeout");  // the client's own, once the time-out passed
}

TEST_F(BusTest, AnAsynchronousCallIsAnsweredThroughTheLoop) {
    PollLoop loop;
    client.attach(loop);
    std::optional<std::string> answer;
    auto request = client.newMethodCall(service, "/test", service, "Echo");
    request->append("s", "later");
    // The reply is read by the loop, so the callback runs inside runUntil() below, while the
    // locals it refers to are still there. The returned handle has to be kept: dropping it cancels
    // the callback.
    auto pending = client.callAsync(*request, test::patience, [&](Bus::Reply reply) {
        answer = reply ? reply->readString().value_or("?") : reply.error().name;
    });
    ASSERT_TRUE(pending);
    EXPECT_TRUE(loop.runUntil([&] { return answer.has_value(); }, test::patience));
    EXPECT_EQ(answer, "later");
}

TEST_F(BusTest, ADroppedPendingCallNeverCallsBack) {
    PollLoop loop;
    client.attach(loop);
    bool called = false;
    auto request = client.newMethodCall(service, "/test", service, "Echo");
    request->append("s", "x");
    auto pending = client.callAsync(*request, test::patience, [&](Bus::Reply) { called = true; });
    // Echo still answers the request; dropping the handle must be enough to silence the callback.
    pending->reset();
    // Two turns give the late reply time to arrive and be discarded.
    loop.runOnce(300ms);
    loop.runOnce(100ms);
    EXPECT_FALSE(called);
}

TEST_F(BusTest, PropertiesAndIntrospectionAreServed) {
    auto count = client.getProperty(service, "/test", service, "Count", "u", test::patience);
    ASSERT_TRUE(count) << count.error().description();
    std::uint32_t value = 0;
    count->read("u", &value);
    EXPECT_EQ(value, 7u);

    // Count is a u; asking for it as an s must fail instead of yielding a misread value.
    const auto wrongType = client.getProperty(service, "/test", service, "Count", "s", test::patience);
    EXPECT_FALSE(wrongType);

    auto request = client.newMethodCall(service, "/test", "org.freedesktop.DBus.Introspectable", "Introspect");
    auto xml = client.call(*request, test::patience);
    ASSERT_TRUE(xml);
    const std::string text = xml->readString().value_or("");
    // Compared as exact text: the signatures, one s in and one s out, must become one arg element
    // for each direction.
    EXPECT_NE(text.find("<method name=\"Echo\"><arg type=\"s\" direction=\"in\"/><arg type=\"s\" direction=\"out\"/>"),
              std::string::npos);
    EXPECT_NE(text.find("<property name=\"Count\" type=\"u\" access=\"read\"/>"), std::string::npos);
}

// Another client sending a signal that looks like the service's own must not be believed.
TEST_F(BusTest, SignalsAreDeliveredOnlyFromTheNamesOwner) {
    PollLoop loop;
    client.attach(loop);
    std::vector<std::string> heard;
    auto subscription = client.subscribe({service, "/test", service, "Ping"},
                                         [&](Message& signal) { heard.push_back(signal.readString().value_or("?")); });
    ASSERT_TRUE(subscription);

    Bus forger = daemon.connect();
    auto forged = forger.newSignal("/test", service, "Ping");
    forged->append("s", "forged");
    // The forged signal goes out first, so a subscription that matched only path, interface and
    // member would hear it as well.
    ASSERT_TRUE(forger.send(*forged));
    server.ping("genuine");

    EXPECT_TRUE(loop.runUntil([&] { return !heard.empty(); }, test::patience));
    // Time for a forged signal that comes late to show up beside the genuine one.
    loop.runOnce(100ms);
    EXPECT_EQ(heard, std::vector<std::string>{"genuine"});
}

TEST_F(BusTest, ANameIsOwnedByItsServicesConnection) {
    const auto owner = client.nameOwner(service, test::patience);
    ASSERT_TRUE(owner);
    // Unique connection names begin with a colon, unlike well-known ones; the owner must also be
    // another connection than the asking client's.
    EXPECT_EQ(owner->front(), ':');
    EXPECT_NE(*owner, client.uniqueName());
    EXPECT_FALSE(client.nameOwner("org.beamwisp.Absent", test::patience));
}

}  // namespace
}  // namespace beamwisp
