#include "Beamwisp/Views/KeepAwakeWhile/ProcessPickerModel.hpp"

#include "support/Beamwisp/AutomationCenterFixture.hpp"
#include "support/Linux/FakeProcTree.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <set>

namespace beamwisp {
namespace {

constexpr std::uint32_t kPickerUser = 1000;
// Above any pid_max, so never a real process: the centre finds it ended.
constexpr std::int32_t kVim = 2'000'000'012;

// A picker over a process table of three of the user's processes and one of another user's, with
// a started centre whose displays are recorded.
class ProcessPickerModelTest : public test::AutomationCenterFixture {
protected:
    ProcessPickerModelTest() {
        proc.put({10, kPickerUser, "/usr/bin/make", {"make", "-j4"}});
        proc.put({11, kPickerUser, "/usr/lib/gcc/cc1plus", {"cc1plus", "main.cpp"}});
        proc.put({kVim, kPickerUser, "/usr/bin/vim", {"vim", "notes.txt"}});
        proc.put({self, 0, "/usr/sbin/sshd", {"/usr/sbin/sshd", "-D"}, 0, 0, 1, 0, 100, "", "", false});
        startCenter();
    }
    std::unique_ptr<ProcessPickerModel> picker() {
        return std::make_unique<ProcessPickerModel>(ProcessPickerModel::Surroundings{
            loop, ProcessTable(proc.root(), 100), [this] { return clock.now(); },
            [this](std::int32_t pid) { return alive.count(pid) > 0; }, [this] { return center.get(); },
            [this] { ++beeps; }, [this] { ++closes; }, [] {}, kPickerUser, 1});
    }

    // Another user's process: this test's own, so the centre can watch it.
    const std::int32_t self = ::getpid();
    test::FakeProcTree proc;
    std::set<std::int32_t> alive{10, 11, kVim, self};
    int beeps = 0;
    int closes = 0;
};

TEST_F(ProcessPickerModelTest, BeforeTheFirstListingItSaysLoadingAfterwardsNoMatch) {
    auto model = picker();
    EXPECT_EQ(model->emptyText(), "Loading…");
    model->shown();
    EXPECT_EQ(model->list().entries().size(), 3u);
    model->setQuery("nothing like it");
    EXPECT_TRUE(model->filtered().empty());
    EXPECT_EQ(model->emptyText(), "No matching processes");
    model->removed();
    EXPECT_FALSE(model->list().isRunning());
}

TEST_F(ProcessPickerModelTest, ReturnActsOnTheOneMatchAndBeepsOnSeveral) {
    auto model = picker();
    model->shown();
    model->setQuery("usr");  // all three command lines
    model->submit();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(closes, 0);

    model->setQuery("vim");
    EXPECT_EQ(model->resolvedPID(), kVim);
    model->setSelection(10);  // the selection wins
    EXPECT_EQ(model->resolvedPID(), 10);
    model->setSelection(std::nullopt);
    model->submit();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(model->query(), "");
    ASSERT_EQ(hud.shown.size(), 1u);
    // Vim's process is no real process: the centre says it has ended.
    EXPECT_EQ(hud.shown[0], "xmark.circle | Already Ended | vim is no longer running.");
}

TEST_F(ProcessPickerModelTest, AnotherUsersTypedProcessIsNamedByItsPathAndWatched) {
    auto model = picker();
    model->shown();
    model->setQuery(" +" + std::to_string(self) + "\t");
    EXPECT_EQ(model->typedPID(), self);
    EXPECT_EQ(model->typedName(self), "sshd");
    EXPECT_EQ(model->resolvedPID(), self);
    model->submit();
    ASSERT_EQ(hud.shown.size(), 1u);
    EXPECT_EQ(hud.shown[0], "eye | Keeping Awake | While sshd runs");
    settle();
    EXPECT_NE(holder("pid:" + std::to_string(self)), nullptr);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(model->selection(), std::nullopt);
}

TEST_F(ProcessPickerModelTest, WithoutACentreThePickerStillResetsAndCloses) {
    center.reset();
    auto model = picker();
    model->shown();
    model->setSelection(11);
    model->setQuery("cc1");
    model->submit();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(model->query(), "");
    EXPECT_EQ(model->selection(), std::nullopt);
    EXPECT_TRUE(hud.shown.empty());
}

}  // namespace
}  // namespace beamwisp
