#include "Linux/Clock/ClockJumpTimer.hpp"

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace beamwisp {

namespace {

class KernelClockJumpTimer final : public ClockJumpTimer {
public:
    explicit KernelClockJumpTimer(UniqueFd timer) : m_timer(std::move(timer)) {}

    int descriptor() const override { return m_timer.get(); }

    bool takeClockSet() override {
        std::uint64_t expirations = 0;
        const bool set = ::read(m_timer.get(), &expirations, sizeof expirations) < 0 && errno == ECANCELED;
        // A cancelled timer stays cancelled until it is set again.
        if (set) arm(m_timer.get());
        return set;
    }

    // Far enough ahead to never come (the kernel clamps it to its own limit), and not 0, which
    // would disarm the timer.
    static int arm(int timer) {
        itimerspec never{};
        never.it_value.tv_sec = static_cast<time_t>(1) << 40;
        return ::timerfd_settime(timer, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &never, nullptr);
    }

private:
    UniqueFd m_timer;
};

}  // namespace

tl::expected<std::unique_ptr<ClockJumpTimer>, DBusError> ClockJumpTimer::open() {
    UniqueFd timer(::timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC | TFD_NONBLOCK));
    if (!timer) return tl::unexpected(DBusError::fromErrno(-errno));
    if (KernelClockJumpTimer::arm(timer.get()) != 0) return tl::unexpected(DBusError::fromErrno(-errno));
    return std::make_unique<KernelClockJumpTimer>(std::move(timer));
}

}  // namespace beamwisp
