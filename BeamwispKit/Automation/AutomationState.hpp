#pragma once

#include "BeamwispKit/Automation/AutomationConfig.hpp"
#include "BeamwispKit/Automation/FolderActivity.hpp"
#include "BeamwispKit/Automation/GraceTracker.hpp"
#include "BeamwispKit/Automation/HolderMemory.hpp"
#include "BeamwispKit/Automation/OneOffItems.hpp"
#include "BeamwispKit/Automation/ScheduleBoundaries.hpp"
#include "BeamwispKit/Automation/SystemSignal.hpp"
#include "BeamwispKit/Automation/SystemSnapshot.hpp"
#include "BeamwispKit/KeepAwake/Holder.hpp"
#include "BeamwispKit/Remote/LeaseBook.hpp"
#include "Foundation/Calendar.hpp"
#include "Foundation/Date.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace beamwisp {

// The memory of automatic mode: the configuration and the automatic switch, what the user chose
// once (applications, folders, processes by id), the leases of command-line clients and the
// folder trackers; evaluate() turns them and a snapshot of the machine into the holders that
// automation wants now. A holder keeps its start from one evaluation to the next while it stays
// wanted, keeps its expiry where a grace period or a lease ends, and stays away while the user
// has dismissed it and its reason keeps holding. A plain value without references to the system:
// the date, the calendar and the snapshot are always passed in; copies are independent. The only
// thing taken from the surroundings is the user's current locale, for the summary that labels a
// rule without a name; that summary is made when its holder is new or the rule's conditions
// changed, so an evaluation that changes no holder formats no text. Nothing here fails: input that cannot be
// used is ignored.
class AutomationState {
public:
    // Replaced by the runtime when the stored configuration or the automatic switch changes;
    // nothing else is reset by that.
    AutomationConfig config;
    // Whether the rules and the watched items of `config` are evaluated at all. What the user
    // chose once and the leases count either way.
    bool automaticEnabled;
    // Changed in place by the runtime's lease requests.
    LeaseBook leases;

    AutomationState(AutomationConfig config, bool automaticEnabled);

    // Applications chosen once, each until it no longer runs; bundle ids unique and not empty.
    const std::vector<OneOffApp>& oneOffApps() const { return m_oneOffApps; }
    // Folders chosen once, standardized and unique, each until its quiet grace has passed.
    const std::vector<std::string>& oneOffFolders() const { return m_oneOffFolders; }
    // Processes chosen by id, each until the runtime removes it; ids unique.
    const std::vector<PIDWatch>& pidWatches() const { return m_pidWatches; }
    // One tracker per watched folder path.
    const std::map<std::string, FolderActivity>& folders() const { return m_folders; }
    // What the last evaluation returned.
    const std::vector<Holder>& holders() const { return m_holders; }

    // Ignored with an empty bundle id or one already listed (names are not compared).
    void addOneOffApp(OneOffApp app);
    // Ignored for a process id already watched; its name is not updated.
    void addPIDWatch(PIDWatch watch);
    void removePIDWatch(std::int32_t pid);
    // Adds the standardized path unless it is empty or listed, and in either case starts its
    // quiet grace at `at`: a folder chosen again waits afresh. Its tracker comes with the next
    // syncFolderTrackers().
    void addOneOffFolder(std::string_view path, Date at);

    // The readings to take: the configuration's while automatic mode is on, plus apps for
    // one-off applications and folders for one-off folders.
    SystemSignals signals() const;

    // The holders automation wants at `now`, in groups: rules, watched applications, processes
    // and folders (only while automatic mode is on), one-off applications, process-id watches,
    // one-off folders, leases; each group in the order of its list, the first offer of an id
    // winning. Updates the grace phases, drops one-off applications that no longer run and
    // one-off folders whose wait is over, sweeps lapsed leases, and forgets start dates and
    // dismissals of ids that were not offered.
    // The list is the state's own, as holders() gives it, until the next evaluation.
    const std::vector<Holder>& evaluate(const SystemSnapshot& snapshot, Date now, const Calendar& calendar);

    // Folder tracking.

    // The standardized folders to observe: the configuration's while automatic mode is on, plus
    // the one-off folders.
    std::set<std::string> watchedFolderPaths() const;
    // Drops the trackers of folders no longer watched and adds empty ones for new folders;
    // trackers that stay keep what they know.
    void syncFolderTrackers();
    // Records an item that was in the folder when watching began (the folder is a tracker's key,
    // taken exactly). An unknown folder is ignored.
    void seedFolder(std::string_view folder, std::string_view path, std::optional<std::int64_t> size, bool isDirectory);
    // Hands one observation of a full standardized path to every tracker whose folder holds it;
    // nested folders each take it.
    void folderEvent(std::string_view path, bool exists, std::optional<std::int64_t> size, bool isDirectory, Date at);
    // Every tracker forgets the unfinished downloads for which `exists` answers false.
    void dropMissingPartials(const std::function<bool(const std::string&)>& exists);
    // The keys of the trackers that are busy at `at`.
    std::set<std::string> busyFolders(Date at) const;

    // Dismissal and deadlines.

    // The user closed an automatic holder. A lease is released, a process-id watch, a one-off
    // application or a one-off folder ends; any other holder is remembered as dismissed and
    // stays away while its reason keeps holding. Does not evaluate.
    void dismiss(std::string_view holderID);
    // The earliest moment after `after` at which an evaluation can answer differently: expiries
    // of the last holders, schedule boundaries of enabled rules (only in automatic mode), ends of
    // folder growth windows, and the first lease expiry. Absent when nothing is due. Remembers
    // the schedule boundaries it finds until they are reached.
    std::optional<Date> nextDeadline(Date after, const Calendar& calendar);

private:
    class Evaluation;

    std::vector<OneOffApp> m_oneOffApps;
    std::vector<std::string> m_oneOffFolders;
    std::vector<PIDWatch> m_pidWatches;
    std::map<std::string, FolderActivity> m_folders;
    GraceTracker m_grace;
    // The starts, dismissals and rule labels of the holder ids.
    HolderMemory m_memory;
    // The rule and its holder's slot, by the rule's place in the configuration, as the last
    // evaluation found them.
    std::vector<std::pair<UUID, std::optional<HolderMemory::Slot>>> m_ruleSlots;
    // Written over in place by each evaluation, so that its texts' room is used again.
    std::vector<Holder> m_holders;
    // The slot of each of the holders, none for a lease's.
    std::vector<std::optional<HolderMemory::Slot>> m_holderSlots;
    // The rules' next schedule boundaries, for nextDeadline().
    ScheduleBoundaries m_boundaries;
};

}  // namespace beamwisp
