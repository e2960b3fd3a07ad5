#include "BeamwispKit/Automation/AutomationState.hpp"

#include "BeamwispKit/Automation/AutomationHolderID.hpp"
#include "BeamwispKit/Automation/FolderNames.hpp"
#include "BeamwispKit/Automation/ProcessMatch.hpp"
#include "BeamwispKit/Support/CanonicalText.hpp"
#include "Foundation/UserContext.hpp"

#include <algorithm>
#include <utility>

namespace beamwisp {
namespace {

bool appHolds(const WatchedApp& app, const SystemSnapshot& snapshot) {
    if (app.mode == AppWatchMode::frontmost) {
        return snapshot.frontmostApp && CanonicalText::equal(*snapshot.frontmostApp, app.bundleID);
    }
    return snapshot.runningApps.contains(app.bundleID);
}

std::string appLabel(const std::string& name, AppWatchMode mode) {
    return name + (mode == AppWatchMode::running ? " is running" : " is in front");
}

}  // namespace

// One pass of evaluate(): offers holders in order and remembers which ids were offered.
class AutomationState::Evaluation {
public:
    Evaluation(AutomationState& state, const SystemSnapshot& snapshot, Date now, const Calendar& calendar)
        : m_state(state),
          m_memory(state.m_memory),
          m_withFolders(withTrackedFolders(snapshot, state.busyFolders(now))),
          m_snapshot(m_withFolders ? *m_withFolders : snapshot),
          m_now(now),
          m_clock(now, calendar) {
        m_memory.beginPass();
    }

    void rules() {
        const std::vector<Rule>& rules = m_state.config.rules;
        m_state.m_ruleSlots.resize(rules.size());
        for (std::size_t i = 0; i < rules.size(); ++i) {
            const Rule& rule = rules[i];
            const HolderMemory::Slot slot = ruleSlot(i, rule);
            if (!rule.isSatisfied(m_snapshot, m_clock)) {
                m_memory.undismiss(slot);
                continue;
            }
            if (m_memory.admit(slot)) add(slot, HolderKind::rule, ruleLabel(slot, rule), rule.keepDisplayOn);
        }
    }

    void watchedApps() {
        for (const WatchedApp& app : m_state.config.apps) {
            if (app.bundleID.empty()) continue;
            const double grace = static_cast<double>(std::max<std::int64_t>(app.graceMinutes, 0)) * secondsPerMinute;
            offerWithGrace(AutomationHolderID::savedApp(app.bundleID, app.mode), appHolds(app, m_snapshot), grace,
                           HolderKind::app, appLabel(app.name, app.mode));
        }
    }

    void watchedProcesses() {
        for (const WatchedProcess& process : m_state.config.processes) {
            const std::string key = ProcessMatch::key(process.name);
            if (key.empty()) continue;
            const HolderMemory::Slot slot = m_memory.slot(AutomationHolderID::savedProcess(key));
            if (m_snapshot.processNames.contains(key)) {
                offer(slot, HolderKind::process, process.name + " is running");
            } else {
                m_memory.undismiss(slot);
            }
        }
    }

    void watchedFolders() {
        for (const WatchedFolder& folder : m_state.config.folders) {
            const std::string path = FolderNames::standardize(folder.path);
            offerWithGrace(std::string(AutomationHolderID::folderPrefix) + path, m_snapshot.busyFolders.contains(path),
                           FolderActivity::quietGrace, HolderKind::folder,
                           FolderNames::display(path) + " folder is busy");
        }
    }

    // A one-off application lasts until it quits.
    void oneOffApps() {
        std::erase_if(m_state.m_oneOffApps,
                      [&](const OneOffApp& app) { return !m_snapshot.runningApps.contains(app.bundleID); });
        for (const OneOffApp& app : m_state.m_oneOffApps) {
            offer(m_memory.slot(AutomationHolderID::oneOffApp(app.bundleID)), HolderKind::app,
                  app.name + " is running");
        }
    }

    void pidWatches() {
        for (const PIDWatch& watch : m_state.m_pidWatches) {
            const std::string pid = std::to_string(watch.pid);
            offer(m_memory.slot(AutomationHolderID::pid(watch.pid)), HolderKind::process,
                  watch.name + " is running (PID " + pid + ")");
        }
    }

