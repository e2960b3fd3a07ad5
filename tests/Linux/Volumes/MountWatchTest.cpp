#include "Linux/Volumes/MountWatch.hpp"

#include "Linux/Loop/PollLoop.hpp"
#include "support/ChildExit.hpp"
#include "support/Patience.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>

#include <chrono>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;

enum Outcome : int { noticed = 0, notNoticed = 1, toldOfUnmount = 2, failed = 3, noNamespace = 77 };

// In a child of its own, in a private mount namespace: nothing it mounts is seen outside, and
// everything it mounted goes with it.
int watchPrivateMount(const std::filesystem::path& point, MountWatch::Tell tell) {
    if (::unshare(CLONE_NEWNS) != 0) return noNamespace;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return noNamespace;
    PollLoop loop;
    int told = 0;
    auto watch = MountWatch::start(
        loop, "/proc/self/mountinfo", [&] { ++told; }, tell);
    if (!watch) return failed;
    loop.runOnce(50ms);
    if (told != 0) return failed;
    if (::mount("beamwisp-test", point.c_str(), "tmpfs", 0, "size=64k") != 0) return noNamespace;
    if (!loop.runUntil([&] { return told > 0; }, test::patience)) return notNoticed;
    if (::umount(point.c_str()) != 0) return failed;
    loop.runOnce(200ms);
    return told == (tell == MountWatch::Tell::everyChange ? 2 : 1) ? noticed : toldOfUnmount;
}

// A mount is told either way; the unmount after it only to a watch of every change.
TEST(MountWatchTest, ANewMountIsNoticedThroughTheMountTable) {
    for (const auto tell : {MountWatch::Tell::newMounts, MountWatch::Tell::everyChange}) {
        SCOPED_TRACE(tell == MountWatch::Tell::newMounts ? "new mounts" : "every change");
        test::TemporaryFolder folder;
        const int status = test::exitStatusOfChild([&] { return watchPrivateMount(folder.path(), tell); });
        if (status == noNamespace) GTEST_SKIP() << "no private mount namespace can be made here";
        EXPECT_NE(status, notNoticed) << "the tmpfs mount was not told";
        EXPECT_NE(status, toldOfUnmount) << "the unmount was told wrongly";
        EXPECT_EQ(status, noticed);
    }
}

TEST(MountWatchTest, AMissingTableIsAnError) {
    PollLoop loop;
    test::TemporaryFolder folder;
    EXPECT_FALSE(MountWatch::start(loop, folder.path() / "mountinfo", [] {}));
}

}  // namespace
}  // namespace beamwisp
