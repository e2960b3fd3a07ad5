/*
 * Runs QtEventLoop against real sockets, timers and a private message bus. The loop's callbacks
 * are served by Qt's own event processing, so nothing happens until a test waits through QTest,
 * and a wait for a condition ends as soon as the callbacks have met it. The short fixed waits do
 * the opposite job: they give an unwanted callback time to show up. Watches and timers are handles
 * whose owner may re-arm, silence or drop them, even from inside a callback.
 */
#include "Beamwisp/Services/Loop/QtEventLoop.hpp"

#include "support/Linux/PrivateBus.hpp"
#include "support/Patience.hpp"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QTest>

#include <cstring>
#include <string>
#include <vector>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;

// A connected pair of non-blocking stream sockets: the loop watches ours, and the test plays the
// peer through theirs.
struct SocketPair {
    int ours = -1, theirs = -1;
    SocketPair() {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) == 0)
            ours = ends[0], theirs = ends[1];
    }
    ~SocketPair() {
        ::close(ours);
        ::close(theirs);
    }
    void send(const char* text) const { ASSERT_GT(::write(theirs, text, std::strlen(text)), 0); }
    // Leaves -1 behind, so the destructor does not close a descriptor number that may since have
    // been reused.
    void hangUp() { ::close(std::exchange(theirs, -1)); }
    // Gives an empty string when there is nothing to read, after a hang-up and on an error, so a
    // callback may call it whatever event woke it.
    std::string receive() const {
        char buffer[64];
        const auto count = ::read(ours, buffer, sizeof buffer);
        return count > 0 ? std::string(buffer, static_cast<std::size_t>(count)) : std::string();
    }
};

TEST(QtEventLoopTest, PostedWorkRunsOnALaterTurnInTheOrderPosted) {
    QtEventLoop loop;
    std::vector<std::string> ran;
    loop.post([&] { ran.push_back("first"); });
    loop.post([&] {
        ran.push_back("second");
        // Posted from inside a running item, this must go behind the work already queued.
        loop.post([&] { ran.push_back("posted meanwhile"); });
    });
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran.size() == 3; }, test::patienceMilliseconds));
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "posted meanwhile"}));
}

TEST(QtEventLoopTest, AWatchHearsWhatItAsksForWithThePollEventsOfTheMoment) {
    QtEventLoop loop;
    SocketPair pair;
    std::vector<short> heard;
    std::string received;
    auto watch = loop.watch(pair.ours, POLLIN, [&](short revents) {
        heard.push_back(revents);
        received += pair.receive();
    });
    pair.send("ping");
    ASSERT_TRUE(QTest::qWaitFor([&] { return received == "ping"; }, test::patienceMilliseconds));
    EXPECT_EQ(heard.at(0), POLLIN);

    // An idle socket is writable straight away, so this is heard without the peer sending
    // anything.
    watch->setEvents(POLLOUT);
    heard.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.empty(); }, test::patienceMilliseconds));
    EXPECT_EQ(heard[0], POLLOUT);

    // With no events asked for, the bytes stay unread in the socket. They are not lost: asking for
    // POLLIN again delivers them, which gives "pingunheard".
    watch->setEvents(0);
    heard.clear();
    pair.send("unheard");
    QTest::qWait(50);
    EXPECT_TRUE(heard.empty());

    watch->setEvents(POLLIN);
    ASSERT_TRUE(QTest::qWaitFor([&] { return received == "pingunheard"; }, test::patienceMilliseconds));
    pair.hangUp();
    heard.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.empty(); }, test::patienceMilliseconds));
    // Only the one bit is tested, since a hang-up can be reported together with POLLIN.
    EXPECT_TRUE(heard.back() & POLLHUP);
}

