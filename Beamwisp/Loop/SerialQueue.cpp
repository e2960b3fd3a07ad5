/*
 * Feeds one worker thread from a deque guarded by a mutex, which is released while an item runs so
 * that the item can queue more. One condition variable serves both sides: it wakes the worker for
 * new items or shutdown, and drain when an item finishes.
 */
#include "Beamwisp/Loop/SerialQueue.hpp"

#include <pthread.h>

#include <cassert>

namespace beamwisp {
namespace {

std::string threadName(const std::string& label) {
    // A label "a.b.activity" gives "activity". Linux refuses thread names over 15 bytes, hence the
    // cut.
    const auto dot = label.rfind('.');
    return (dot == std::string::npos ? label : label.substr(dot + 1)).substr(0, 15);
}

}  // namespace

SerialQueue::SerialQueue(std::string label) : m_label(std::move(label)), m_thread([this] { run(); }) {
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
    m_changed.notify_all();
}

void SerialQueue::drain() {
    assert(std::this_thread::get_id() != m_thread.get_id());
    std::unique_lock lock(m_mutex);
    // With 5 items handed over and 3 finished, this waits for 5; items queued later do not prolong
    // it.
    const std::uint64_t target = m_handedOver;
    m_changed.wait(lock, [&] { return m_finished >= target; });
}

void SerialQueue::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || !m_work.empty(); });
        // An empty deque here means stopping, so shutdown still runs what was queued.
        if (m_work.empty()) return;
        std::function<void()> work = std::move(m_work.front());
        m_work.pop_front();
        lock.unlock();
        work();
        work = nullptr;  // what the work held goes before it counts as finished
        lock.lock();
        ++m_finished;
        m_changed.notify_all();
    }
}

}  // namespace beamwisp
