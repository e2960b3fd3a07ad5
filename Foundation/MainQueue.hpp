#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace beamwisp {

// The hook to the main loop: work posted here runs on a later turn of the main loop, on the
// main thread. The application installs one backed by its event loop.
class MainQueue {
public:
    virtual ~MainQueue() = default;

    // Callable from any thread.
    virtual void async(std::function<void()> work) = 0;
    virtual bool isMainThread() const = 0;

    // The installed queue. Until one is installed, and after setShared(nullptr), asking throws
    // std::logic_error: work posted to a queue that no loop drains would never run. The reference
    // stays valid until the next setShared, so the application installs its queue once at
    // start-up, before other threads ask; tests install a ManualMainQueue and drain it.
    static MainQueue& shared();
    static void setShared(std::shared_ptr<MainQueue> queue);
};

// A queue that a test (or a simple loop) drains one turn at a time. Its main thread is the
// thread that created it.
class ManualMainQueue final : public MainQueue {
public:
    ManualMainQueue();

    void async(std::function<void()> work) override;
    bool isMainThread() const override;

    // Runs the work that was queued when the turn began; work queued meanwhile waits for the
    // next turn. Returns how many items ran. If an item throws, the items after it stay queued.
    // Work that runs turns itself (a nested loop) runs the rest, and this turn ends after it.
    std::size_t runOneTurn();
    // Turns until nothing is queued (at most maxTurns); returns the turns taken.
    std::size_t drain(std::size_t maxTurns = 1000);
    std::size_t pendingCount() const;

private:
    std::thread::id m_mainThread;
    mutable std::mutex m_mutex;
    std::deque<std::function<void()>> m_queue;
};

}  // namespace beamwisp
