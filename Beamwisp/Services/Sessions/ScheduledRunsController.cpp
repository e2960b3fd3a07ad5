/*
 * Keeps the list of scheduled runs in step with the stored defaults, the model's holders and the
 * system's wakes. Changes are worked out on a separate list, which setList() takes over and
 * announces and save() writes. The paths lead back to refreshSchedule(): it prunes finished runs,
 * publishes the holders and arms one timer for the next boundary, which calls it again. Changes
 * made to the defaults elsewhere come in through reloadFromDefaults().
 */
#include "Beamwisp/Services/Sessions/ScheduledRunsController.hpp"

#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "BeamwispKit/Scheduling/UsageLimitParser.hpp"
#include "Foundation/UserContext.hpp"
#include "Foundation/UserDefaults.hpp"

#include <algorithm>

namespace beamwisp {

ScheduledRunsController::ScheduledRunsController(UserDefaults& defaults, Surroundings surroundings, QObject* parent)
    : QObject(parent),
      m_defaults(defaults),
      m_surroundings(surroundings),
      m_list(ScheduledRunList::decode(defaults.data(BeamwispDefaults::scheduledRuns))) {}

ScheduledRunsController::~ScheduledRunsController() = default;

void ScheduledRunsController::start(KeepAwakeModel& model) {
    m_model = &model;
    m_wakeObserver = connect(&model, &KeepAwakeModel::didWake, this, &ScheduledRunsController::refreshSchedule);
    // The reload is queued and may run after the controller is gone; the QPointer is null by then.
    m_defaultsObserver = std::make_unique<CoalescedDefaultsObserver>(
        m_defaults, m_defaults.notificationCenter(),
        [&queue = m_surroundings.mainQueue](CoalescedDefaultsObserver::Work work) { queue.async(std::move(work)); },
        [self = QPointer<ScheduledRunsController>(this)] {
            if (self) self->reloadFromDefaults();
        });
    requestStoredWakes();
    refreshSchedule();
}

void ScheduledRunsController::stop() {
    m_timer.reset();
    disconnect(m_wakeObserver);
    if (m_defaultsObserver) m_defaultsObserver->invalidate();
    m_defaultsObserver.reset();
}

bool ScheduledRunsController::add(ScheduledRun run) {
    const Date now = m_surroundings.clock.now();
    // Noted before the change, but their wakes are cancelled only after the new run is accepted,
    // so a refused one costs the earlier run nothing.
    std::vector<ScheduledRun> replaced;
    if (run.source == ScheduledRun::Source::usageLimit) {
        std::copy_if(m_list.runs().begin(), m_list.runs().end(), std::back_inserter(replaced),
                     [](const ScheduledRun& r) { return r.source == ScheduledRun::Source::usageLimit; });
    }
    // Worked on a copy: a refused run leaves the list as it was.
    ScheduledRunList list = m_list;
    if (!list.add(run, now)) return false;
    for (const ScheduledRun& gone : replaced) cancelWake(gone);

    const bool woken = run.date > now && m_surroundings.wakes.requestWake(run.id, run.date);
    setWakeSupport(woken ? WakeSupport::available : WakeSupport::needsPrivileges);
    // The mark has to be in the list before it is saved: cancelWake() and, at the next start,
    // requestStoredWakes() pass over a run without it.
    if (woken) list.markWakeScheduled(run.id, true);
    setList(std::move(list));
    save();
    refreshSchedule();
    return true;
}

void ScheduledRunsController::remove(std::string_view id) {
    ScheduledRunList list = m_list;
    const auto removed = list.remove(id);
    if (!removed) return;
    // The list changes first, so the refresh below cannot publish the holder that is dropped here.
    setList(std::move(list));
    dropHolder(*removed);
    save();
    refreshSchedule();
}

bool ScheduledRunsController::addUsageLimitRun(std::string_view message) {
    const Date now = m_surroundings.clock.now();
    const auto reset = UsageLimitParser::resetDate(message, now, UserContext::current().calendar());
    if (!reset) return false;
    return add(ScheduledRunList::usageLimitRun(*reset));
}

// At start, after a wake from sleep, after every change of the list and at each boundary.
void ScheduledRunsController::refreshSchedule() {
    // The list or the time may have changed since the timer was armed, so its boundary is worked
    // out anew; there is never more than one timer.
    m_timer.reset();
    const Date now = m_surroundings.clock.now();
    ScheduledRunList list = m_list;
    const auto finished = list.pruneFinished(now);
    for (const ScheduledRun& run : finished) cancelWake(run);
    if (!finished.empty()) {
        setList(std::move(list));
        save();
    }
    if (m_model) publishHolders(now);

    // Without a boundary ahead no timer is armed, and the next pass comes from a change of the
    // list or a wake from sleep.
    const auto next = m_list.nextDeadline(now);
    if (!next) return;
    // For a single run from 9:00 to 17:00 the timer aims at 9:00:00.5, and the pass it starts aims
    // at 17:00:00.5.
    m_timer = m_surroundings.clock.wake(next->adding(timerDelay), [self = QPointer<ScheduledRunsController>(this)] {
        if (self) self->refreshSchedule();
    });
}

void ScheduledRunsController::publishHolders(Date now) {
    const std::vector<Holder> holders = m_list.holders(now);
    for (const Holder& holder : holders) {
        // Read again for each holder, since the refresh() for the one before may have changed the
        // state.
        const std::vector<Holder>& current = m_model->state().holders();
        if (std::find(current.begin(), current.end(), holder) != current.end()) continue;
        m_model->controller().setHolder(holder, now);
        m_model->refresh();
    }
    // Built anew from all current holders, those the model already had included, so dropHolder()
    // can take them out later. The ids of ended runs fall away here.
    m_published.clear();
    for (const Holder& holder : holders) m_published.insert(holder.id);
}

// Runs once per main-queue turn after the defaults changed, the controller's own saves included:
// those come back equal to the list and change nothing.
void ScheduledRunsController::reloadFromDefaults() {
    auto reload = m_list.reloaded(m_defaults.data(BeamwispDefaults::scheduledRuns));
    if (!reload) return;
    // Nothing is saved on this path, as the list has just come from the defaults. Runs that
    // vanished from it lose their wake and holder just as in remove().
    setList(std::move(reload->list));
    for (const ScheduledRun& run : reload->removed) dropHolder(run);
    refreshSchedule();
}

void ScheduledRunsController::save() {
    // A list that cannot be written (a date that is no number) is not stored at all.
    if (auto encoded = m_list.encoded()) m_defaults.set(BeamwispDefaults::scheduledRuns, std::move(*encoded));
}

// The wake is cancelled in any case, but the model is asked only about a holder that was
// published: a run that has not begun may have a wake and no holder yet.
void ScheduledRunsController::dropHolder(const ScheduledRun& run) {
    cancelWake(run);
    const auto published = m_published.find(run.holderID());
    if (published == m_published.end()) return;
    m_published.erase(published);
    if (!m_model) return;
    const Date now = m_surroundings.clock.now();
    // Only ids are kept of what was published, so a holder is made up around the id, with an empty
    // label and the present time.
    m_model->removeHolder(Holder{run.holderID(), HolderKind::rule, "", now, std::nullopt, false, std::nullopt}, true);
}

void ScheduledRunsController::requestStoredWakes() {
    const Date now = m_surroundings.clock.now();
    // The marks are changed on a copy while the loop goes over m_list, which stays untouched until
    // the end.
    ScheduledRunList list = m_list;
    for (const ScheduledRun& run : m_list.runs()) {
        if (!run.wakeScheduled || run.date <= now) continue;
        if (!m_surroundings.wakes.requestWake(run.id, run.date)) list.markWakeScheduled(run.id, false);
    }
    // When no wake was refused the copy is still equal, and nothing is written.
    if (list == m_list) return;
    setList(std::move(list));
    save();
}

void ScheduledRunsController::cancelWake(const ScheduledRun& run) {
    // The mark is set only for a wake that was granted, so without it there is nothing to cancel.
    if (run.wakeScheduled) m_surroundings.wakes.cancelWake(run.id);
}

void ScheduledRunsController::setList(ScheduledRunList list) {
    if (list == m_list) return;
    // Stored before the signal, so a slot that reads list() sees the new one.
    m_list = std::move(list);
    Q_EMIT listChanged();
}

void ScheduledRunsController::setWakeSupport(WakeSupport support) {
    if (support == m_wakeSupport) return;
    m_wakeSupport = support;
    Q_EMIT wakeSupportChanged();
}

}  // namespace beamwisp
