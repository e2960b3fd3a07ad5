#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace beamwisp {

// The clock of every deadline a loop keeps: monotonic, so wall-clock changes move no timer.
using MonotonicClock = std::chrono::steady_clock;

// Runs callbacks when file descriptors become ready or deadlines pass. The platform backends
// register their descriptors here and never block; the helper daemon and the tests drive a
// PollLoop, the application drives the same registrations from its own event loop.
// One thread: a loop and everything registered with it are used from the thread that runs it.
class EventLoop {
public:
    virtual ~EventLoop() = default;

    // A registration; destroying it unregisters, so a callback never outlives its owner.
    class Watch {
    public:
        virtual ~Watch() = default;
        // The poll(2) events to wait for; 0 waits for nothing (errors and hang-ups still arrive).
        virtual void setEvents(short events) = 0;
    };
    class Timer {
    public:
        virtual ~Timer() = default;
        // Fires once at `deadline`; a later call moves it; nullopt disarms it.
        virtual void arm(std::optional<MonotonicClock::time_point> deadline) = 0;
    };

    // `callback` receives the revents of poll(2). The descriptor stays the caller's.
    virtual std::unique_ptr<Watch> watch(int fd, short events, std::function<void(short revents)> callback) = 0;
    virtual std::unique_ptr<Timer> timer(std::function<void()> callback) = 0;
    // Runs `callback` on a later turn of the loop, in the order posted.
    virtual void post(std::function<void()> callback) = 0;
};

}  // namespace beamwisp
