#pragma once

#include "BeamwispKit/Automation/AppWatchMode.hpp"
#include "BeamwispKit/Automation/ConditionClock.hpp"
#include "BeamwispKit/Automation/ConditionKind.hpp"
#include "BeamwispKit/Automation/ScheduleWindow.hpp"
#include "BeamwispKit/Automation/SystemSignal.hpp"
#include "BeamwispKit/Automation/SystemSnapshot.hpp"
#include "BeamwispKit/Storage/OrderedJSON.hpp"
#include "BeamwispKit/Support/Variants.hpp"
#include "Foundation/Calendar.hpp"
#include "Foundation/Date.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace beamwisp {

// One thing about the machine that a rule can watch. Compared and hashed by case and payload
// (texts canonically, lists in order, an absent name equal only to an absent one).
class Condition {
public:
    // The machine runs on external power.
    struct OnACPower {
        friend bool operator==(OnACPower, OnACPower) = default;
    };
    // The current Wi-Fi network is one of these, compared exactly (case and white space count).
    struct Wifi {
        std::vector<std::string> ssids;
        friend bool operator==(const Wifi& a, const Wifi& b);
    };
    // The current time lies in the weekly window.
    struct Schedule {
        ScheduleWindow window;
        friend bool operator==(const Schedule&, const Schedule&) = default;
    };
    // An external display is connected.
    struct ExternalDisplay {
        friend bool operator==(ExternalDisplay, ExternalDisplay) = default;
    };
    // An application runs, or is in front. Only the id decides; the name is for display.
    struct App {
        std::string bundleID;
        std::string name;
        AppWatchMode mode = AppWatchMode::running;
        friend bool operator==(const App& a, const App& b);
    };
    // A process runs, matched by ProcessMatch::key of the name.
    struct Process {
        std::string name;
        friend bool operator==(const Process& a, const Process& b);
    };
    // The folder is busy (the runtime reports busy folders by their standardized paths).
    struct FolderBusy {
        std::string path;
        friend bool operator==(const FolderBusy& a, const FolderBusy& b);
    };
    // A camera or a microphone is in use.
    struct CameraOrMicrophone {
        friend bool operator==(CameraOrMicrophone, CameraOrMicrophone) = default;
    };
    // A volume of this name (internal or not) is mounted; without a name, any external volume.
    struct VolumeMounted {
        std::optional<std::string> name;
        friend bool operator==(const VolumeMounted& a, const VolumeMounted& b);
    };
    // The CPU load has stayed at or above `percent` for `minutes` minutes.
    struct CPUAbove {
        std::int64_t percent = 0;
        std::int64_t minutes = 0;
        friend bool operator==(CPUAbove, CPUAbove) = default;
    };
    // Audio is playing.
    struct AudioPlaying {
        friend bool operator==(AudioPlaying, AudioPlaying) = default;
    };
    // A Bluetooth device of this name is connected; without a name, any device.
    struct BluetoothConnected {
        std::optional<std::string> name;
        friend bool operator==(const BluetoothConnected& a, const BluetoothConnected& b);
    };
    // A VPN tunnel is up.
    struct VPNConnected {
        friend bool operator==(VPNConnected, VPNConnected) = default;
    };
    // The user is in a calendar event.
    struct CalendarEvent {
        friend bool operator==(CalendarEvent, CalendarEvent) = default;
    };

    // The cases in their declaration order, which is the order of the stored case names.
    using Payload =
        std::variant<OnACPower, Wifi, Schedule, ExternalDisplay, App, Process, FolderBusy, CameraOrMicrophone,
                     VolumeMounted, CPUAbove, AudioPlaying, BluetoothConnected, VPNConnected, CalendarEvent>;

    // A condition of the case given: Condition(Condition::Wifi{{"Home"}}).
    template <typename Case>
    requires isAlternative<std::remove_cvref_t<Case>, Payload> Condition(Case&& payload)
        : m_payload(std::forward<Case>(payload)) {}
    explicit Condition(Payload payload) : m_payload(std::move(payload)) {}

    const Payload& payload() const { return m_payload; }
    Payload& payload() { return m_payload; }
    // The payload when the condition is of that case, else nullptr.
    template <typename Case>
    const Case* as() const {
        return std::get_if<Case>(&m_payload);
    }

    ConditionKind kind() const;

    // Whether the condition holds for the snapshot at `now`; the calendar places schedules. Names
    // of volumes and Bluetooth devices compare case-insensitively in the user's current locale.
    bool isSatisfied(const SystemSnapshot& snapshot, Date now, const Calendar& calendar) const;
    // The same at the clock's moment; a pass over many conditions shares one clock.
    bool isSatisfied(const SystemSnapshot& snapshot, const ConditionClock& clock) const;
    // Whether it is filled in enough to count: Wi-Fi networks, a schedule's weekdays, an
    // application id, a process key and a folder path must not be empty. An incomplete condition
    // neither holds nor blocks; rules leave it out.
    bool isComplete() const;
    // The readings the condition is judged on.
    SystemSignals signals() const;

    // The short sentence the interface shows: "On Wi-Fi “Home” or 2 more", "CPU above 50% for 5
    // min", "Downloads folder is busy"; a schedule reads as its window's summary in the calendar
    // and locale. English, with curly quotes around names, whole numbers without grouping.
    std::string title(const Calendar& calendar, const Locale& locale) const;
    // Whether the title begins with an ordinary word, which a rule's summary may lower-case inside
    // a sentence, rather than with a name, an acronym, a weekday or a quotation.
    bool startsWithCommonWord() const;

    // {"wifi":{"ssids":[…]}}: one member named after the case, holding the payload under its
    // labels, the schedule's window under "_0", nothing for a case without payload; an absent
    // name is left out.
    OrderedJSON toJSON() const;
    // Members that name no case are ignored. Throws JSONDecodingError: typeMismatch "Invalid number
    // of keys found, expected one." unless exactly one case is named, typeMismatch when its value
    // is not an object, and the readers' errors for a missing or ill-typed payload key. Only the
    // names of volume and Bluetooth conditions may be missing or null.
    static Condition fromJSON(const OrderedJSON& json);

    friend bool operator==(const Condition&, const Condition&) = default;

private:
    Payload m_payload;
};

// A volume or Bluetooth condition names its device only with a name that is not empty.
bool isNamed(const std::optional<std::string>& name);

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::Condition> {
    std::size_t operator()(const beamwisp::Condition& condition) const noexcept;
};
