/*
 * Judges, stores, compares and hashes a condition by dispatching on the alternative its variant
 * holds. isSatisfied visits the payload with a Satisfied object, which pairs the snapshot with a
 * clock. toJSON puts the object from payloadJSON under the case name; fromJSON goes the other way,
 * finding the case's index with readCase and building that alternative with readPayload. The order
 * of caseNames must match Payload, because the variant's index picks the stored name, and through
 * it the kind, and the index found on reading picks the alternative to build.
 */
#include "BeamwispKit/Automation/Condition.hpp"

#include "BeamwispKit/Automation/AutomationCoding.hpp"
#include "BeamwispKit/Automation/FolderNames.hpp"
#include "BeamwispKit/Automation/ProcessMatch.hpp"
#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "BeamwispKit/Support/CanonicalText.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"
#include "BeamwispKit/Support/Variants.hpp"
#include "Foundation/Text.hpp"
#include "Foundation/UserContext.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace beamwisp {
namespace {

// The stored case names, in the order of Payload's alternatives.
constexpr std::array<std::string_view, std::variant_size_v<Condition::Payload>> caseNames = {
    "onACPower",     "wifi",          "schedule",     "externalDisplay",
    "app",           "process",       "folderBusy",   "cameraOrMicrophone",
    "volumeMounted", "cpuAbove",      "audioPlaying", "bluetoothConnected",
    "vpnConnected",  "calendarEvent",
};

using AutomationCoding::bundleIDKey;
using AutomationCoding::modeKey;
using AutomationCoding::nameKey;
using AutomationCoding::noDates;
using AutomationCoding::pathKey;

// These keys, like the case names, are part of the stored form: renaming one would make conditions
// already saved fail to read.
constexpr std::string_view conditionSsidsKey = "ssids";
constexpr std::string_view conditionPercentKey = "percent";
constexpr std::string_view conditionMinutesKey = "minutes";

// Whether a named volume or device matches: equal ignoring case, in the user's current locale.
bool sameName(std::string_view a, std::string_view b, const Locale& locale) {
    return Text::localizedCaseInsensitiveCompare(a, b, locale) == std::weak_ordering::equivalent;
}

// Takes the locale once for the whole list, so all names are compared under the same rules.
// Callers check isNamed first and pass only a name that is not empty.
bool hasNamed(const std::vector<std::string>& names, const std::string& wanted) {
    const Locale locale = UserContext::current().locale();
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& name) { return sameName(name, wanted, locale); });
}

// Has one overload per case and no generic fallback, so a case added to Payload does not compile
// until it is judged here. It keeps references only and must not outlive the snapshot and the
// clock; isSatisfied uses it as a temporary within one call.
class Satisfied {
public:
    Satisfied(const SystemSnapshot& snapshot, const ConditionClock& clock) : m_snapshot(snapshot), m_clock(clock) {}

