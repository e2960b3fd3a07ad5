#pragma once

#include "BeamwispKit/Automation/CalendarBusy.hpp"
#include "BeamwispKit/Automation/SystemSignal.hpp"
#include "Foundation/Date.hpp"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace beamwisp {

class AutomationCenter;

// The user's calendar events around the current time.
class CalendarMonitoring {
public:
    virtual ~CalendarMonitoring() = default;

    // When the events were last loaded; absent before the first load.
    virtual std::optional<Date> loadedAt() const = 0;
    virtual void reload(Date now) = 0;
    virtual const std::vector<CalendarInterval>& events() const = 0;
};

// The readers that fill the automation centre's snapshot of the machine. A reader writes only the
// snapshot fields of its own signal and runs the centre's evaluation pass when it changed one.
// Main thread only.
class AutomationSignalSources {
public:
    virtual ~AutomationSignalSources() = default;

    // Installs the sources of the signals and folders that the centre's state needs and removes
    // the others, clearing what the snapshot held for them. Never evaluates.
    virtual void rewire(AutomationCenter& center) = 0;
    // The signals whose sources are installed, and the folders the file-event stream covers.
    virtual const SystemSignals& active() const = 0;
    virtual const std::set<std::string>& streamPaths() const = 0;
    // The calendar monitor while the calendar signal is installed; nullptr otherwise.
    virtual CalendarMonitoring* calendar() = 0;

    // Reads the Wi-Fi network's name again while its signal is installed (its permission changed);
    // a new name evaluates when `evaluate` is set.
    virtual void readWiFi(AutomationCenter& center, bool evaluate) = 0;
    // Drops the signal poll in flight and polls again at once from the base interval, when any
    // polled signal is installed (the Bluetooth permission changed).
    virtual void restartSignalPoll(AutomationCenter& center) = 0;
    // The centre goes: nothing reaches it from here on.
    virtual void detach(AutomationCenter& center) = 0;
};

}  // namespace beamwisp
