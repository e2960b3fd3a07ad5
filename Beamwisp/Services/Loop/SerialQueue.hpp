#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace beamwisp {

// Work run one item at a time, in the order it was handed over, on a thread of its own, so that
// slow file work stays off the main thread. Work must not throw.
//
// Work can also be handed over to run after a while: the queue's own thread waits for it, so a
// periodic read timed this way wakes only that thread, once a period.
class SerialQueue {
public:
    // The time delayed work is counted in, in seconds from an arbitrary start.
    class Timing {
    public:
        virtual ~Timing() = default;
        // Callable from any thread.
        virtual double now() const = 0;
        // Whether time passes by itself, so the queue's thread waits for delayed work on its own.
        // Otherwise (a clock moved by hand) delayed work falls due only as the queue next looks:
        // when it is handed work, told the time moved, or drained.
        virtual bool passesByItself() const = 0;
    };
    // The monotonic clock: it neither moves when the clock is set nor runs while the computer sleeps.
    static Timing& monotonic();

    // Starts the thread. The label names the queue in the system's thread list (its last
    // dot-separated part, cut to 15 bytes). The timing must outlive the queue.
    explicit SerialQueue(std::string label, Timing& timing = monotonic());
    // Runs what is still queued, then ends the thread; delayed work not yet due is dropped.
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    const std::string& label() const { return m_label; }
    const Timing& timing() const { return m_timing; }
    // Callable from any thread.
    void async(std::function<void()> work);
    // Hands `work` over once `seconds` have passed; returns what cancel() takes. Callable from
    // any thread.
    std::uint64_t asyncAfter(double seconds, std::function<void()> work);
    // Drops delayed work that has not been handed over yet; nothing for work already handed over
    // or run. Callable from any thread.
    void cancel(std::uint64_t delayed);
    // The seconds until each delayed item is due, earliest first.
    std::vector<double> delays() const;
    // For a timing moved by hand: hands over the delayed work that is due now.
    void timeMoved();
    // Blocks until every item handed over before the call has run, delayed work that is due by
    // then included. Never called from the queue's own work.
    void drain();

private:
    struct Delayed {
        double due;
        std::function<void()> work;
    };

    void run();
    // With the mutex held: the delayed item due first, or the end.
    std::map<std::uint64_t, Delayed>::iterator earliest();
    // Hands over the delayed work that is due. With the mutex held.
    void takeDue();

    std::string m_label;
    Timing& m_timing;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_work;
    std::map<std::uint64_t, Delayed> m_delayed;
    std::uint64_t m_nextDelayed = 1;
    std::uint64_t m_handedOver = 0;  // items ever queued
    std::uint64_t m_finished = 0;    // items that have run
    bool m_stopping = false;
    std::thread m_thread;  // last, so it starts after everything it reads exists
};

}  // namespace beamwisp