    bool operator()(const Condition::OnACPower&) const { return m_snapshot.onACPower; }
    // Without a current network the condition does not hold, whatever is listed, and an empty list
    // matches no network.
    bool operator()(const Condition::Wifi& wifi) const {
        const auto& current = m_snapshot.wifiSSID;
        return current && std::any_of(wifi.ssids.begin(), wifi.ssids.end(),
                                      [&](const std::string& ssid) { return CanonicalText::equal(ssid, *current); });
    }
    bool operator()(const Condition::Schedule& schedule) const { return schedule.window.contains(m_clock.local()); }
    bool operator()(const Condition::ExternalDisplay&) const { return m_snapshot.externalDisplay; }
    bool operator()(const Condition::App& app) const {
        if (app.mode == AppWatchMode::running) return m_snapshot.runningApps.contains(app.bundleID);
        // Reached for any mode other than running. With no application in front the condition does
        // not hold.
        return m_snapshot.frontmostApp && CanonicalText::equal(*m_snapshot.frontmostApp, app.bundleID);
    }
    bool operator()(const Condition::Process& process) const {
        // The name is reduced to its key at each judgement. An empty key is turned away before the
        // lookup, in line with isComplete, which counts such a condition as not filled in.
        const std::string key = ProcessMatch::key(process.name);
        return !key.empty() && m_snapshot.processNames.contains(key);
    }
    bool operator()(const Condition::FolderBusy& folder) const {
        // The stored path is kept as written and standardized only for the lookup, because
        // busyFolders holds standardized paths and another spelling of the same folder would be
        // missed.
        return m_snapshot.busyFolders.contains(FolderNames::standardize(folder.path));
    }
    bool operator()(const Condition::CameraOrMicrophone&) const {
        return m_snapshot.cameraInUse || m_snapshot.microphoneInUse;
    }
    bool operator()(const Condition::VolumeMounted& volume) const {
        const auto& volumes = m_snapshot.volumes;
        // An empty name counts as no name. Internal volumes are left out only here, since
        // otherwise the condition would hold whenever the built-in disk is mounted; the named
        // search below includes them.
        if (!isNamed(volume.name)) {
            return std::any_of(volumes.begin(), volumes.end(), [](const MountedVolume& v) { return !v.isInternal; });
        }
        const Locale locale = UserContext::current().locale();
        return std::any_of(volumes.begin(), volumes.end(),
                           [&](const MountedVolume& v) { return sameName(v.name, *volume.name, locale); });
    }
    bool operator()(const Condition::CPUAbove& cpu) const {
        // The duration is passed in seconds, so 5 minutes become 300. Converting to double before
        // multiplying keeps a very large stored number of minutes from overflowing an integer.
        return m_snapshot.cpu.sustained(static_cast<double>(cpu.percent), static_cast<double>(cpu.minutes) * 60,
                                        m_clock.now());
    }
    bool operator()(const Condition::AudioPlaying&) const { return m_snapshot.audioPlaying; }
    bool operator()(const Condition::BluetoothConnected& bluetooth) const {
        if (!isNamed(bluetooth.name)) return !m_snapshot.bluetoothDevices.empty();
        return hasNamed(m_snapshot.bluetoothDevices, *bluetooth.name);
    }
    bool operator()(const Condition::VPNConnected&) const { return m_snapshot.vpnConnected; }
    bool operator()(const Condition::CalendarEvent&) const { return m_snapshot.inCalendarEvent; }

private:
    const SystemSnapshot& m_snapshot;
    const ConditionClock& m_clock;
};

// Shared by the volume and Bluetooth cases. An absent name gives an object without the key, which
// readPayload reads back as absent.
OrderedJSON optionalName(const std::optional<std::string>& name) {
    return JSONObjectWriter(noDates).stringIfPresent(nameKey, name).json();
}

// Builds the object stored under the case name. The generic lambda at the end serves the cases
// without payload, as the typed lambdas win wherever one fits. A new case with data needs its own
// lambda, or it would compile and be stored as an empty object.
OrderedJSON payloadJSON(const Condition::Payload& payload) {
    return std::visit(
        Visitor{
            [](const Condition::Wifi& wifi) {
                OrderedJSON::Array ssids;
                for (const std::string& ssid : wifi.ssids) ssids.push_back(OrderedJSON::string(ssid));
                return JSONObjectWriter(noDates).value(conditionSsidsKey, OrderedJSON::array(std::move(ssids))).json();
            },
            [](const Condition::Schedule& schedule) {
                return JSONObjectWriter(noDates).value(JSONCoding::unlabelledKey, schedule.window.toJSON()).json();
            },
            [](const Condition::App& app) {
                return JSONObjectWriter(noDates)
                    .string(bundleIDKey, app.bundleID)
                    .string(nameKey, app.name)
                    .string(modeKey, std::string(app.mode.rawValue()))
                    .json();
            },
            [](const Condition::Process& process) {
                return JSONObjectWriter(noDates).string(nameKey, process.name).json();
            },
            [](const Condition::FolderBusy& folder) {
                return JSONObjectWriter(noDates).string(pathKey, folder.path).json();
            },
            [](const Condition::VolumeMounted& volume) { return optionalName(volume.name); },
            [](const Condition::CPUAbove& cpu) {
                return JSONObjectWriter(noDates)
                    .integer(conditionPercentKey, cpu.percent)
                    .integer(conditionMinutesKey, cpu.minutes)
                    .json();
            },
            [](const Condition::BluetoothConnected& bluetooth) { return optionalName(bluetooth.name); },
            [](const auto&) { return OrderedJSON::object(); },
        },
        payload);
}

// Expands caseNames into the list of tags to look for. The list keeps the array's order, so the
// index that comes back is also the position of the alternative in Payload.
template <std::size_t... index>
JSONCoding::TaggedCase readCase(const OrderedJSON& json, std::index_sequence<index...>) {
    return JSONCoding::readTaggedVariant(json, {caseNames[index]...}, noDates);
}

