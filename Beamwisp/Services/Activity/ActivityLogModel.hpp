#pragma once

#include "Beamwisp/Services/KeepAwakeModel/StateObservation.hpp"
#include "Beamwisp/Services/Loop/SerialQueue.hpp"
#include "Beamwisp/Services/Loop/WallClock.hpp"
#include "BeamwispKit/Activity/ActivityDay.hpp"
#include "BeamwispKit/Activity/ActivityRecorder.hpp"
#include "BeamwispKit/Activity/ActivityStore.hpp"
#include "BeamwispKit/Activity/ActivityTimeline.hpp"
#include "Foundation/MainQueue.hpp"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <vector>

namespace beamwisp {

class KeepAwakeModel;

// The application's side of the activity log: every change of the keep-awake state goes to the
// recorder, whose records are written to the store on a file queue of its own and kept in the
// timeline that the history lists. While a span of awake time is open, a checkpoint closes it
// every 900 s and opens the next, so a long stretch is logged as it goes.
//
// Main thread only; only the store's file work runs on the file queue, one call at a time in the
// order handed over. Its results come back through the main queue and are dropped when this
// object is gone, or, for a load, when the history was cleared since it was started.
class ActivityLogModel final : public QObject {
    Q_OBJECT

public:
    struct Surroundings {
        WallClock& clock;
        MainQueue& mainQueue;
    };

    // Reads no file, arms no timer and observes nothing.
    ActivityLogModel(std::shared_ptr<ActivityStore> store, Surroundings surroundings, QObject* parent = nullptr);
    ~ActivityLogModel() override;

    // Loads the history, records the current state and follows the model's state from then on.
    // The model is held weakly. Called once.
    void start(KeepAwakeModel& model);
    // Closes the open span and waits until the file queue has written everything handed to it.
    // Called once, at termination.
    void stop();
    // Empties the timeline and deletes the activity files; an open span starts again now, so no
    // time from before the clear is counted afterwards.
    void clearHistory();

    // Observable: timelineChanged tells of every change, never of an equal value.
    const ActivityTimeline& timeline() const { return m_timeline; }
    // The timeline's events (no spans), newest first.
    std::vector<ActivityRecord> recentEvents() const;
    // Seven days of awake time ending on the day of `now`, in the user's calendar, oldest first;
    // the open span counts up to `now`.
    std::vector<ActivityDay> lastSevenDays(Date now) const;

    // The queue of the store's work; tests drain it by hand.
    SerialQueue& fileQueue() { return m_fileQueue; }

Q_SIGNALS:
    void timelineChanged();

private:
    void append(const std::vector<ActivityRecord>& records);
    void reloadIfNeeded();
    void updateCheckpointTimer();
    void armCheckpoint();
    // The model's current state to the recorder, and what it makes to the log.
    void observeModel();
    void setTimeline(ActivityTimeline timeline);
    // Loads on the file queue; `loaded` runs on the main thread while this object exists.
    void load(std::function<void(ActivityLogModel&, std::vector<ActivityRecord>)> loaded);

    Surroundings m_surroundings;
    QPointer<KeepAwakeModel> m_model;
    ActivityRecorder m_recorder;
    std::shared_ptr<ActivityStore> m_store;
    std::unique_ptr<WallClock::Wake> m_checkpoint;
    std::uint64_t m_generation = 0;
    bool m_reloading = false;
    std::vector<ActivityRecord> m_sinceReload;
    ActivityTimeline m_timeline;
    // Several changes before the handling runs are handled once, with the state of that moment.
    std::unique_ptr<StateObservation> m_stateObservation;
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
    SerialQueue m_fileQueue;  // last: its remaining work runs before anything else goes
};

}  // namespace beamwisp
