#include "Beamwisp/Services/SystemServices/SystemWakeScheduler.hpp"

#include "Beamwisp/Services/Sessions/ScheduledRunsController.hpp"
#include "Foundation/InMemoryDefaultsBackend.hpp"
#include "Foundation/UserDefaults.hpp"
#include "support/Beamwisp/ManualWallClock.hpp"
#include "support/ScopedUserContext.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <string>

namespace beamwisp {
namespace {

// Capabilities belong to a thread: this takes CAP_WAKE_ALARM out of the calling thread's
// effective set for its lifetime, and puts it back when the thread had it.
class WithoutWakeAlarm {
public:
    WithoutWakeAlarm() {
        if (!read(m_saved)) throw std::runtime_error("capget failed");
        Capabilities dropped = m_saved;
        dropped.data[1].effective &= ~bit();
        if (syscall(SYS_capset, &dropped.header, dropped.data) != 0) throw std::runtime_error("capset failed");
    }
    ~WithoutWakeAlarm() { syscall(SYS_capset, &m_saved.header, m_saved.data); }
    WithoutWakeAlarm(const WithoutWakeAlarm&) = delete;
    WithoutWakeAlarm& operator=(const WithoutWakeAlarm&) = delete;

    // Whether the thread may raise the capability at all.
    static bool permitted() {
        Capabilities current;
        return read(current) && (current.data[1].permitted & bit()) != 0;
    }

private:
    struct Capabilities {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
    };
    static_assert(CAP_WAKE_ALARM >= 32);
    static constexpr std::uint32_t bit() { return 1u << (CAP_WAKE_ALARM - 32); }
    static bool read(Capabilities& capabilities) {
        return syscall(SYS_capget, &capabilities.header, capabilities.data) == 0;
    }
    Capabilities m_saved;
};

// What the kernel shows of a timer descriptor: "clockid: 8" is CLOCK_REALTIME_ALARM.
std::string fdInfo(int fd) {
    std::ifstream file("/proc/self/fdinfo/" + std::to_string(fd));
    return std::string(std::istreambuf_iterator<char>(file), {});
}

double secondsLeft(int fd) {
    itimerspec spec{};
    if (timerfd_gettime(fd, &spec) != 0) return -1;
    return static_cast<double>(spec.it_value.tv_sec) + static_cast<double>(spec.it_value.tv_nsec) / 1e9;
}

// The controller over the real wake timers, with a clock far ahead of any real one, so that the
// runs' starts lie ahead of the kernel's clock too (and within its range, which ends in 2262).
class SystemWakeSchedulerTest : public ::testing::Test {
protected:
    static Date start() { return test::utcDate("2200-01-01T00:00:00Z"); }

    test::ScopedUserContext user{start(), TimeZone::utc(), Locale("en_US")};
    test::ManualWallClock clock{start(), &user.context()};
    ManualMainQueue queue;
    NotificationCenter center;
    UserDefaults defaults{std::make_unique<InMemoryDefaultsBackend>(), center};
    SystemWakeScheduler wakes;
    ScheduledRunsController runs{defaults, ScheduledRunsController::Surroundings{clock, queue, wakes}};

    static ScheduledRun run(std::string id, Date at) {
        return ScheduledRun(std::move(id), at, 30, false, ScheduledRun::Source::manual, false);
    }
};

TEST_F(SystemWakeSchedulerTest, WithoutTheCapabilityWakesAreRefused) {
    const WithoutWakeAlarm without;
    ASSERT_TRUE(runs.add(run("later", start().adding(3600))));
    EXPECT_EQ(runs.wakeSupport(), WakeSupport::needsPrivileges);
    EXPECT_FALSE(runs.list().runs()[0].wakeScheduled);
    EXPECT_FALSE(wakes.descriptor("later"));
}

TEST_F(SystemWakeSchedulerTest, WithTheCapabilityEachRunHasAnAlarmAtItsStartUntilItGoes) {
    if (!WithoutWakeAlarm::permitted()) GTEST_SKIP() << "the test runs without CAP_WAKE_ALARM";
    ASSERT_TRUE(runs.add(run("first", start().adding(3600))));
    ASSERT_TRUE(runs.add(run("second", start().adding(3600 + 1000))));
    EXPECT_EQ(runs.wakeSupport(), WakeSupport::available);
    const auto first = wakes.descriptor("first");
    const auto second = wakes.descriptor("second");
    ASSERT_TRUE(first && second);
    EXPECT_NE(fdInfo(*first).find("clockid: 8\n"), std::string::npos);
    EXPECT_NE(fdInfo(*first).find("settime flags: 01\n"), std::string::npos) << "armed at an absolute time";
    // Both wait for their own start: 1,000 s apart, whatever the real time is.
    EXPECT_NEAR(secondsLeft(*second) - secondsLeft(*first), 1000, 0.5);
    EXPECT_GT(secondsLeft(*first), 0);

    runs.remove("first");
    EXPECT_FALSE(wakes.descriptor("first"));
    errno = 0;
    EXPECT_EQ(fcntl(*first, F_GETFD), -1);
    EXPECT_EQ(errno, EBADF);
    EXPECT_TRUE(wakes.descriptor("second"));
}

}  // namespace
}  // namespace beamwisp
