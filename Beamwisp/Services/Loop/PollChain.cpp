/*
 * Runs a chain of reads in which each one arms the next. The mutex guards the generation and the
 * armed wait, which the owner's thread and the queue share.
 */
#include "Beamwisp/Services/Loop/PollChain.hpp"

namespace beamwisp {

void PollChain::cancelArmed() {
    if (m_armed) m_queue.cancel(*m_armed);
    m_armed.reset();
}

void PollChain::arm(double wait, std::uint64_t generation, Read read, bool first) {
    auto next = [this, generation, first, read = std::move(read)] {
        // The reset happens here, on the queue, because the throttle has no lock and an older read
        // may still be using it.
        if (first) m_throttle.reset();
        poll(generation, read);
    };
    if (wait > 0) {
        m_armed = m_queue.asyncAfter(wait, std::move(next));
    } else {
        // No identifier is kept for an immediate read; if the chain is stopped first, the
        // generation check in poll() ends it.
        m_queue.async(std::move(next));
    }
}

void PollChain::restart(Read read, double after) {
    const std::lock_guard lock(m_mutex);
    cancelArmed();
    arm(after, ++m_generation, std::move(read), true);
}

void PollChain::stop() {
    const std::lock_guard lock(m_mutex);
    ++m_generation;
    cancelArmed();
}

std::uint64_t PollChain::generation() const {
    const std::lock_guard lock(m_mutex);
    return m_generation;
}

void PollChain::poll(std::uint64_t generation, const Read& read) {
    if (this->generation() != generation || !m_throttle.begin()) return;
    const SerialQueue::Timing& timing = m_queue.timing();
    const double started = timing.now();
    // Called without the mutex, so stop() and restart() needn't wait for a slow read.
    const bool goesOn = read(generation);
    const double wait = m_throttle.finish(timing.now() - started);
    if (!goesOn) return;
    // Checked and armed at once, so a stop meanwhile either comes first or cancels this.
    const std::lock_guard lock(m_mutex);
    if (m_generation != generation) return;
    arm(wait, generation, read, false);
}

}  // namespace beamwisp
