/*
 * Checks who is called for a posted notification, on which thread and in what order, and what
 * happens when observers are added or removed meanwhile. Most tests use a centre of their own with
 * counters captured by the observers. Delivery happens inside the post call, so counts can be read
 * as soon as it returns, or after joining the thread that posted.
 */
#include "Foundation/NotificationCenter.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace beamwisp;

namespace {

// Only the addresses of these two matter. Both hold 0, so comparing their values would wrongly
// make them the same sender.
int senderA = 0;
int senderB = 0;

struct DeliveryCase {
    const char* name;
    const char* observedName;
    // Null here matches posts from any sender. A null postedSender is no such wildcard: an
    // observer of senderA doesn't get a post without a sender.
    const void* observedSender;
    const char* postedName;
    const void* postedSender;
    bool delivered;
};

}  // namespace

TEST(NotificationCenterTest, DeliversByNameAndSender) {
    const DeliveryCase cases[] = {
        {"any sender", "changed", nullptr, "changed", &senderA, true},
        {"any sender, posted without one", "changed", nullptr, "changed", nullptr, true},
        {"its sender", "changed", &senderA, "changed", &senderA, true},
        {"another sender", "changed", &senderA, "changed", &senderB, false},
        {"posted without a sender", "changed", &senderA, "changed", nullptr, false},
        {"another name", "changed", nullptr, "changed2", &senderA, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NotificationCenter center;
        int calls = 0;
        Notification seen;
        center.addObserver(c.observedName, c.observedSender, [&](const Notification& n) {
            ++calls;
            // Copied, because the reference need not stay valid after the call.
            seen = n;
        });
        center.post(c.postedName, c.postedSender);
        EXPECT_EQ(calls, c.delivered ? 1 : 0);
        if (c.delivered) {
            EXPECT_EQ(seen.name, c.postedName);
            EXPECT_EQ(seen.sender, c.postedSender);
        }
    }
}

TEST(NotificationCenterTest, RunsObserversOnThePostingThreadInOrderAdded) {
    NotificationCenter center;
    // Filled on the posting thread and read here only after the join, so it needs no lock.
    std::vector<std::pair<int, std::thread::id>> calls;
    center.addObserver("n", nullptr, [&](const Notification&) { calls.emplace_back(1, std::this_thread::get_id()); });
    center.addObserver("n", nullptr, [&](const Notification&) { calls.emplace_back(2, std::this_thread::get_id()); });
    std::thread::id poster;
    std::thread([&] {
        poster = std::this_thread::get_id();
        center.post("n", nullptr);
    }).join();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], std::make_pair(1, poster));
    EXPECT_EQ(calls[1], std::make_pair(2, poster));
}

TEST(NotificationCenterTest, RemovedObserverIsNotCalledAgain) {
    NotificationCenter center;
    int removedCalls = 0, keptCalls = 0;
    const auto removed = center.addObserver("n", nullptr, [&](const Notification&) { ++removedCalls; });
    const auto kept = center.addObserver("n", nullptr, [&](const Notification&) { ++keptCalls; });
    // Same name and same sender still give two tokens, so one can be removed without the other.
    EXPECT_NE(removed, kept);
    center.post("n", nullptr);
    center.removeObserver(removed);
    center.removeObserver(removed);  // a second removal is harmless
    center.post("n", nullptr);
    // The removed observer saw only the first post, the kept one both.
    EXPECT_EQ(removedCalls, 1);
    EXPECT_EQ(keptCalls, 2);
}

TEST(NotificationCenterTest, ObserverMayChangeTheCentreWhileItIsCalled) {
    // The centre's lock must not be held while observers run, or each of these would deadlock.
    NotificationCenter center;
    int laterCalls = 0, echoCalls = 0, addedCalls = 0;
    // Declared ahead of the observers because a token is known only once addObserver returns,
    // while the callback reads it through a reference later.
    NotificationCenter::Token later = 0, self = 0;
    center.addObserver("echo", nullptr, [&](const Notification&) { ++echoCalls; });
    self = center.addObserver("n", nullptr, [&](const Notification&) {
        // The callback goes on using its captures after this line, so the centre must keep it
        // alive until it returns, even though it is no longer registered.
        center.removeObserver(self);
        // That observer was registered when the post began, so delivery has to check again before
        // each call rather than trust a list taken at the start.
        center.removeObserver(later);
        center.post("echo", nullptr);
        center.addObserver("n", nullptr, [&](const Notification&) { ++addedCalls; });
    });
    later = center.addObserver("n", nullptr, [&](const Notification&) { ++laterCalls; });

    center.post("n", nullptr);
    EXPECT_EQ(laterCalls, 0) << "removed by an earlier observer of the same post";
    EXPECT_EQ(echoCalls, 1);
    EXPECT_EQ(addedCalls, 0) << "added during the post; only later posts see it";
    // The first observer removed itself, so nothing adds another one now and only the observer
    // added earlier runs: the count becomes 1.
    center.post("n", nullptr);
    EXPECT_EQ(addedCalls, 1);
}

TEST(NotificationCenterTest, PostingFromAnotherThreadWhileObserversComeAndGo) {
    NotificationCenter center;
    std::atomic<int> steadyCalls = 0;
    center.addObserver("n", nullptr, [&](const Notification&) { ++steadyCalls; });
    std::atomic<bool> done = false;
    // A plain int is enough: only the poster changes it, and it is read after the join.
    int posts = 0;
    std::thread poster([&] {
        while (!done) {
            center.post("n", &senderA);
            ++posts;
        }
    });
    // Each round adds and removes an observer that matches the posts under way, so the observer
    // list changes while the other thread delivers.
    for (int i = 0; i < 2000; ++i) {
        const auto token = center.addObserver("n", &senderA, [](const Notification&) {});
        center.removeObserver(token);
    }
    done = true;
    poster.join();
    // The steady observer was there before the thread started and is never removed, so each post
    // must reach it exactly once.
    EXPECT_EQ(steadyCalls, posts);

    std::atomic<int> goneCalls = 0;
    const auto gone = center.addObserver("n", nullptr, [&](const Notification&) { ++goneCalls; });
    center.removeObserver(gone);
    // The removal has returned before this thread starts, so its post must not reach the observer.
    std::thread([&] { center.post("n", nullptr); }).join();
    EXPECT_EQ(goneCalls, 0);
}

TEST(NotificationCenterTest, DefaultCenterIsOneInstance) {
    EXPECT_EQ(&NotificationCenter::defaultCenter(), &NotificationCenter::defaultCenter());
}
