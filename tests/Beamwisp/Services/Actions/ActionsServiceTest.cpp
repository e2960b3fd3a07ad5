/*
 * Calls ActionsService over a real private bus and checks both its answers and what they do to the
 * model. A test starts the model, serves it or a null one, and sends calls from `client`; `pump`
 * then turns both connections until the answer has come. Two kinds of time are in play: the waits
 * in `pump` are real, while the service's sleeps and session ends follow the fixture's clock,
 * which moves through `pass`. Tests without a model must see the service's sleep armed before they
 * move that clock.
 */
#include "Beamwisp/Services/Actions/ActionsService.hpp"

#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "support/Beamwisp/KeepAwakeModelFixture.hpp"
#include "support/Beamwisp/RecordingModelServices.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Patience.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <thread>
#include <variant>

namespace beamwisp {
namespace {

namespace Keys = BeamwispDefaults;
using Arguments = std::function<int(Message&)>;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// GetStatus's answer, by key.
using StatusValue = std::variant<bool, double, std::string, std::vector<std::string>>;
// Walks the a{sv} dictionary and picks a branch by the signature inside each variant. A value of
// an unexpected type fails the test but is skipped, so the remaining keys are still read.
std::map<std::string, StatusValue> readStatus(Message& reply) {
    std::map<std::string, StatusValue> status;
    EXPECT_GE(reply.enter('a', "{sv}"), 0);
    // Entering returns 0 at the end of the array, which ends the loop.
    while (reply.enter('e', "sv") > 0) {
        const std::string key = *reply.readString();
        char type = 0;
        const char* contents = nullptr;
        // For a variant, `contents` receives the signature of the value it holds, without moving
        // the read position.
        sd_bus_message_peek_type(reply.get(), &type, &contents);
        const std::string held = contents ? contents : "";
        if (held == "b") {
            // sd-bus stores a boolean as an int, so reading straight into a bool would write past
            // it.
            int value = 0;
            reply.read("v", "b", &value);
            status[key] = value != 0;
        } else if (held == "d") {
            double value = 0;
            reply.read("v", "d", &value);
            status[key] = value;
        } else if (held == "s") {
            const char* value = nullptr;
            reply.read("v", "s", &value);
            status[key] = std::string(value);
        } else if (held == "as") {
            std::vector<std::string> values;
            // An array inside a variant is two containers. Both must be left again, the array
            // first, before the dictionary entry can be closed.
            reply.enter('v', "as");
            reply.enter('a', "s");
            for (const char* value = nullptr; reply.read("s", &value) > 0;) values.emplace_back(value);
            reply.exit();
            reply.exit();
            status[key] = values;
        } else {
            ADD_FAILURE() << key << " holds " << held;
            sd_bus_message_skip(reply.get(), "v");
        }
        reply.exit();
    }
    reply.exit();
    return status;
}

// The actions served on a private session bus over a model whose clock and main loop the test
// moves; a second connection calls them as the desktop would.
class ActionsServiceTest : public test::KeepAwakeModelFixture {
protected:
    // One call on its way. Keeping the slot next to the reply lets several calls be open at once,
    // and dropping the struct drops its slot too.
    struct Pending {
        std::optional<Bus::Reply> reply;
        BusSlot slot;
    };

    test::PrivateBus daemon;
    Bus appBus = daemon.connect();
    Bus client = daemon.connect();
    // Declared last so that it is destroyed first, while the buses and the fixture's clock and
    // model still exist.
    std::unique_ptr<ActionsService> service;

