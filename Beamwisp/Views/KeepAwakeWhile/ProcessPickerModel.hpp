#pragma once

#include "Beamwisp/Services/Automation/ProcessListModel.hpp"
#include "Beamwisp/Views/KeepAwakeWhile/ProcessPicker.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp {

class AutomationCenter;

// The state of the "Keep Awake While a Process Runs" window: the user's processes (refreshed
// while the window is shown), the search text and the selection, and what "Keep Awake" acts on.
// Each window has its own, so every opening starts empty. Main thread only.
class ProcessPickerModel {
public:
    struct Surroundings {
        EventLoop& loop;
        ProcessTable table;
        ProcessListModel::Clock now;
        ProcessPicker::ProcessProbe exists;         // kill with signal 0
        std::function<AutomationCenter*()> center;  // the running centre, or none
        std::function<void()> beep;
        std::function<void()> close;     // closes the window
        std::function<void()> onChange;  // the list, the query or the selection changed
        uid_t user = ::geteuid();        // whose processes are listed
        std::int32_t self = ::getpid();  // left out
    };

    explicit ProcessPickerModel(Surroundings surroundings);

    // Shown: refreshing starts; removed: it stops.
    void shown() { m_list.start(); }
    void removed() { m_list.stop(); }
    const ProcessListModel& list() const { return m_list; }

    const std::string& query() const { return m_query; }
    void setQuery(std::string query);
    std::optional<std::int32_t> selection() const { return m_selection; }
    void setSelection(std::optional<std::int32_t> pid);

    // The entries that match the query, in display order.
    std::vector<ProcessEntry> filtered() const;
    std::optional<std::int32_t> typedPID() const;
    // The typed process's name: its path's last component, else its short name, else "PID <id>".
    std::string typedName(std::int32_t pid) const;
    std::optional<std::int32_t> resolvedPID() const;
    // What the list area says when there are no rows: "Loading…" before any process was listed,
    // else "No matching processes".
    std::string emptyText() const;

    // Return and "Keep Awake": the resolved process, or a beep when there is none.
    void submit();
    // Asks the centre to keep the computer awake until the process exits, then empties the query
    // and the selection and closes the window.
    void keepAwake(std::int32_t pid);

private:
    void changed() const;

    Surroundings m_surroundings;
    ProcessListModel m_list;
    std::string m_query;
    std::optional<std::int32_t> m_selection;
};

}  // namespace beamwisp