    // A one-off folder's wait is over once its quiet grace has passed.
    void oneOffFolders() {
        std::vector<std::string> waiting;
        for (std::string& path : m_state.m_oneOffFolders) {
            const std::string id = AutomationHolderID::oneOffFolder(path);
            const std::string label = "Waiting for " + FolderNames::display(path) + " to finish";
            if (offerWithGrace(id, m_snapshot.busyFolders.contains(path), FolderActivity::quietGrace,
                               HolderKind::folder, label)) {
                waiting.push_back(std::move(path));
            } else {
                m_state.m_grace.forget(id);
            }
        }
        m_state.m_oneOffFolders = std::move(waiting);
    }

    // Leases are released, never dismissed, and keep their own start.
    void leases() {
        m_state.leases.expire(m_now);
        for (Holder& holder : m_state.leases.holders(m_now)) {
            if (Holder* place = next(std::nullopt)) {
                *place = std::move(holder);
                m_state.m_holderSlots[m_count - 1].reset();
            } else {
                m_state.m_holders.push_back(std::move(holder));
            }
        }
    }

    // Forgets start dates and dismissals of the ids not offered this time, and drops the places
    // of the last list that this one did not need.
    void finish() {
        m_memory.endPass();
        std::vector<Holder>& result = m_state.m_holders;
        result.erase(result.begin() + static_cast<std::ptrdiff_t>(m_count), result.end());
        m_state.m_holderSlots.resize(m_count);
    }

private:
    // Rules with folder conditions and the watched folders both see the state's own trackers: a
    // copy of the snapshot with their busy folders, absent when it lists them all already.
    static std::optional<SystemSnapshot> withTrackedFolders(const SystemSnapshot& snapshot,
                                                            const std::set<std::string>& busy) {
        const bool listed = std::all_of(
            busy.begin(), busy.end(), [&](const std::string& folder) { return snapshot.busyFolders.contains(folder); });
        if (listed) return std::nullopt;
        SystemSnapshot copy = snapshot;
        for (const std::string& folder : busy) copy.busyFolders.insert(folder);
        return copy;
    }

    // The slot of the rule at `index`, as the last pass found it when the rule there is the same;
    // its id is written out only for a rule new there.
    HolderMemory::Slot ruleSlot(std::size_t index, const Rule& rule) {
        auto& [id, slot] = m_state.m_ruleSlots[index];
        if (slot && id == rule.id) {
            m_memory.use(*slot);
        } else {
            id = rule.id;
            slot = m_memory.slot(AutomationHolderID::rule(rule.id));
        }
        return *slot;
    }

    // A named rule's label is its name. An unnamed rule's is its summary, made when its holder is
    // new or its conditions changed, and kept while it holds.
    std::string_view ruleLabel(HolderMemory::Slot slot, const Rule& rule) {
        if (!rule.name.empty()) return rule.name;
        if (const auto* known = m_memory.ruleLabel(slot); known && known->describes(rule)) return known->label;
        std::string summary = rule.summary(m_clock.calendar(), UserContext::current().locale());
        return m_memory.rememberLabel(slot, HolderMemory::RuleLabel{rule.match, rule.conditions, std::move(summary)});
    }

    // Counts one more holder, of the slot given (none for a lease), and returns the place the last
    // list had for it, if there is one, to be written over; null when there is none.
    Holder* next(std::optional<HolderMemory::Slot> slot) {
        std::vector<Holder>& result = m_state.m_holders;
        if (m_count++ < result.size()) return &result[m_count - 1];
        m_state.m_holderSlots.push_back(slot);
        return nullptr;
    }

    void add(HolderMemory::Slot slot, HolderKind kind, std::string_view label, bool wantsDisplay = false,
             std::optional<Date> expiry = std::nullopt) {
        const Date start = m_memory.add(slot, m_now);
        Holder* holder = next(slot);
        if (!holder) {
            m_state.m_holders.push_back(
                Holder{m_memory.id(slot), kind, std::string(label), start, expiry, wantsDisplay, std::nullopt});
            return;
        }
        // A place that held this slot's holder last time holds its id already: a slot keeps its
        // id while a holder of the last list has it.
        std::optional<HolderMemory::Slot>& placed = m_state.m_holderSlots[m_count - 1];
        if (placed != slot) {
            holder->id = m_memory.id(slot);
            placed = slot;
        }
        holder->kind = kind;
        holder->label = label;
        holder->start = start;
        holder->expiry = expiry;
        holder->wantsDisplay = wantsDisplay;
        holder->duration.reset();
    }

