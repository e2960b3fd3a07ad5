/*
 * Folds a burst of model changes into a single handler call on the main queue: while one delivery
 * is pending, further signals are dropped.
 */
#include "Beamwisp/KeepAwakeModel/StateObservation.hpp"

#include "Beamwisp/KeepAwakeModel/KeepAwakeModel.hpp"

namespace beamwisp {

StateObservation::StateObservation(KeepAwakeModel& model, MainQueue& mainQueue, std::function<void()> handler)
    : m_mainQueue(mainQueue),
      m_handler(std::move(handler)) {
    QObject::connect(&model, &KeepAwakeModel::stateChanged, &m_context, [this] {
        if (m_pending) return;
        m_pending = true;
        m_mainQueue.async([alive = std::weak_ptr<const bool>(m_alive), this] {
            if (!alive.lock()) return;
            // Cleared before the handler runs, so a change the handler itself causes queues
            // another delivery.
            m_pending = false;
            m_handler();
        });
    });
}

}  // namespace beamwisp