TEST(QtEventLoopTest, TimersFireOnceNotBeforeTheirDeadlineAndMayBeMovedOrDisarmed) {
    QtEventLoop loop;
    std::vector<MonotonicClock::time_point> early, moved;
    int disarmed = 0;
    auto a = loop.timer([&] { early.push_back(MonotonicClock::now()); });
    auto b = loop.timer([&] { moved.push_back(MonotonicClock::now()); });
    auto c = loop.timer([&] { ++disarmed; });
    const auto now = MonotonicClock::now();
    a->arm(now + 30ms);
    b->arm(now + 30ms);
    // Arming again replaces the first deadline: one run is expected, at 120 ms or later, and none
    // at 30.
    b->arm(now + 120ms);
    c->arm(now + 30ms);
    c->arm(std::nullopt);

    // A busy machine may run both on one late turn: the moved one shows by its time, never before
    // its new deadline.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !early.empty() && !moved.empty(); }, test::patienceMilliseconds));
    // Time for a timer that wrongly repeats, or for the disarmed one, to fire.
    QTest::qWait(50);
    ASSERT_EQ(early.size(), 1u);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_GE(early[0], now + 30ms);
    EXPECT_GE(moved[0], now + 120ms);
    EXPECT_EQ(disarmed, 0);
}

// A QTimer counts milliseconds in an int: a deadline a month away must not overflow into "now".
TEST(QtEventLoopTest, AFarDeadlineWaits) {
    QtEventLoop loop;
    int fired = 0;
    auto timer = loop.timer([&] { ++fired; });
    // 30 days are 2,592,000,000 ms, more than the 2,147,483,647 a 32-bit int can hold.
    timer->arm(MonotonicClock::now() + std::chrono::hours(24 * 30));
    QTest::qWait(50);
    EXPECT_EQ(fired, 0);
}

// A callback that drops its own registration, or another one due at the same time, must not run
// freed code.
TEST(QtEventLoopTest, ACallbackMayDestroyItsOwnAndOtherRegistrations) {
    QtEventLoop loop;
    SocketPair pair;
    pair.send("x");
    std::unique_ptr<EventLoop::Watch> watch;
    std::unique_ptr<EventLoop::Timer> second;
    int secondRuns = 0;
    std::string seen;
    // The text lives in the callback itself and is read after the reset, so the loop has to keep a
    // running callback alive until it returns.
    watch = loop.watch(pair.ours, POLLIN, [&, text = std::string("still here")](short) {
        watch.reset();
        seen = text;
    });
    auto first = loop.timer([&] { second.reset(); });
    second = loop.timer([&] { ++secondRuns; });
    // The first timer is due at once and drops the second 20 ms before that one's deadline.
    first->arm(MonotonicClock::now());
    second->arm(MonotonicClock::now() + 20ms);

    EXPECT_TRUE(QTest::qWaitFor([&] { return seen == "still here" && !second; }, test::patienceMilliseconds));
    QTest::qWait(50);
    EXPECT_EQ(secondRuns, 0);
}

TEST(QtEventLoopTest, HandlesMayOutliveTheLoopAndWorkPostedToAGoneLoopIsDropped) {
    std::unique_ptr<EventLoop::Timer> timer;
    int ran = 0;
    {
        QtEventLoop loop;
        timer = loop.timer([] {});
        timer->arm(MonotonicClock::now());
        loop.post([&] { ++ran; });
    }
    // The loop is gone, but Qt still processes events here, so anything left behind by the timer
    // or the post would run now.
    QTest::qWait(20);
    timer.reset();
    EXPECT_EQ(ran, 0);
}

// The platform's buses run on the application's loop like on their own.
TEST(QtEventLoopTest, ABusAttachedToTheLoopDeliversSignals) {
    const test::PrivateBus daemon;
    QtEventLoop loop;
    Bus listener = daemon.connect();
    Bus sender = daemon.connect();
    // Nothing in the test pumps either connection; sending and receiving both depend on the loop
    // they are attached to.
    listener.attach(loop);
    sender.attach(loop);
    int received = 0;
    auto subscription =
        listener.subscribe({"", "/org/example", "org.example.Test", "Ping"}, [&](Message&) { ++received; });
    ASSERT_TRUE(subscription);
    auto signal = sender.newSignal("/org/example", "org.example.Test", "Ping");
    ASSERT_TRUE(signal);
    ASSERT_TRUE(sender.send(*signal));
    EXPECT_TRUE(QTest::qWaitFor([&] { return received == 1; }, test::patienceMilliseconds));
}

}  // namespace
}  // namespace beamwisp