    // Started with the default duration of 45 minutes, the display setting off.
    void startModel() {
        defaults->set(Keys::defaultDuration, "m:45");
        started();
    }
    // A null model stands for a start-up that has not finished. When a test serves again, the
    // assignment destroys the earlier service before the new one publishes on the same bus.
    void serve(KeepAwakeModel* withModel) {
        service = std::make_unique<ActionsService>(ActionsService::Surroundings{clock, appBus});
        ASSERT_TRUE(service->publish());
        service->setModel(withModel);
    }
    // Sends without waiting for the answer; `pump` has to run before `reply` can be filled. Empty
    // `arguments` leave the message body empty.
    std::shared_ptr<Pending> send(const char* member, const Arguments& arguments = {}) {
        auto pending = std::make_shared<Pending>();
        auto call = client.newMethodCall(appBus.uniqueName(), ActionsService::objectPath,
                                         ActionsService::interfaceName(), member);
        EXPECT_TRUE(call);
        if (arguments) {
            EXPECT_GE(arguments(*call), 0);
        }
        // The slot lives in `pending`, so its handler holds `pending` weakly: no cycle keeps both.
        auto slot = client.callAsync(*call, test::patience, [weak = std::weak_ptr<Pending>(pending)](Bus::Reply reply) {
            if (auto held = weak.lock()) held->reply = std::move(reply);
        });
        EXPECT_TRUE(slot);
        if (slot) pending->slot = std::move(*slot);
        return pending;
    }
    // Both connections do their part until `done`, or for a while.
    template <typename Done>
    void pump(Done done, std::chrono::milliseconds atMost = test::patience) {
        // This limit is real time and does not move the fixture's clock. Running out is no failure
        // here, so callers check afterwards whether the reply came.
        const auto end = std::chrono::steady_clock::now() + atMost;
        while (!done() && std::chrono::steady_clock::now() < end) {
            appBus.dispatch();
            client.dispatch();
            settle();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    Bus::Reply call(const char* member, const Arguments& arguments = {}) {
        auto pending = send(member, arguments);
        pump([&] { return pending->reply.has_value(); });
        // An answer that never came turns into an error of its own name, so a test expecting
        // InvalidArgs does not mistake silence for a refusal.
        if (!pending->reply) return tl::unexpected(DBusError{"test.NoReply", member});
        return *pending->reply;
    }
    // Waits until the service holds the call in its wait: its first sleep is armed.
    void untilWaiting(std::size_t calls = 1) {
        // Counts the sleeps armed on the shared clock, so two waiting calls need `calls` to be 2.
        // Moving the clock before a sleep is armed would leave that sleep to start late and upset
        // the timing.
        pump([&] { return clock.pendingWakes().size() >= calls; });
    }
    // Empty both without a manual session and for one that has no duration.
    std::optional<AwakeDuration> sessionDuration() const {
        const auto manual = model->manualHolder();
        return manual ? manual->duration : std::nullopt;
    }
};

TEST_F(ActionsServiceTest, StartChoosesItsDuration) {
    struct Case {
        const char* name;
        Arguments options;
        std::function<AwakeDuration(Date now)> duration;
    };
    const auto minutes = [](long long count) { return [count](Date) { return AwakeDuration::minutes(count); }; };
    const auto defaultDuration = minutes(45);
    // Worked out after the call from the current time, since the latest allowed end moves with the
    // clock.
    const auto aWeek = [](Date now) { return AwakeDuration::until(AwakeDuration::latestEnd(now)); };
    // The first entry is the number of dictionary entries, followed by key, type and value for
    // each. The values end up in a variadic sd-bus call that trusts the type letters, so an "x"
    // needs a real std::int64_t and a "d" a double.
    const auto options = [](auto... entries) { return [=](Message& m) { return m.append("a{sv}", entries...); }; };
    // Unix seconds of a moment relative to the fixture's start.
    const double at = start().unixSeconds();
    // A week is 7 * 24 * 60 = 10080 minutes, so 20000 minutes become 10080. Zero, negative and
    // past values count as no choice and give the default of 45, as do an `until` that is not
    // finite and one that is text. A finite end beyond the week is shortened instead.
    const Case cases[] = {
        {"no options: the default duration", options(0), defaultDuration},
        {"zero minutes", options(1, "minutes", "x", std::int64_t{0}), defaultDuration},
        {"negative minutes", options(1, "minutes", "x", std::int64_t{-5}), defaultDuration},
        {"beyond a week is a week", options(1, "minutes", "x", std::int64_t{20000}), minutes(10080)},
        {"the largest number is a week", options(1, "minutes", "x", std::numeric_limits<std::int64_t>::max()),
         minutes(10080)},
        {"32-bit minutes, as command-line callers write them", options(1, "minutes", "i", std::int32_t{90}),
         minutes(90)},
        {"an end time a minute ago", options(1, "until", "d", at - 60), defaultDuration},
        {"an end time of exactly now", options(1, "until", "d", at), defaultDuration},
        {"an end time an hour ahead", options(1, "until", "d", at + 3600),
         [at](Date) { return AwakeDuration::until(Date::fromUnix(at + 3600)); }},
        {"an end time in whole seconds", options(1, "until", "x", static_cast<std::int64_t>(at) + 600),
         [at](Date) {
             // Drops the fraction of `at` before adding 600, exactly as the value sent does, so
             // both name the same second.
             return AwakeDuration::until(Date::fromUnix(static_cast<double>(static_cast<std::int64_t>(at) + 600)));
         }},
        {"minutes win over an end time", options(2, "until", "d", at + 3600, "minutes", "x", std::int64_t{20}),
         minutes(20)},
        {"no minutes but an end time: the end time",
         options(2, "minutes", "x", std::int64_t{0}, "until", "d", at + 3600),
         [at](Date) { return AwakeDuration::until(Date::fromUnix(at + 3600)); }},
        // An end further than a week ahead is held to a week, whatever type it comes in: the
        // timer and every stored form take the session's end.
        {"an end time exactly a week ahead", options(1, "until", "d", at + 10080 * 60),
         [at](Date) { return AwakeDuration::until(Date::fromUnix(at + 10080 * 60)); }},
        {"an end time a second past a week", options(1, "until", "d", at + 10080 * 60 + 1), aWeek},
        {"an end time of 1e300", options(1, "until", "d", 1e300), aWeek},
        {"an end time of 9.3e18", options(1, "until", "d", 9.3e18), aWeek},
        {"the largest whole end time", options(1, "until", "x", std::numeric_limits<std::int64_t>::max()), aWeek},
        {"an end time in the year 10000", options(1, "until", "d", 253402300800.0), aWeek},
        {"an end time that is not a number", options(1, "until", "d", nan), defaultDuration},
        {"an infinitely late end time", options(1, "until", "d", infinity), defaultDuration},
        {"an infinitely early end time", options(1, "until", "d", -infinity), defaultDuration},
        {"an end time that is text", options(1, "until", "s", "tomorrow"), defaultDuration},
        {"unknown options are passed over", options(2, "colour", "s", "red", "minutes", "x", std::int64_t{30}),
         minutes(30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startModel();
        // Comes after `startModel`, so the service gets the model this row has just started.
        serve(model.get());
        const auto reply = call("Start", c.options);
        ASSERT_TRUE(reply) << reply.error().description();
        EXPECT_EQ(sessionDuration(), c.duration(now()));
    }
}

TEST_F(ActionsServiceTest, StartLeavesTheDisplayToTheSessionOrTheSetting) {
    struct Case {
        const char* name;
        bool setting;
        std::optional<bool> running;  // the display choice of a session running before
        Arguments options;
        bool display;
    };
    const auto options = [](auto... entries) { return [=](Message& m) { return m.append("a{sv}", entries...); }; };
    // An explicit keepDisplayOn wins, then the choice of the running session, and the setting
    // decides when there is neither. The first row shows the middle step: the setting is off, but
    // the session running with its display on passes that on to the new one.
    const Case cases[] = {
        {"no choice keeps a running session's display on", false, true, options(0), true},
        {"false lets the display sleep", false, true, options(1, "keepDisplayOn", "b", 0), false},
        {"true keeps it on against the setting", false, std::nullopt, options(1, "keepDisplayOn", "b", 1), true},
        {"no choice and no session: the setting", true, std::nullopt, options(0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults->set(Keys::keepDisplayOn, c.setting);
        startModel();
        // Has to run before the call, which then replaces a session that already made its display
        // choice.
        if (c.running) model->start(AwakeDuration::indefinitely(), *c.running);
        serve(model.get());
        ASSERT_TRUE(call("Start", c.options));
        ASSERT_TRUE(model->manualHolder());
        EXPECT_EQ(model->manualHolder()->wantsDisplay, c.display);
    }
}

// The steps build on each other: each starts from the session or mode the previous one left, so
// their order matters.
TEST_F(ActionsServiceTest, StopToggleAdjustAndAutomaticMode) {
    startModel();
    serve(model.get());
    // Takes an int because sd-bus expects one for "b".
    const auto flag = [](int on) { return [on](Message& m) { return m.append("b", on); }; };
    const auto by = [](std::int64_t minutes) { return [minutes](Message& m) { return m.append("x", minutes); }; };

    EXPECT_TRUE(call("Stop", flag(0))) << "stopping without a session still succeeds";
    EXPECT_FALSE(model->manualHolder());

    auto toggled = call("Toggle");
    int running = -1;
    // The answer tells the state after the toggle: 1 for a session just started, 0 for one just
    // stopped.
    ASSERT_TRUE(toggled && toggled->read("b", &running) > 0);
    EXPECT_EQ(running, 1);
    EXPECT_EQ(sessionDuration(), AwakeDuration::minutes(45));
    toggled = call("Toggle");
    ASSERT_TRUE(toggled && toggled->read("b", &running) > 0);
    EXPECT_EQ(running, 0);
    EXPECT_EQ(lastEvent(), "Stopped: Session for 45 minutes");

    // The 45-minute session was toggled off above, so this adjusts from no session. The 100000
    // minutes are held to 10080, which becomes the length of the new session.
    ASSERT_TRUE(call("Adjust", by(100000)));
    EXPECT_EQ(sessionDuration(), AwakeDuration::minutes(10080)) << "as by a week";
    // A copy of the whole holder, so the next check also notices a change to anything but the
    // duration.
    const Holder week = *model->manualHolder();
    ASSERT_TRUE(call("Adjust", by(0)));
    EXPECT_EQ(*model->manualHolder(), week);
    // Held to -10080, which takes the 10080-minute session to exactly zero and ends it.
    ASSERT_TRUE(call("Adjust", by(-100000)));
    EXPECT_FALSE(model->manualHolder()) << "as by minus a week, which leaves nothing";

    ASSERT_TRUE(call("SetAutomatic", flag(0)));
    EXPECT_FALSE(model->automaticEnabled());
    ASSERT_TRUE(call("SetAutomatic", flag(1)));
    EXPECT_TRUE(model->automaticEnabled());

    // Stopping everything also suspends automatic reasons until the next day begins.
    addRule();
    // A manual session next to the rule gives the call both kinds of reason to deal with. With the
    // flag at 0, as in the first step, no suspension is asked for.
    model->start(AwakeDuration::minutes(30));
    ASSERT_TRUE(call("Stop", flag(1)));
    EXPECT_FALSE(model->manualHolder());
    EXPECT_EQ(model->automaticSuspendedUntil(), test::utcDate("2024-06-15T00:00:00Z"));
    EXPECT_FALSE(model->state().isAwake());
}

TEST_F(ActionsServiceTest, StatusNamesTheReasons) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool awake;
        std::vector<std::string> reasons;
        const char* title;
        const char* subtitle;
        bool hasEnd;
    };
    const Case cases[] = {
        {"nothing keeps the computer awake", [] {}, false, {}, "Sleep Allowed", "No reasons", false},
        {"two reasons",
         [this] {
             addRule();
             // This holder goes straight into the controller and not through a call on the model,
             // so `refresh` follows before the status is read.
             model->controller().setHolder(
                 Holder{"rule:wifi", HolderKind::rule, "On office Wi-Fi", now(), std::nullopt, false, std::nullopt},
                 now());
             model->refresh();
         },
         true,
         {"Plugged in", "On office Wi-Fi"},
         "Awake",
         "Plugged in, On office Wi-Fi",
         false},
        {"a session paused for the battery still names its reason",
         [this] {
             // The battery reading drops after the session has started. The session is then
             // paused, not ended: isAwake turns false while its reason and its end stay in the
             // answer.
             model->start(AwakeDuration::minutes(30));
             power.change(test::unplugged(10));
         },
         false,
         {"Session for 30 minutes"},
         "Sleep Allowed",
         "Session for 30 minutes",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the model starts, so each row begins on battery at 50 and only the last one
        // falls to 10.
        power.reading = test::unplugged(50);
        startModel();
        c.arrange();
        settle();
        serve(model.get());
        auto reply = call("GetStatus");
        ASSERT_TRUE(reply) << reply.error().description();
        auto status = readStatus(*reply);
        EXPECT_EQ(std::get<bool>(status.at("isAwake")), c.awake);
        EXPECT_EQ(std::get<std::vector<std::string>>(status.at("reasons")), c.reasons);
        EXPECT_EQ(std::get<std::string>(status.at("title")), c.title);
        EXPECT_EQ(std::get<std::string>(status.at("subtitle")), c.subtitle);
        EXPECT_FALSE(std::get<bool>(status.at("keepsDisplayOn")));
        // A status without an end leaves the key out altogether. The assertion also stops the test
        // before `at` below would throw on a missing key.
        ASSERT_EQ(status.contains("endDate"), c.hasEnd);
        if (c.hasEnd) {
            // 30 minutes are 1800 seconds, counted from the fixture's start; the pause has not
            // moved the end.
            EXPECT_EQ(std::get<double>(status.at("endDate")), start().adding(1800).unixSeconds());
        }
    }
}

TEST_F(ActionsServiceTest, MalformedCallsAreRefusedAndChangeNothing) {
    struct Case {
        const char* name;
        const char* member;
        Arguments arguments;
    };
    // Wrong types are judged by option: text for `minutes` is refused here, while text for `until`
    // is passed over in StartChoosesItsDuration. Likewise 32-bit minutes are accepted by Start but
    // not by Adjust, whose signature is fixed.
    const Case cases[] = {
        {"minutes as text", "Start", [](Message& m) { return m.append("a{sv}", 1, "minutes", "s", "30"); }},
        {"the display choice as a number", "Start",
         [](Message& m) { return m.append("a{sv}", 1, "keepDisplayOn", "i", 1); }},
        {"options that are no dictionary", "Start", [](Message& m) { return m.append("s", "minutes=30"); }},
        {"32-bit minutes to adjust", "Adjust", [](Message& m) { return m.append("i", 30); }},
        {"a second argument", "Adjust", [](Message& m) { return m.append("xx", std::int64_t{30}, std::int64_t{1}); }},
        {"stop without its argument", "Stop", {}},
        {"toggle with an argument", "Toggle", [](Message& m) { return m.append("b", 1); }},
    };
    // One model serves all rows, so a session started by a call that should have been refused
    // would show up in the check at the end of its row.
    startModel();
    serve(model.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reply = call(c.member, c.arguments);
        ASSERT_FALSE(reply);
        EXPECT_EQ(reply.error().name, "org.freedesktop.DBus.Error.InvalidArgs");
        EXPECT_FALSE(model->manualHolder());
    }
}

// Calls that come before start-up has handed over the model wait for it on the loop, each on its
// own, and are carried out once it is there.
TEST_F(ActionsServiceTest, ACallBeforeTheModelExistsWaitsForIt) {
    startModel();
    serve(nullptr);
    const Date asked = now();
    auto toggle = send("Toggle");
    auto status = send("GetStatus");
    // Both calls must have armed their sleeps, or the intervals passed below would not count for
    // each of them.
    untilWaiting(2);
    // Ten tries stay well under the forty after which a call gives up. The clock moves one
    // interval at a time because a try that finds no model has to arm the next sleep first.
    for (int sleeps = 0; sleeps < 10; ++sleeps) pass(ActionsService::tryInterval);
    // No answer is expected, so this always uses up its time; the short limit keeps the test from
    // waiting out the full patience.
    pump([&] { return toggle->reply.has_value(); }, std::chrono::milliseconds(100));
    EXPECT_FALSE(toggle->reply || status->reply) << "still waiting, and the loop goes on meanwhile";
    EXPECT_FALSE(model->manualHolder());

    service->setModel(model.get());
    // Handing over the model does not wake the calls by itself. They find it at their next try,
    // one interval later.
    pass(ActionsService::tryInterval);
    pump([&] { return toggle->reply && status->reply; });
    ASSERT_TRUE(toggle->reply && *toggle->reply);
    int running = 0;
    ASSERT_GT((*toggle->reply)->read("b", &running), 0);
    EXPECT_EQ(running, 1);
    EXPECT_TRUE(model->manualHolder());
    ASSERT_TRUE(status->reply && *status->reply);
    // Ten intervals without the model and one after it. At 0.05 seconds each, that is 0.55 seconds
    // on the fixture's clock.
    EXPECT_NEAR(now().secondsSince(asked), 11 * ActionsService::tryInterval, 1e-5);
}

TEST_F(ActionsServiceTest, WithoutTheModelAfterFortyTriesTheCallFailsAsNotReady) {
    startModel();
    serve(nullptr);
    const Date asked = now();
    auto start = send("Start", [](Message& m) { return m.append("a{sv}", 1, "minutes", "x", std::int64_t{30}); });
    untilWaiting();
    // Starts at 1 and so passes one interval fewer than `modelTries`: 39 of 40, or 1.95 seconds,
    // which must not yet produce an answer.
    for (int sleeps = 1; sleeps < ActionsService::modelTries; ++sleeps) pass(ActionsService::tryInterval);
    pump([&] { return start->reply.has_value(); }, std::chrono::milliseconds(100));
    ASSERT_FALSE(start->reply) << "39 sleeps: still waiting";

    // The fortieth interval uses up the last try and brings the total to 40 * 0.05 = 2 seconds.
    pass(ActionsService::tryInterval);
    pump([&] { return start->reply.has_value(); });
    ASSERT_TRUE(start->reply);
    ASSERT_FALSE(*start->reply);
    EXPECT_EQ(start->reply->error(),
              (DBusError{"org.beamwisp.Beamwisp.Error.NotReady", "Beamwisp didn't finish starting. Try again."}));
    EXPECT_NEAR(now().secondsSince(asked), 2.0, 1e-5);
    EXPECT_FALSE(model->manualHolder()) << "nothing was changed";
    // No sleep is left armed, so the failed call does not go on trying after it has answered.
    EXPECT_TRUE(clock.pendingWakes().empty());
}

// A program that quits while a call waits answers it rather than leaving the caller to time out.
TEST_F(ActionsServiceTest, CallsStillWaitingAtTheEndAreAnsweredNotReady) {
    startModel();
    serve(nullptr);
    auto toggle = send("Toggle");
    untilWaiting();
    // The clock has not moved since the call began to wait, so the answer comes from the service's
    // destruction and not from its tries running out. `appBus` outlives the service and still
    // delivers it during the `pump` below.
    service.reset();
    pump([&] { return toggle->reply.has_value(); });
    ASSERT_TRUE(toggle->reply);
    ASSERT_FALSE(*toggle->reply);
    EXPECT_EQ(toggle->reply->error().name, ActionsService::notReadyErrorName());
}

}  // namespace
}  // namespace beamwisp
