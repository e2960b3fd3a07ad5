#pragma once

#include "Linux/Loop/EventLoop.hpp"

#include <deque>
#include <map>
#include <memory>

namespace beamwisp {

// An EventLoop on poll(2), for programs without an event loop of their own (the helper daemon,
// the command-line tool) and for tests.
class PollLoop final : public EventLoop {
public:
    PollLoop();
    ~PollLoop() override;
    PollLoop(const PollLoop&) = delete;
    PollLoop& operator=(const PollLoop&) = delete;

    std::unique_ptr<Watch> watch(int fd, short events, std::function<void(short revents)> callback) override;
    std::unique_ptr<Timer> timer(std::function<void()> callback) override;
    void post(std::function<void()> callback) override;

    // Waits at most `timeout` for something to do, then does all of it: posted callbacks first,
    // then due timers, then ready descriptors. Returns whether anything ran.
    bool runOnce(std::chrono::milliseconds timeout);
    // Turns until `done` holds or `timeout` has passed; returns `done()`.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

private:
    struct Registration;
    class PollWatch;
    class PollTimer;
    bool runPosted();
    bool runDueTimers();
    std::optional<MonotonicClock::time_point> earliestDeadline() const;

    std::shared_ptr<std::map<std::uint64_t, Registration*>> m_watches;
    std::shared_ptr<std::map<std::uint64_t, PollTimer*>> m_timers;
    std::deque<std::function<void()>> m_posted;
    std::uint64_t m_nextId = 1;
};

}  // namespace beamwisp
