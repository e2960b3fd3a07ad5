/*
 * Runs callbacks on one thread around poll(2). Watches and timers enter themselves in the loop's
 * registries under an id and leave them when destroyed, while posted callbacks wait in a queue.
 * Each runOnce either runs the posted batch or polls until the nearest deadline at the latest,
 * then fires due timers and calls the watches that are ready. Callbacks may create or destroy
 * registrations, so both passes work from a list of ids and look each one up again before calling
 * it.
 */
#include "Linux/Loop/PollLoop.hpp"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <vector>

namespace beamwisp {

struct PollLoop::Registration {
    int fd;
    short events;
    std::function<void(short)> callback;
};

// Registries are shared with the handles weakly, so a handle may outlive its loop.
class PollLoop::PollWatch final : public EventLoop::Watch {
public:
    PollWatch(std::weak_ptr<std::map<std::uint64_t, Registration*>> registry, std::uint64_t id, Registration entry)
        : m_registry(std::move(registry)),
          m_id(id),
          m_entry(std::move(entry)) {
        // The registry holds the address of m_entry, so this object must stay where it is; the
        // destructor removes the entry before m_entry dies.
        if (const auto registry = m_registry.lock()) registry->emplace(m_id, &m_entry);
    }
    ~PollWatch() override {
        if (const auto registry = m_registry.lock()) registry->erase(m_id);
    }
    // The loop reads the entry when it builds its next poll list, so a change made in a callback
    // counts from the next poll.
    void setEvents(short events) override { m_entry.events = events; }

private:
    std::weak_ptr<std::map<std::uint64_t, Registration*>> m_registry;
    std::uint64_t m_id;
    Registration m_entry;
};

class PollLoop::PollTimer final : public EventLoop::Timer {
public:
    PollTimer(std::weak_ptr<std::map<std::uint64_t, PollTimer*>> registry, std::uint64_t id,
              std::function<void()> callback)
        : m_registry(std::move(registry)),
          m_id(id),
          m_callback(std::move(callback)) {
        if (const auto registry = m_registry.lock()) registry->emplace(m_id, this);
    }
    ~PollTimer() override {
        if (const auto registry = m_registry.lock()) registry->erase(m_id);
    }
    // Only stores the deadline; the loop reads it when it next works out how long to wait.
    void arm(std::optional<MonotonicClock::time_point> deadline) override { m_deadline = deadline; }

    std::optional<MonotonicClock::time_point> deadline() const { return m_deadline; }
    // Disarms before running, so the callback may arm the timer again; runs a copy, so the
    // callback may also destroy the timer.
    void fire() {
        m_deadline.reset();
        const auto callback = m_callback;
        callback();
    }

private:
    std::weak_ptr<std::map<std::uint64_t, PollTimer*>> m_registry;
    std::uint64_t m_id;
    std::function<void()> m_callback;
    std::optional<MonotonicClock::time_point> m_deadline;
};

PollLoop::PollLoop()
    : m_watches(std::make_shared<std::map<std::uint64_t, Registration*>>()),
      m_timers(std::make_shared<std::map<std::uint64_t, PollTimer*>>()) {}

// Releases the registries; a handle destroyed later finds its weak pointer expired and has nothing
// to erase.
PollLoop::~PollLoop() = default;

std::unique_ptr<EventLoop::Watch> PollLoop::watch(int fd, short events, std::function<void(short)> callback) {
    // Watches and timers draw on one counter and ids are not reused, so a stale id in a running
    // pass cannot match a newer registration.
    return std::make_unique<PollWatch>(m_watches, m_nextId++, Registration{fd, events, std::move(callback)});
}

std::unique_ptr<EventLoop::Timer> PollLoop::timer(std::function<void()> callback) {
    return std::make_unique<PollTimer>(m_timers, m_nextId++, std::move(callback));
}

void PollLoop::post(std::function<void()> callback) { m_posted.push_back(std::move(callback)); }

bool PollLoop::runPosted() {
    // Only what was posted before this turn; callbacks that post again run on the next one.
    std::deque<std::function<void()>> batch;
    batch.swap(m_posted);
    for (auto& callback : batch) callback();
    return !batch.empty();
}

std::optional<MonotonicClock::time_point> PollLoop::earliestDeadline() const {
    std::optional<MonotonicClock::time_point> earliest;
    for (const auto& [id, timer] : *m_timers) {
        if (const auto deadline = timer->deadline(); deadline && (!earliest || *deadline < *earliest)) {
            earliest = deadline;
        }
    }
    return earliest;
}

bool PollLoop::runDueTimers() {
    const auto now = MonotonicClock::now();
    std::vector<std::uint64_t> due;
    // The map is walked in id order, so timers due in the same turn fire in order of creation, not
    // of deadline.
    for (const auto& [id, timer] : *m_timers) {
        if (const auto deadline = timer->deadline(); deadline && *deadline <= now) due.push_back(id);
    }
    // A callback may destroy a timer that is due later in this batch: look each one up again.
    for (const std::uint64_t id : due) {
        const auto found = m_timers->find(id);
        if (found != m_timers->end() && found->second->deadline()) found->second->fire();
    }
    return !due.empty();
}

bool PollLoop::runOnce(std::chrono::milliseconds timeout) {
    // Posted callbacks take a turn of their own; timers and descriptors get theirs on the next
    // call.
    if (runPosted()) return true;

    auto wait = timeout;
    if (const auto deadline = earliestDeadline()) {
        // Rounds up, since a deadline 0.4 ms away cut to 0 would make the loop spin until it
        // passed. With 2.3 ms left and a time-out of 10, the wait is 3 ms; a deadline already past
        // gives 0. The time-out must not be negative, as clamp needs its bounds in order.
        const auto untilDeadline = std::chrono::ceil<std::chrono::milliseconds>(*deadline - MonotonicClock::now());
        wait = std::clamp(untilDeadline, std::chrono::milliseconds(0), timeout);
    }

    std::vector<pollfd> fds;
    std::vector<std::uint64_t> ids;
    for (const auto& [id, entry] : *m_watches) {
        fds.push_back(pollfd{entry->fd, entry->events, 0});
        ids.push_back(id);
    }
    int ready = ::poll(fds.data(), fds.size(), static_cast<int>(wait.count()));
    // A signal that interrupts the wait is no failure: due timers still run, and the descriptor
    // pass is skipped because ready is negative.
    if (ready < 0 && errno != EINTR) throw std::system_error(errno, std::generic_category(), "poll");

    bool ran = runDueTimers();
    for (std::size_t i = 0; ready > 0 && i < fds.size(); ++i) {
        if (fds[i].revents == 0) continue;
        const auto found = m_watches->find(ids[i]);
        if (found == m_watches->end()) continue;        // unregistered by an earlier callback
        const auto callback = found->second->callback;  // the callback may destroy its watch
        callback(fds[i].revents);
        ran = true;
    }
    return ran;
}

// Asks done before the first turn, so a condition that already holds returns at once. A turn may
// end early, after a callback or a signal, so the time left is worked out afresh for each.
bool PollLoop::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = MonotonicClock::now() + timeout;
    while (!done()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - MonotonicClock::now());
        if (left <= std::chrono::milliseconds(0)) return done();
        runOnce(left);
    }
    return true;
}

}  // namespace beamwisp
