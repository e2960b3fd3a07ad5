#pragma once

#include "Beamwisp/Services/Loop/WallClock.hpp"
#include "Beamwisp/Services/Sessions/WakeScheduling.hpp"
#include "BeamwispKit/Preferences/CoalescedDefaultsObserver.hpp"
#include "BeamwispKit/Scheduling/ScheduledRunList.hpp"
#include "BeamwispKit/Scheduling/WakeSupport.hpp"
#include "Foundation/MainQueue.hpp"

#include <QObject>
#include <QPointer>

#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace beamwisp {

class KeepAwakeModel;
class UserDefaults;

// Owns the user's scheduled runs: keeps the list in the defaults ("beamwisp.scheduledRuns"), puts
// each run's holder into the keep-awake model while the run needs the computer awake, arms one
// timer for the next start or end of a run, asks the system to wake the computer at each run's
// start, and turns an agent's usage-limit message into a run.
//
// A holder goes into the model only when the model's state lacks an equal one, and each time with
// a refresh of the model; a waiting holder carries the time it was made, so it is set anew at
// every pass. Holders are never taken out when their run ends: each expires at its run's end.
//
// The system forgets its wakes when the program ends: at start the wake of every stored run that
// has one and starts later is asked for again, and a run whose wake is refused loses its mark.
// Only `list` and `wakeSupport` notify, and only when they change. Main thread only.
class ScheduledRunsController final : public QObject {
    Q_OBJECT

public:
    // The timer fires this long after the boundary it aims at, so the boundary has surely passed.
    static constexpr double timerDelay = 0.5;

    struct Surroundings {
        WallClock& clock;  // "now", and the timer of the next boundary
        MainQueue& mainQueue;
        WakeScheduling& wakes;
    };

    // Reads the stored list; nothing else happens until start. The defaults and everything in
    // `surroundings` must outlive the controller.
    ScheduledRunsController(UserDefaults& defaults, Surroundings surroundings, QObject* parent = nullptr);
    ~ScheduledRunsController() override;

    const ScheduledRunList& list() const { return m_list; }
    // What the system last answered to a wake request; unknown until one is made.
    WakeSupport wakeSupport() const { return m_wakeSupport; }

    // Follows the model (held weakly), its wakes from sleep and the defaults, asks again for the
    // stored wakes and brings the holders and the timer in line. Called once.
    void start(KeepAwakeModel& model);
    // Drops the timer and the observers; the holders stay in the model.
    void stop();

    // Adds a run that has not ended while there is room (a usage-limit run takes the place of the
    // earlier one, whose holder stays), with a wake at its start when the start lies ahead; true
    // when it was added. A run without a wake is still added, and wakeSupport tells why.
    bool add(ScheduledRun run);
    // Removes the run, its wake and its holder; an unknown id changes nothing.
    void remove(std::string_view id);
    // A run shortly before the reset an agent's message names; false when it names none or the
    // run cannot be added.
    bool addUsageLimitRun(std::string_view message);

Q_SIGNALS:
    void listChanged();
    void wakeSupportChanged();

private:
    void refreshSchedule();
    void publishHolders(Date now);
    void reloadFromDefaults();
    void save();
    void dropHolder(const ScheduledRun& run);
    void requestStoredWakes();
    void cancelWake(const ScheduledRun& run);
    void setList(ScheduledRunList list);
    void setWakeSupport(WakeSupport support);

    UserDefaults& m_defaults;
    Surroundings m_surroundings;
    ScheduledRunList m_list;
    WakeSupport m_wakeSupport = WakeSupport::unknown;
    QPointer<KeepAwakeModel> m_model;
    std::unique_ptr<WallClock::Wake> m_timer;
    QMetaObject::Connection m_wakeObserver;
    std::unique_ptr<CoalescedDefaultsObserver> m_defaultsObserver;
    std::set<std::string, std::less<>> m_published;  // the holder ids last put into the model
};

}  // namespace beamwisp
