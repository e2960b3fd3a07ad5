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
          m_withFolders(withTrackedFolders(snapshot, state.busyFolders(now))),
          m_snapshot(m_withFolders ? *m_withFolders : snapshot),
          m_now(now),
          m_clock(now, calendar) {}

    void rules() {
        for (const Rule& rule : m_state.config.rules) {
            const std::string id = AutomationHolderID::rule(rule.id);
            if (!rule.isSatisfied(m_snapshot, m_clock)) {
                m_state.m_dismissed.erase(id);
                continue;
            }
            if (admit(id)) add(id, HolderKind::rule, ruleLabel(id, rule), rule.keepDisplayOn);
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
            const std::string id = AutomationHolderID::savedProcess(key);
            if (m_snapshot.processNames.contains(key)) {
                offer(id, HolderKind::process, process.name + " is running");
            } else {
                m_state.m_dismissed.erase(id);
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
            offer(AutomationHolderID::oneOffApp(app.bundleID), HolderKind::app, app.name + " is running");
        }
    }

    void pidWatches() {
        for (const PIDWatch& watch : m_state.m_pidWatches) {
            const std::string pid = std::to_string(watch.pid);
            offer(AutomationHolderID::pid(watch.pid), HolderKind::process,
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
        const std::vector<Holder> leaseHolders = m_state.leases.holders(m_now);
        m_result.insert(m_result.end(), leaseHolders.begin(), leaseHolders.end());
    }

    // Forgets start dates and dismissals of the ids not offered this time.
    std::vector<Holder> finish() {
        std::erase_if(m_state.m_starts, [&](const auto& entry) { return !m_seen.contains(entry.first); });
        std::erase_if(m_state.m_dismissed, [&](const std::string& id) { return !m_seen.contains(id); });
        std::erase_if(m_state.m_ruleLabels, [&](const auto& entry) { return !m_added.contains(entry.first); });
        return std::move(m_result);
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

    // A rule's label is made when its holder is new or the rule changed, and kept while it holds.
    const std::string& ruleLabel(const std::string& id, const Rule& rule) {
        auto known = m_state.m_ruleLabels.find(id);
        if (known != m_state.m_ruleLabels.end() && known->second.rule == rule) return known->second.label;
        std::string label =
            rule.name.empty() ? rule.summary(m_clock.calendar(), UserContext::current().locale()) : rule.name;
        return m_state.m_ruleLabels.insert_or_assign(id, RuleLabel{rule, std::move(label)}).first->second.label;
    }

    // The first offer of an id wins; a dismissed id is seen but not added.
    bool admit(const std::string& id) { return m_seen.insert(id).second && !m_state.m_dismissed.contains(id); }

    void add(const std::string& id, HolderKind kind, std::string label, bool wantsDisplay = false,
             std::optional<Date> expiry = std::nullopt) {
        m_added.insert(id);
        const Date start = m_state.m_starts.try_emplace(id, m_now).first->second;
        m_result.push_back(Holder{id, kind, std::move(label), start, expiry, wantsDisplay, std::nullopt});
    }

    void offer(const std::string& id, HolderKind kind, std::string label, bool wantsDisplay = false,
               std::optional<Date> expiry = std::nullopt) {
        if (admit(id)) add(id, kind, std::move(label), wantsDisplay, expiry);
    }

    // Offers the holder while its condition holds or its grace runs, with the grace's end as
    // expiry; returns whether it did. Once the grace is over the dismissal is cleared.
    bool offerWithGrace(const std::string& id, bool holds, double grace, HolderKind kind, std::string label) {
        m_state.m_grace.update(id, holds, m_now);
        if (!m_state.m_grace.isActive(id, grace, m_now)) {
            m_state.m_dismissed.erase(id);
            return false;
        }
        offer(id, kind, std::move(label), false, m_state.m_grace.graceEnd(id, grace));
        return true;
    }

    AutomationState& m_state;
    std::optional<SystemSnapshot> m_withFolders;
    const SystemSnapshot& m_snapshot;
    Date m_now;
    ConditionClock m_clock;
    std::vector<Holder> m_result;
    std::set<std::string> m_seen;
    std::set<std::string> m_added;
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

std::vector<Holder> AutomationState::evaluate(const SystemSnapshot& snapshot, Date now, const Calendar& calendar) {
    Evaluation evaluation(*this, snapshot, now, calendar);
    if (automaticEnabled) {
        evaluation.rules();
        evaluation.watchedApps();
        evaluation.watchedProcesses();
        evaluation.watchedFolders();
    }
    evaluation.oneOffApps();
    evaluation.pidWatches();
    evaluation.oneOffFolders();
    evaluation.leases();
    m_holders = evaluation.finish();
    return m_holders;
}

}  // namespace beamwisp
