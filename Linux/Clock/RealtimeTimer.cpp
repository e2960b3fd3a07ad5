#include "Linux/Clock/RealtimeTimer.hpp"

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>

namespace beamwisp {
namespace {

// The last whole second that the kernel's timers hold (KTIME_MAX, in 2262).
constexpr double latestSeconds = 9'223'372'036;

}  // namespace

tl::expected<RealtimeTimer, POSIXError> RealtimeTimer::open(Clock clock) {
    const clockid_t id = clock == Clock::wakeAlarm ? CLOCK_REALTIME_ALARM : CLOCK_REALTIME;
    UniqueFd fd(::timerfd_create(id, TFD_CLOEXEC | TFD_NONBLOCK));
    if (!fd) return tl::unexpected(POSIXError(errno));
    return RealtimeTimer(std::move(fd));
}

tl::expected<void, POSIXError> RealtimeTimer::arm(double unixSeconds) {
    // A zero it_value would disarm: a time at or before the epoch (or no time) expires at once.
    if (!(unixSeconds >= 1)) unixSeconds = 1;
    // The kernel keeps timer times in signed 64-bit nanoseconds: a later time never comes, and
    // one beyond time_t does not convert.
    unixSeconds = std::min(unixSeconds, latestSeconds);
    itimerspec spec{};
    const double whole = std::floor(unixSeconds);
    spec.it_value.tv_sec = static_cast<time_t>(whole);
    spec.it_value.tv_nsec = static_cast<long>(std::ceil((unixSeconds - whole) * 1e9));
    if (spec.it_value.tv_nsec >= 1'000'000'000) {
        spec.it_value.tv_sec += 1;
        spec.it_value.tv_nsec = 0;
    }
    if (::timerfd_settime(m_fd.get(), TFD_TIMER_ABSTIME, &spec, nullptr) != 0) return tl::unexpected(POSIXError(errno));
    return {};
}

bool RealtimeTimer::takeExpiry() {
    std::uint64_t expirations = 0;
    return ::read(m_fd.get(), &expirations, sizeof expirations) == sizeof expirations && expirations > 0;
}

}  // namespace beamwisp
