/*
 * Repeats a read on a serial queue, where each round arms the next after a wait the throttle works
 * out from how long the read took. Restart and stop raise a generation number under the mutex, and
 * a round that carries an older number ends its chain.
 */
#include "Beamwisp/Loop/PollChain.hpp"

namespace beamwisp {

// Expects the caller to hold the mutex, as restart and stop do.
void PollChain::cancelArmed() {
    if (m_armed) m_queue.cancel(*m_armed);
    m_armed.reset();
}

void PollChain::restart(Read read) {
    std::uint64_t generation = 0;
    {
        const std::lock_guard lock(m_mutex);
        generation = ++m_generation;
        cancelArmed();
    }
    // The throttle is reset on the queue, where poll also uses it, so the two cannot overlap.
    m_queue.async([this, generation, read = std::move(read)] {
        m_throttle.reset();
        poll(generation, read);
    });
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
    read(generation);
    const double wait = m_throttle.finish(timing.now() - started);
    // Checked and armed at once, so a stop meanwhile either comes first or cancels this.
    const std::lock_guard lock(m_mutex);
    if (m_generation != generation) return;
    m_armed = m_queue.asyncAfter(wait, [this, generation, read] { poll(generation, read); });
}

}  // namespace beamwisp