    // The first offer of an id wins; a dismissed id is seen but not added.
    void offer(HolderMemory::Slot slot, HolderKind kind, std::string_view label, bool wantsDisplay = false,
               std::optional<Date> expiry = std::nullopt) {
        if (m_memory.admit(slot)) add(slot, kind, label, wantsDisplay, expiry);
    }

    // Offers the holder while its condition holds or its grace runs, with the grace's end as
    // expiry; returns whether it did. Once the grace is over the dismissal is cleared.
    bool offerWithGrace(const std::string& id, bool holds, double grace, HolderKind kind, std::string_view label) {
        const HolderMemory::Slot slot = m_memory.slot(id);
        m_state.m_grace.update(id, holds, m_now);
        if (!m_state.m_grace.isActive(id, grace, m_now)) {
            m_memory.undismiss(slot);
            return false;
        }
        offer(slot, kind, label, false, m_state.m_grace.graceEnd(id, grace));
        return true;
    }

    AutomationState& m_state;
    HolderMemory& m_memory;
    std::optional<SystemSnapshot> m_withFolders;
    const SystemSnapshot& m_snapshot;
    Date m_now;
    ConditionClock m_clock;
    std::size_t m_count = 0;  // holders written
};

AutomationState::AutomationState(AutomationConfig config, bool automaticEnabled)
    : config(std::move(config)),
      automaticEnabled(automaticEnabled) {}

void AutomationState::addOneOffApp(OneOffApp app) {
    if (app.bundleID.empty()) return;
    const bool listed = std::any_of(m_oneOffApps.begin(), m_oneOffApps.end(), [&](const OneOffApp& other) {
        return CanonicalText::equal(other.bundleID, app.bundleID);
    });
    if (!listed) m_oneOffApps.push_back(std::move(app));
}

void AutomationState::addPIDWatch(PIDWatch watch) {
    const bool listed = std::any_of(m_pidWatches.begin(), m_pidWatches.end(),
                                    [&](const PIDWatch& other) { return other.pid == watch.pid; });
    if (!listed) m_pidWatches.push_back(std::move(watch));
}

void AutomationState::removePIDWatch(std::int32_t pid) {
    std::erase_if(m_pidWatches, [pid](const PIDWatch& watch) { return watch.pid == pid; });
}

void AutomationState::addOneOffFolder(std::string_view path, Date at) {
    std::string standardized = FolderNames::standardize(path);
    if (standardized.empty()) return;
    m_grace.startGrace(AutomationHolderID::oneOffFolder(standardized), at);
    if (std::find(m_oneOffFolders.begin(), m_oneOffFolders.end(), standardized) == m_oneOffFolders.end()) {
        m_oneOffFolders.push_back(std::move(standardized));
    }
}

SystemSignals AutomationState::signals() const {
    SystemSignals needed = automaticEnabled ? config.signals() : SystemSignals{};
    if (!m_oneOffApps.empty()) needed.insert(SystemSignal::apps);
    if (!m_oneOffFolders.empty()) needed.insert(SystemSignal::folders);
    return needed;
}

const std::vector<Holder>& AutomationState::evaluate(const SystemSnapshot& snapshot, Date now,
                                                     const Calendar& calendar) {
    Evaluation evaluation(*this, snapshot, now, calendar);
    if (automaticEnabled) {
        evaluation.rules();
        evaluation.watchedApps();
        evaluation.watchedProcesses();
        evaluation.watchedFolders();
    } else {
        m_ruleSlots.clear();  // slots the rules no longer keep may go to other ids
    }
    evaluation.oneOffApps();
    evaluation.pidWatches();
    evaluation.oneOffFolders();
    evaluation.leases();
    evaluation.finish();
    return m_holders;
}

}  // namespace beamwisp
