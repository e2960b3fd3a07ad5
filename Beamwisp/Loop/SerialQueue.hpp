#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace beamwisp {

// Work run one item at a time, in the order it was handed over, on a thread of its own, so that
// slow file work stays off the main thread. Work must not throw.
class SerialQueue {
public:
    // Starts the thread. The label names the queue in the system's thread list (its last
    // dot-separated part, cut to 15 bytes).
    explicit SerialQueue(std::string label);
    // Runs what is still queued, then ends the thread.
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    const std::string& label() const { return m_label; }
    // Callable from any thread.
    void async(std::function<void()> work);
    // Blocks until every item handed over before the call has run. Never called from the queue's
    // own work.
    void drain();

private:
    void run();

    std::string m_label;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_work;
    std::uint64_t m_handedOver = 0;  // items ever queued
    std::uint64_t m_finished = 0;    // items that have run
    bool m_stopping = false;
    std::thread m_thread;  // last, so it starts after everything it reads exists
};

}  // namespace beamwisp
