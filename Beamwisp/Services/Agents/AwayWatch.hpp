#pragma once

#include "Beamwisp/Services/Agents/AgentSessionList.hpp"
#include "Beamwisp/Services/Loop/WallClock.hpp"
#include "BeamwispKit/Away/AwayTracker.hpp"
#include "Linux/Idle/InputIdleTime.hpp"
#include "Linux/Session/AwayEvents.hpp"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace beamwisp {

class KeepAwakeModel;

// Notices when the user leaves the computer and comes back, lets the away tracker record what
// happened meanwhile, and publishes the recap of an absence that earned one.
//
// Leaving: the displays going to sleep (the reason `lid` while the lid is closed, else `display`),
// the computer about to sleep, the session switched away from, and the screen locked; long input
// idleness is told from outside through leave(). Returning: the displays waking unless the screen
// is locked, the session back unless the screen is locked or the displays asleep, and unlocking
// unless the displays are asleep.
//
// Main thread only.
class AwayWatch final : public QObject {
    Q_OBJECT

public:
    struct Surroundings {
        WallClock& clock;
        AwayEventSource& events;
        InputIdleTime* idleTime = nullptr;  // absent: the user counts as idle for no time
    };

    // The longest idle time that moves the start of an absence back.
    static constexpr double maxIdleSeconds = 86400;

    // Each must outlive the watch. Nothing is observed until start.
    explicit AwayWatch(Surroundings surroundings, QObject* parent = nullptr);
    ~AwayWatch() override;

    // Observable: recapChanged tells of each change, never of an equal value.
    const std::optional<AwayRecap>& recap() const { return m_recap; }
    // The recap card clears it when the user dismisses it.
    void setRecap(std::optional<AwayRecap> recap);
    // Called after each new recap is published, also one equal to the one shown.
    void setOnRecap(std::function<void(const AwayRecap&)> onRecap) { m_onRecap = std::move(onRecap); }

    AwayTracker& tracker() { return m_tracker; }
    bool isRunning() const { return m_running; }
    bool isLocked() const { return m_locked; }
    bool screensAsleep() const { return m_screensAsleep; }

    // Keeps the model (weakly, like the sessions) and, unless running already, starts following
    // the away events.
    void start(KeepAwakeModel& model, std::weak_ptr<const AgentSessionList> agents);
    // Stops following them, drops an open absence without a recap and clears the recap.
    void stop();
    // Opens an absence, or moves an open one's start earlier and its reason to `lid`. Without
    // `idleSeconds` the input idle time is read. The start is that much before now, the idle time
    // taken as 0 to 86,400 s.
    void leave(AwayReason reason, std::optional<double> idleSeconds = std::nullopt);
    // Closes the open absence, publishing its recap when it earned one.
    void returned();
    // While an absence is open, records what the agent sessions did; nothing otherwise.
    void observe(const std::vector<AgentSession>& sessions);

Q_SIGNALS:
    void recapChanged();
    // After anything that may have changed whether it runs, an absence is open, the screen is
    // locked or the displays are asleep.
    void watchChanged();

private:
    void handle(AwayEvent event);
    std::optional<std::vector<AwaySession>> currentSessions() const;
    void observeModel();
    void modelChanged();

    Surroundings m_surroundings;
    std::optional<AwayRecap> m_recap;
    std::function<void(const AwayRecap&)> m_onRecap;
    QPointer<KeepAwakeModel> m_model;
    std::weak_ptr<const AgentSessionList> m_agents;
    AwayTracker m_tracker;
    bool m_locked = false;
    bool m_screensAsleep = false;
    bool m_running = false;
    std::vector<QMetaObject::Connection> m_modelObservation;  // armed: one connection per observed property
};

}  // namespace beamwisp
