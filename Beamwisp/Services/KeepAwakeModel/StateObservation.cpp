/*
 * Collapses a burst of model signals into one handler call on the main queue: the first signal
 * queues it, and later ones find the flag set and return.
 */
#include "Beamwisp/Services/KeepAwakeModel/StateObservation.hpp"

#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"

namespace beamwisp {

StateObservation::StateObservation(KeepAwakeModel& model, MainQueue& mainQueue, std::function<void()> handler)
    : StateObservation(model, mainQueue, {&KeepAwakeModel::stateChanged}, std::move(handler)) {}

StateObservation::StateObservation(KeepAwakeModel& model, MainQueue& mainQueue, std::initializer_list<Signal> followed,
                                   std::function<void()> handler)
    : m_mainQueue(mainQueue),
      m_handler(std::move(handler)) {
    for (const Signal signal : followed) QObject::connect(&model, signal, &m_context, [this] { changed(); });
}

void StateObservation::changed() {
    if (m_pending) return;
    m_pending = true;
    // The queued work can outlive the observation, so the weak pointer is checked before any
    // member is touched.
    m_mainQueue.async([alive = std::weak_ptr<const bool>(m_alive), this] {
        if (!alive.lock()) return;
        // Cleared before the handler runs, so a change made by the handler queues another call.
        m_pending = false;
        m_handler();
    });
}

}  // namespace beamwisp
