/*
 * Posts work to QtMainQueue from a second thread and checks that it runs on the main thread, in
 * order, once Qt processes events.
 */
#include "Beamwisp/Services/Loop/QtMainQueue.hpp"
#include "support/Patience.hpp"

#include <gtest/gtest.h>

#include <QTest>

#include <thread>
#include <vector>

namespace beamwisp {
namespace {

TEST(QtMainQueueTest, WorkFromAnyThreadRunsOnTheMainThreadInOrder) {
    QtMainQueue queue;
    std::vector<int> ran;
    std::vector<bool> onMain;
    bool askedOffMain = true;
    std::thread worker([&] {
        askedOffMain = queue.isMainThread();
        for (int i = 0; i < 3; ++i) {
            queue.async([&, i] {
                ran.push_back(i);
                onMain.push_back(queue.isMainThread());
            });
        }
    });
    worker.join();
    EXPECT_FALSE(askedOffMain);
    EXPECT_TRUE(queue.isMainThread());
    // The worker has finished, yet nothing has run: async only queues. The vectors need no lock,
    // since only the main thread touches them.
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran.size() == 3; }, test::patienceMilliseconds));
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(onMain, (std::vector<bool>{true, true, true}));
}

}  // namespace
}  // namespace beamwisp