// The payload of the case at `index`, read from its object.
template <std::size_t index = 0>
Condition::Payload readPayload(std::size_t wanted, const JSONObjectReader& reader) {
    // The wanted index is known only at run time, but the alternative's type is needed at compile
    // time, so the function steps through the indices until they meet. For wifi the wanted index
    // is 1: the instance for 0 passes the call on and the instance for 1 builds the payload. This
    // test ends the recursion after the last alternative.
    if constexpr (index < std::variant_size_v<Condition::Payload>) {
        if (wanted != index) return readPayload<index + 1>(wanted, reader);
        using Case = std::variant_alternative_t<index, Condition::Payload>;
        if constexpr (std::is_same_v<Case, Condition::Wifi>) {
            Condition::Wifi wifi;
            for (const OrderedJSON& ssid : reader.array(conditionSsidsKey))
                wifi.ssids.push_back(JSONCoding::readString(ssid));
            return wifi;
        } else if constexpr (std::is_same_v<Case, Condition::Schedule>) {
            return Condition::Schedule{ScheduleWindow::fromJSON(reader.value(JSONCoding::unlabelledKey))};
        } else if constexpr (std::is_same_v<Case, Condition::App>) {
            // Braced initializers are evaluated from left to right, so when several keys are
            // faulty the error reported is that of the id, then the name, then the mode.
            return Condition::App{reader.string(bundleIDKey), reader.string(nameKey),
                                  reader.enumeration<AppWatchMode>(modeKey, "AppWatchMode")};
        } else if constexpr (std::is_same_v<Case, Condition::Process>) {
            return Condition::Process{reader.string(nameKey)};
        } else if constexpr (std::is_same_v<Case, Condition::FolderBusy>) {
            return Condition::FolderBusy{reader.string(pathKey)};
        } else if constexpr (std::is_same_v<Case, Condition::VolumeMounted> ||
                             std::is_same_v<Case, Condition::BluetoothConnected>) {
            return Case{reader.stringIfPresent(nameKey)};
        } else if constexpr (std::is_same_v<Case, Condition::CPUAbove>) {
            return Condition::CPUAbove{reader.integer(conditionPercentKey), reader.integer(conditionMinutesKey)};
        } else {
            // Nothing is read from the object, so members found in it are ignored. A new case with
            // data needs a branch above, or it would be read back with default values.
            return Case{};
        }
    }
    return Condition::OnACPower{};  // not reached: the index names a case
}

// Must agree with the equality operators, since equal payloads have to hash alike; texts therefore
// go through the CanonicalText functions that pair with those used for comparing. Cases without
// payload all give 0 and are told apart by the index that std::hash<Condition> adds.
std::size_t payloadHash(const Condition::Payload& payload) {
    return std::visit(
        Visitor{
            [](const Condition::Wifi& wifi) { return CanonicalText::hashList(wifi.ssids); },
            [](const Condition::Schedule& schedule) { return std::hash<ScheduleWindow>{}(schedule.window); },
            [](const Condition::App& app) {
                return combinedHash(CanonicalText::hash(app.bundleID), CanonicalText::hash(app.name), app.mode);
            },
            [](const Condition::Process& process) { return CanonicalText::hash(process.name); },
            [](const Condition::FolderBusy& folder) { return CanonicalText::hash(folder.path); },
            [](const Condition::VolumeMounted& volume) { return CanonicalText::hashOptional(volume.name); },
            [](const Condition::CPUAbove& cpu) { return combinedHash(cpu.percent, cpu.minutes); },
            [](const Condition::BluetoothConnected& bluetooth) { return CanonicalText::hashOptional(bluetooth.name); },
            [](const auto&) { return std::size_t{0}; },
        },
        payload);
}

}  // namespace

// The Satisfied overloads dereference the optional once this is true, so it must stay false for an
// absent name.
bool isNamed(const std::optional<std::string>& name) { return name && !name->empty(); }

// Order counts here although it does not affect whether the condition holds: "Home", "Work" and
// "Work", "Home" are unequal.
bool operator==(const Condition::Wifi& a, const Condition::Wifi& b) {
    return CanonicalText::equalLists(a.ssids, b.ssids);
}

// The display name takes part although isSatisfied ignores it, so a condition whose application
// was merely renamed compares as changed.
bool operator==(const Condition::App& a, const Condition::App& b) {
    return CanonicalText::equal(a.bundleID, b.bundleID) && CanonicalText::equal(a.name, b.name) && a.mode == b.mode;
}

bool operator==(const Condition::Process& a, const Condition::Process& b) {
    return CanonicalText::equal(a.name, b.name);
}

bool operator==(const Condition::FolderBusy& a, const Condition::FolderBusy& b) {
    return CanonicalText::equal(a.path, b.path);
}

