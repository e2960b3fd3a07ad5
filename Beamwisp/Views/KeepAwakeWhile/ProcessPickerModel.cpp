/*
 * Stores just the query and the selection, and derives the matches, the typed id and the resolved
 * id from them and the process list on each call. List updates and real changes of the query or
 * selection are announced through one callback. Submitting resolves an id and passes it to
 * keepAwake, which informs the centre, resets the state and closes the window.
 */
#include "Beamwisp/Views/KeepAwakeWhile/ProcessPickerModel.hpp"

#include "Beamwisp/Services/Automation/AutomationCenter.hpp"

namespace beamwisp {

// The list is built from m_surroundings, so that member must stay declared before it.
ProcessPickerModel::ProcessPickerModel(Surroundings surroundings)
    : m_surroundings(std::move(surroundings)),
      m_list(
          m_surroundings.loop, m_surroundings.table, m_surroundings.now, [this] { changed(); }, m_surroundings.user,
          m_surroundings.self) {}

void ProcessPickerModel::changed() const {
    if (m_surroundings.onChange) m_surroundings.onChange();
}

void ProcessPickerModel::setQuery(std::string query) {
    // An unchanged value is not announced, so a view that writes back what it just read starts no
    // new round of updates.
    if (query == m_query) return;
    m_query = std::move(query);
    changed();
}

void ProcessPickerModel::setSelection(std::optional<std::int32_t> pid) {
    if (pid == m_selection) return;
    m_selection = pid;
    changed();
}

std::vector<ProcessEntry> ProcessPickerModel::filtered() const {
    return ProcessEntry::filter(m_list.entries(), m_query);
}

std::optional<std::int32_t> ProcessPickerModel::typedPID() const {
    return ProcessPicker::typedPID(m_query, m_list.entries(), m_surroundings.exists);
}

std::string ProcessPickerModel::typedName(std::int32_t pid) const {
    return ProcessPicker::unlistedName(m_surroundings.table.processPath(pid), m_surroundings.table.processName(pid),
                                       "PID " + std::to_string(pid));
}

std::optional<std::int32_t> ProcessPickerModel::resolvedPID() const {
    return ProcessPicker::resolvedPID(m_selection, typedPID(), filtered());
}

std::string ProcessPickerModel::emptyText() const {
    return m_list.entries().empty() ? "Loading\u2026" : "No matching processes";
}

void ProcessPickerModel::submit() {
    if (const auto pid = resolvedPID()) return keepAwake(*pid);
    m_surroundings.beep();
}

void ProcessPickerModel::keepAwake(std::int32_t pid) {
    std::string name;
    for (const auto& entry : m_list.entries())
        if (entry.pid == pid) name = entry.name;
    // A typed process is not in the list, so its name comes from the process table. If that knows
    // neither path nor short name, the centre gets "Process", whereas the row shows "PID 4321".
    if (name.empty())
        name = ProcessPicker::unlistedName(m_surroundings.table.processPath(pid), m_surroundings.table.processName(pid),
                                           "Process");
    if (AutomationCenter* center = m_surroundings.center()) center->keepAwakeWhilePIDRuns(pid, name);
    m_query.clear();
    m_selection.reset();
    changed();
    // Closing comes last, after the reset has been announced, so nothing in this object is touched
    // once the window is told to go.
    m_surroundings.close();
}

}  // namespace beamwisp
