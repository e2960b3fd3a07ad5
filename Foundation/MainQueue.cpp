#include "Foundation/MainQueue.hpp"

#include <stdexcept>

namespace beamwisp {
namespace {

std::mutex sharedMutex;
std::shared_ptr<MainQueue> sharedQueue;

}  // namespace

MainQueue& MainQueue::shared() {
    const std::lock_guard lock(sharedMutex);
    if (!sharedQueue)
        throw std::logic_error("MainQueue::shared() asked before a main queue was installed with MainQueue::setShared");
    return *sharedQueue;
}

void MainQueue::setShared(std::shared_ptr<MainQueue> queue) {
    const std::lock_guard lock(sharedMutex);
    sharedQueue = std::move(queue);
}

ManualMainQueue::ManualMainQueue() : m_mainThread(std::this_thread::get_id()) {}

void ManualMainQueue::async(std::function<void()> work) {
    const std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(work));
}

bool ManualMainQueue::isMainThread() const { return std::this_thread::get_id() == m_mainThread; }

std::size_t ManualMainQueue::runOneTurn() {
    // New work goes to the back, so the first `queued` items are exactly those of this turn.
    const std::size_t queued = pendingCount();
    for (std::size_t i = 0; i < queued; ++i) {
        std::function<void()> work;
        {
            const std::lock_guard lock(m_mutex);
            // Work that ran turns of its own may already have run the rest of this one.
            if (m_queue.empty()) return i;
            work = std::move(m_queue.front());
            m_queue.pop_front();
        }
        work();
    }
    return queued;
}

std::size_t ManualMainQueue::drain(std::size_t maxTurns) {
    std::size_t turns = 0;
    while (turns < maxTurns && pendingCount() > 0) {
        runOneTurn();
        ++turns;
    }
    return turns;
}

std::size_t ManualMainQueue::pendingCount() const {
    const std::lock_guard lock(m_mutex);
    return m_queue.size();
}

}  // namespace beamwisp