// An absent name and an empty one are unequal here, although isNamed makes both match any external
// volume.
bool operator==(const Condition::VolumeMounted& a, const Condition::VolumeMounted& b) {
    return CanonicalText::equalOptionals(a.name, b.name);
}

bool operator==(const Condition::BluetoothConnected& a, const Condition::BluetoothConnected& b) {
    return CanonicalText::equalOptionals(a.name, b.name);
}

// Goes by text because the two orders differ: wifi has index 1 in Payload, but 1 among the kinds
// is externalDisplay, so casting the index would give the wrong kind. The dereference relies on
// each entry of caseNames being a raw value in ConditionKind's table.
ConditionKind Condition::kind() const { return *ConditionKind::fromRawValue(caseNames[m_payload.index()]); }

// The temporary clock lasts for this one call, so its wall-clock reading is not shared with other
// conditions.
bool Condition::isSatisfied(const SystemSnapshot& snapshot, Date now, const Calendar& calendar) const {
    return isSatisfied(snapshot, ConditionClock(now, calendar));
}

// Completeness is not considered here: a Wi-Fi condition without networks simply gives false. A
// caller that wants to leave such a condition out has to ask isComplete.
bool Condition::isSatisfied(const SystemSnapshot& snapshot, const ConditionClock& clock) const {
    return std::visit(Satisfied(snapshot, clock), m_payload);
}

// Volume and Bluetooth conditions are complete without a name, because they then match any
// external volume or any device. They reach the generic lambda together with CPUAbove, whatever
// its numbers, and the cases without payload.
bool Condition::isComplete() const {
    return std::visit(Visitor{
                          [](const Wifi& wifi) { return !wifi.ssids.empty(); },
                          [](const Schedule& schedule) { return !schedule.window.weekdays.empty(); },
                          [](const App& app) { return !app.bundleID.empty(); },
                          [](const Process& process) { return !ProcessMatch::key(process.name).empty(); },
                          [](const FolderBusy& folder) { return !folder.path.empty(); },
                          [](const auto&) { return true; },
                      },
                      m_payload);
}

// Each case must name all the readings its Satisfied overload uses. Camera and microphone need
// both signals, since either one can make the condition hold. Without a generic lambda, a new case
// does not compile until its signals are given.
SystemSignals Condition::signals() const {
    return std::visit(Visitor{
                          [](const OnACPower&) { return SystemSignals{SystemSignal::power}; },
                          [](const Wifi&) { return SystemSignals{SystemSignal::wifi}; },
                          [](const Schedule&) { return SystemSignals{SystemSignal::clock}; },
                          [](const ExternalDisplay&) { return SystemSignals{SystemSignal::displays}; },
                          [](const App&) { return SystemSignals{SystemSignal::apps}; },
                          [](const Process&) { return SystemSignals{SystemSignal::processes}; },
                          [](const FolderBusy&) { return SystemSignals{SystemSignal::folders}; },
                          [](const CameraOrMicrophone&) {
                              return SystemSignals{SystemSignal::camera, SystemSignal::microphone};
                          },
                          [](const VolumeMounted&) { return SystemSignals{SystemSignal::volumes}; },
                          [](const CPUAbove&) { return SystemSignals{SystemSignal::cpu}; },
                          [](const AudioPlaying&) { return SystemSignals{SystemSignal::audio}; },
                          [](const BluetoothConnected&) { return SystemSignals{SystemSignal::bluetooth}; },
                          [](const VPNConnected&) { return SystemSignals{SystemSignal::vpn}; },
                          [](const CalendarEvent&) { return SystemSignals{SystemSignal::calendar}; },
                      },
                      m_payload);
}

OrderedJSON Condition::toJSON() const {
    return JSONCoding::taggedVariant(caseNames[m_payload.index()], payloadJSON(m_payload));
}

Condition Condition::fromJSON(const OrderedJSON& json) {
    // Throws unless exactly one case is named, so the index handed to readPayload is a valid
    // position in Payload.
    const JSONCoding::TaggedCase found = readCase(json, std::make_index_sequence<caseNames.size()>());
    return Condition(readPayload(found.index, found.payload));
}

}  // namespace beamwisp

// The index keeps cases with like payloads apart: a process and a folder with the same text have
// equal payload hashes but the indices 5 and 6.
std::size_t std::hash<beamwisp::Condition>::operator()(const beamwisp::Condition& condition) const noexcept {
    return beamwisp::combinedHash(condition.payload().index(), beamwisp::payloadHash(condition.payload()));
}
