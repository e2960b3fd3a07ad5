#pragma once

#include "Foundation/MainQueue.hpp"

#include <QObject>

#include <functional>
#include <initializer_list>
#include <memory>

namespace beamwisp {

class KeepAwakeModel;

// Follows the model's state (or other properties of it) for one owner: after a change the handler
// runs on a later main-queue turn, once for however many changes arrived meanwhile, so it sees the
// model of that moment. Nothing runs once the observation is gone. Main thread only.
class StateObservation {
public:
    using Signal = void (KeepAwakeModel::*)();

    // The model and the queue must outlive the observation.
    StateObservation(KeepAwakeModel& model, MainQueue& mainQueue, std::function<void()> handler);
    // Follows each of `followed` in place of the state alone.
    StateObservation(KeepAwakeModel& model, MainQueue& mainQueue, std::initializer_list<Signal> followed,
                     std::function<void()> handler);
    StateObservation(const StateObservation&) = delete;
    StateObservation& operator=(const StateObservation&) = delete;

private:
    void changed();

    MainQueue& m_mainQueue;
    std::function<void()> m_handler;
    bool m_pending = false;
    QObject m_context;  // ends the connection with the observation
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

}  // namespace beamwisp
