/*
 * Runs handed-over work on one thread, with a single mutex guarding both the ready list and the
 * delayed map. Delayed items move from the map to the ready list when due, and run() takes from
 * the front of that list. Two counters, one for items handed over and one for items finished, let
 * drain() know when its share is done. One condition variable serves both the queue's thread and
 * the drain() callers.
 */
#include "Beamwisp/Services/Loop/SerialQueue.hpp"

#include <pthread.h>

#include <algorithm>
#include <cassert>
#include <chrono>

namespace beamwisp {
namespace {

std::string threadName(const std::string& label) {
    // Linux refuses thread names over 15 bytes plus the terminator, hence the cut:
    // "a.power-sampling-queue" becomes "power-sampling-".
    const auto dot = label.rfind('.');
    return (dot == std::string::npos ? label : label.substr(dot + 1)).substr(0, 15);
}

class MonotonicTiming final : public SerialQueue::Timing {
public:
    double now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    bool passesByItself() const override { return true; }
};

}  // namespace

SerialQueue::Timing& SerialQueue::monotonic() {
    static MonotonicTiming timing;
    return timing;
}

SerialQueue::SerialQueue(std::string label, Timing& timing)
    : m_label(std::move(label)),
      m_timing(timing),
      m_thread([this] { run(); }) {
    ::pthread_setname_np(m_thread.native_handle(), threadName(m_label).c_str());
}

SerialQueue::~SerialQueue() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void SerialQueue::async(std::function<void()> work) {
    {
        const std::lock_guard lock(m_mutex);
        m_work.push_back(std::move(work));
        ++m_handedOver;
    }
    // Wakes all waiters, because a single notification could go to a drain() caller instead of the
    // queue's thread.
    m_changed.notify_all();
}

std::uint64_t SerialQueue::asyncAfter(double seconds, std::function<void()> work) {
    std::uint64_t id = 0;
    {
        const std::lock_guard lock(m_mutex);
        id = m_nextDelayed++;
        // A negative delay counts as zero, so the item is due at once.
        m_delayed.emplace(id, Delayed{m_timing.now() + std::max(seconds, 0.0), std::move(work)});
    }
    m_changed.notify_all();
    return id;
}

void SerialQueue::cancel(std::uint64_t delayed) {
    const std::lock_guard lock(m_mutex);
    m_delayed.erase(delayed);
}

std::vector<double> SerialQueue::delays() const {
    const std::lock_guard lock(m_mutex);
    const double now = m_timing.now();
    std::vector<double> delays;
    // Overdue items that have not been taken yet show as negative seconds.
    for (const auto& [id, delayed] : m_delayed) delays.push_back(delayed.due - now);
    std::ranges::sort(delays);
    return delays;
}

void SerialQueue::timeMoved() {
    {
        const std::lock_guard lock(m_mutex);
        takeDue();
    }
    m_changed.notify_all();
}

void SerialQueue::drain() {
    assert(std::this_thread::get_id() != m_thread.get_id());
    std::unique_lock lock(m_mutex);
    takeDue();
    m_changed.notify_all();
    // Read after takeDue(), so due delayed work counts. With 5 handed over and 3 finished, this
    // waits for 2 more and ignores a sixth added meanwhile.
    const std::uint64_t target = m_handedOver;
    m_changed.wait(lock, [&] { return m_finished >= target; });
}

// Earliest first; ids break ties in the order the work was handed over.
std::map<std::uint64_t, SerialQueue::Delayed>::iterator SerialQueue::earliest() {
    return std::ranges::min_element(m_delayed, {}, [](const auto& entry) { return entry.second.due; });
}

void SerialQueue::takeDue() {
    const double now = m_timing.now();
    for (;;) {
        const auto due = earliest();
        if (due == m_delayed.end() || due->second.due > now) return;
        m_work.push_back(std::move(due->second.work));
        ++m_handedOver;
        m_delayed.erase(due);
    }
}

void SerialQueue::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        takeDue();
        if (m_work.empty()) {
            // Checked only once the ready list is empty, so queued work still runs before the
            // thread ends.
            if (m_stopping) return;
            if (m_delayed.empty() || !m_timing.passesByItself()) {
                m_changed.wait(lock);
            } else {
                // Rounded up, so a remainder under a nanosecond does not become a zero wait that
                // spins.
                const std::chrono::duration<double> wait(earliest()->second.due - m_timing.now());
                m_changed.wait_for(lock, std::chrono::ceil<std::chrono::nanoseconds>(wait));
            }
            continue;
        }
        std::function<void()> work = std::move(m_work.front());
        m_work.pop_front();
        // Work runs unlocked, so it may itself call async(), asyncAfter() or cancel() without
        // deadlock.
        lock.unlock();
        work();
        work = nullptr;  // what the work held goes before it counts as finished
        lock.lock();
        ++m_finished;
        m_changed.notify_all();
    }
}

}  // namespace beamwisp
