#include "Beamwisp/Services/Activity/ActivityLogModel.hpp"

#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"
#include "BeamwispKit/Activity/ActivitySummary.hpp"
#include "Foundation/AppIdentity.hpp"
#include "Foundation/Log.hpp"
#include "Foundation/UserContext.hpp"

#include <algorithm>
#include <exception>

namespace beamwisp {
namespace {

const Logger& activityLog() {
    static const Logger logger("activity");
    return logger;
}

}  // namespace

ActivityLogModel::ActivityLogModel(std::shared_ptr<ActivityStore> store, Surroundings surroundings, QObject* parent)
    : QObject(parent),
      m_surroundings(surroundings),
      m_store(std::move(store)),
      m_fileQueue(std::string(appIdentifier()) + ".activity") {}

ActivityLogModel::~ActivityLogModel() = default;

void ActivityLogModel::start(KeepAwakeModel& model) {
    m_model = &model;
    // Handed over before the first append, so the store has read its files before it writes the
    // first records; those wait in the timeline's early buffer until the load is in.
    load([generation = m_generation](ActivityLogModel& self, std::vector<ActivityRecord> loaded) {
        if (self.m_generation != generation) return;
        ActivityTimeline timeline = self.m_timeline;
        timeline.finishLoading(std::move(loaded));
        self.setTimeline(std::move(timeline));
        self.reloadIfNeeded();
    });
    observeModel();
    m_stateObservation = std::make_unique<StateObservation>(model, m_surroundings.mainQueue, [this] {
        if (m_model) observeModel();
    });
}

void ActivityLogModel::load(std::function<void(ActivityLogModel&, std::vector<ActivityRecord>)> loaded) {
    // The clock is read here: it belongs to the main queue, and the load only needs the time it was asked at.
    m_fileQueue.async([store = m_store, now = m_surroundings.clock.now(), &mainQueue = m_surroundings.mainQueue,
                       alive = std::weak_ptr<const bool>(m_alive), self = this, loaded = std::move(loaded)] {
        std::vector<ActivityRecord> records = store->load(now);
        mainQueue.async([alive, self, loaded, records = std::move(records)]() mutable {
            if (alive.lock()) loaded(*self, std::move(records));
        });
    });
}

void ActivityLogModel::observeModel() {
    if (m_model) append(m_recorder.observe(m_model->state(), m_surroundings.clock.now()));
    updateCheckpointTimer();
}

void ActivityLogModel::stop() {
    m_checkpoint.reset();
    append(m_recorder.flush(m_surroundings.clock.now()));
    m_fileQueue.drain();
}

void ActivityLogModel::clearHistory() {
    ++m_generation;
    ActivityTimeline timeline = m_timeline;
    timeline.clear();
    setTimeline(std::move(timeline));
    m_fileQueue.async([store = m_store] {
        try {
            store->clear();
        } catch (const std::exception& error) {
            activityLog().error("Couldn't clear the activity history: {}", {LogValue::publicText(error.what())});
        }
    });
    // The open span starts again now; what it had gathered is not logged.
    m_recorder.flush(m_surroundings.clock.now());
}

std::vector<ActivityRecord> ActivityLogModel::recentEvents() const {
    std::vector<ActivityRecord> events;
    for (auto record = m_timeline.records.rbegin(); record != m_timeline.records.rend(); ++record)
        if (record->isEvent()) events.push_back(*record);
    return events;
}

std::vector<ActivityDay> ActivityLogModel::lastSevenDays(Date now) const {
    std::vector<ActivityRecord> records = m_timeline.records;
    if (auto live = m_recorder.liveSpan(now)) records.push_back(std::move(*live));
    return ActivitySummary::days(records, now, 7, UserContext::current().calendar());
}

void ActivityLogModel::append(const std::vector<ActivityRecord>& records) {
    if (records.empty()) return;
    m_fileQueue.async([store = m_store, records] {
        try {
            store->append(records);
        } catch (const std::exception& error) {
            activityLog().error("Couldn't save activity: {}", {LogValue::publicText(error.what())});
        }
    });
    m_timeline.append(records);  // never an equal value: it gains records
    Q_EMIT timelineChanged();
    if (m_reloading) m_sinceReload.insert(m_sinceReload.end(), records.begin(), records.end());
    reloadIfNeeded();
}

// The store keeps at most its number of events: past that, the list in memory is rebuilt from it.
void ActivityLogModel::reloadIfNeeded() {
    if (!m_timeline.needsReload() || m_reloading) return;
    m_reloading = true;
    m_sinceReload.clear();
    load([generation = m_generation](ActivityLogModel& self, std::vector<ActivityRecord> loaded) {
        self.m_reloading = false;
        if (self.m_generation != generation) return;
        loaded.insert(loaded.end(), self.m_sinceReload.begin(), self.m_sinceReload.end());
        self.m_sinceReload.clear();
        ActivityTimeline timeline = self.m_timeline;
        timeline.replace(std::move(loaded));
        self.setTimeline(std::move(timeline));
    });
}

void ActivityLogModel::updateCheckpointTimer() {
    if (!m_recorder.openSpan) {
        m_checkpoint.reset();
        return;
    }
    if (!m_checkpoint) armCheckpoint();
}

// Repeats every checkpoint interval from its own firing. A firing looks at the state but leaves
// the timer as it is: the next state change decides whether it stays.
void ActivityLogModel::armCheckpoint() {
    WallClock& clock = m_surroundings.clock;
    m_checkpoint = clock.wake(clock.now().adding(m_recorder.checkpointInterval),
                              [alive = std::weak_ptr<const bool>(m_alive), this] {
                                  if (!alive.lock()) return;
                                  armCheckpoint();
                                  if (m_model) append(m_recorder.observe(m_model->state(), m_surroundings.clock.now()));
                              });
}

void ActivityLogModel::setTimeline(ActivityTimeline timeline) {
    if (timeline == m_timeline) return;
    m_timeline = std::move(timeline);
    Q_EMIT timelineChanged();
}

}  // namespace beamwisp
