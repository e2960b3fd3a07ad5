#pragma once

#include "Beamwisp/Services/Loop/SerialQueue.hpp"
#include "BeamwispKit/Support/PollThrottle.hpp"

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

namespace beamwisp {

// A periodic read on a serial queue, as a chain of one-shot waits on the queue's own thread: each
// read, once done, arms the next there after the wait its throttle gives, so an idle poll wakes
// nothing but that thread, once a wait. Each start is a new generation: a read of an older one
// that is still running arms nothing, and whoever gets its result tells by the generation that it
// is stale. A read that hands its result over for its owner to act on can end the chain; the
// owner starts it again, at once or after a wait.
//
// Started and stopped from one thread (the owner's); the queue must finish its work before the
// chain goes.
class PollChain {
public:
    // Returns whether the chain goes on.
    using Read = std::function<bool(std::uint64_t generation)>;

    PollChain(SerialQueue& queue, PollThrottle throttle) : m_queue(queue), m_throttle(throttle) {}
    PollChain(const PollChain&) = delete;
    PollChain& operator=(const PollChain&) = delete;

    // Ends the chain there is and starts one whose reads are `read`: the first after `after`
    // seconds (at once by default), with the throttle back at its base.
    void restart(Read read, double after = 0);
    // Ends the chain: nothing more is read, and a read still running arms nothing.
    void stop();
    // The current generation; a result of another is stale.
    std::uint64_t generation() const;

    // For tests, while the queue is idle: the pacing.
    const PollThrottle& throttle() const { return m_throttle; }

private:
    // On the queue.
    void poll(std::uint64_t generation, const Read& read);
    // With the mutex held.
    void arm(double wait, std::uint64_t generation, Read read, bool first);
    void cancelArmed();

    SerialQueue& m_queue;
    PollThrottle m_throttle;  // the queue's only
    mutable std::mutex m_mutex;
    std::uint64_t m_generation = 0;
    std::optional<std::uint64_t> m_armed;  // the delayed next read
};

}  // namespace beamwisp
