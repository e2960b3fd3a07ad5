#include "Beamwisp/Services/Automation/ProcessListModel.hpp"

#include "Linux/Loop/PollLoop.hpp"
#include "support/Linux/FakeProcTree.hpp"
#include "support/Patience.hpp"

#include <gtest/gtest.h>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;
using test::FakeProcTree;

constexpr uid_t kListUser = 1000;

class ProcessListModelTest : public ::testing::Test {
protected:
    PollLoop loop;
    FakeProcTree proc;
    Date now{700'000'000};
    int changes = 0;
    int passes = 0;  // each pass reads the clock once
    ProcessListModel model{loop,
                           ProcessTable(proc.root(), 100),
                           [this] {
                               ++passes;
                               return now;
                           },
                           [this] { ++changes; },
                           kListUser,
                           1};
};

TEST_F(ProcessListModelTest, TellsOnlyOfChangesAndRefreshesWhileRunning) {
    proc.put({10, kListUser, "/usr/bin/vim", {"vim"}, 100, 0});
    model.start();
    EXPECT_TRUE(model.isRunning());
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(model.entries().size(), 1u);
    EXPECT_EQ(model.entries()[0].cpuPercent, std::nullopt);

    model.start();  // one timer, one immediate pass that changes nothing new
    now = now.adding(2);
    proc.put({10, kListUser, "/usr/bin/vim", {"vim"}, 100, 0});
    ASSERT_TRUE(loop.runUntil([&] { return changes == 2; }, test::patience));  // the share appears: 0 %
    EXPECT_EQ(model.entries()[0].cpuPercent, 0.0);

    now = now.adding(2);
    const int before = passes;
    ASSERT_TRUE(loop.runUntil([&] { return passes > before; }, test::patience));  // a timed pass with nothing new
    EXPECT_EQ(changes, 2);

    model.stop();
    EXPECT_FALSE(model.isRunning());
    EXPECT_EQ(model.entries().size(), 1u);  // kept
    proc.put({11, kListUser, "/usr/bin/less", {"less"}});
    loop.runUntil([] { return false; }, 2500ms);
    EXPECT_EQ(changes, 2);  // stopped: no more passes

    model.start();  // the caches were forgotten: no share on the first pass again
    EXPECT_EQ(model.entries()[0].cpuPercent, std::nullopt);
}

}  // namespace
}  // namespace beamwisp
