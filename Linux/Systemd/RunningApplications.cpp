/*
 * Works out which applications run from the names of systemd units and keeps them in a map from
 * unit name to application id. start() subscribes to the unit signals before it lists the units,
 * so a launch between the two steps is not lost, and a unit reported by both is stored once. The
 * list and the signals pass through applicationID(), which drops units that belong to no
 * application. applicationOfProcess() uses the same parser on the path in a process's cgroup file
 * and needs neither the bus nor the map.
 */
#include "Linux/Systemd/RunningApplications.hpp"

#include "BeamwispKit/Support/Splitting.hpp"
#include "Foundation/FileIO.hpp"
#include "Foundation/HexDigit.hpp"
#include "Foundation/POSIXError.hpp"
#include "Foundation/UniqueFd.hpp"

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <utility>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;

// Limits each blocking call. start() makes two in a row, so a manager that stays silent can hold
// the caller for about four seconds.
constexpr Bus::Timeout callTimeout = 2s;
// A cgroup file names a handful of lines; anything longer is not one.
constexpr std::size_t cgroupLimit = 64 * 1024;

// Undoes systemd's "\xNN" escapes; absent for a broken escape.
std::optional<std::string> systemdUnescaped(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            plain += text[i];
            continue;
        }
        // An escape needs three characters after the backslash, so i + 3 must still be a valid
        // index; a cut-off "\x2" at the end is refused.
        if (i + 3 >= text.size() || text[i + 1] != 'x') return std::nullopt;
        const int high = hexDigitValue(text[i + 2]);
        const int low = hexDigitValue(text[i + 3]);
        if (high < 0 || low < 0) return std::nullopt;
        // For "\x2d" this gives 2 * 16 + 13 = 45, a dash. The step of 3 below and the loop's own
        // increment then pass all four characters.
        plain += static_cast<char>(high * 16 + low);
        i += 3;
    }
    return plain;
}

// Must run on the still escaped text: only plain dashes separate parts, and an unescaped id could
// hold dashes of its own. Empty parts are kept, so that a missing id shows up as one.
std::vector<std::string_view> dashParts(std::string_view text) { return splitKeepingEmpty(text, '-'); }

}  // namespace

// Cuts off the prefix and the unit type, drops the random part where there is one, and takes the
// last remaining part as the id. "app-gnome-org.example.Editor-2214.scope" splits into "gnome",
// "org.example.Editor" and "2214"; the last is dropped, and "org.example.Editor" is the id.
std::optional<std::string> RunningApplications::applicationID(std::string_view unitName) {
    constexpr std::string_view prefix = "app-";
    if (!unitName.starts_with(prefix)) return std::nullopt;
    std::string_view rest = unitName.substr(prefix.size());
    bool randomLast = false;
    if (rest.ends_with(".scope")) {
        rest.remove_suffix(6);
        randomLast = true;  // app-[<launcher>-]<id>-<random>.scope
    } else if (rest.ends_with(".service")) {
        rest.remove_suffix(8);
        // app-[<launcher>-]<id>@<random>.service, or without the instance; with three parts the
        // last is a suffix of the launcher's own ("autostart").
        if (const auto at = rest.find('@'); at != std::string_view::npos)
            rest = rest.substr(0, at);
        else
            randomLast = dashParts(rest).size() == 3;
    } else {
        return std::nullopt;
    }
    std::vector<std::string_view> parts = dashParts(rest);
    if (randomLast) {
        // "app-firefox.scope" has one part, which stands where the random part belongs, so no id
        // is left.
        if (parts.size() < 2) return std::nullopt;
        parts.pop_back();
    }
    // At most a launcher and an id may remain. "app-a-b-c-7.scope" leaves three parts, and it is
    // refused rather than guessing where the id begins.
    if (parts.empty() || parts.size() > 2 || parts.back().empty()) return std::nullopt;
    auto id = systemdUnescaped(parts.back());
    if (!id || id->empty()) return std::nullopt;
    return id;
}

std::optional<std::string> RunningApplications::applicationOfProcess(std::int32_t pid,
                                                                     const std::filesystem::path& procRoot) {
    if (pid <= 0) return std::nullopt;
    const auto file = UniqueFd::open(procRoot / std::to_string(pid) / "cgroup", O_RDONLY | O_CLOEXEC);
    if (!file) return std::nullopt;
    std::optional<std::string> text;
    // The process may exit between the open and the read; a read that fails then means "no
    // application", not an error for the caller.
    try {
        text = FileIO::readAll(file->get(), cgroupLimit);
    } catch (const POSIXError&) {
        return std::nullopt;
    }
    if (!text) return std::nullopt;
    // The unified hierarchy's line, "0::/user.slice/…/app.slice/app-gnome-firefox-2214.scope";
    // the innermost application unit decides.
    for (const std::string_view entry : splitKeepingEmpty(*text, '\n')) {
        if (!entry.starts_with("0::")) continue;
        std::optional<std::string> found;
        for (const std::string_view component : splitKeepingEmpty(entry.substr(3), '/')) {
            // Later components overwrite earlier ones, so the deepest application unit wins, and
            // components that are no such unit leave the result alone.
            if (auto id = applicationID(component)) found = std::move(id);
        }
        return found;
    }
    return std::nullopt;
}

RunningApplications::RunningApplications(Bus& sessionBus) : m_bus(sessionBus) {}

// The signal handlers hold `this`, so they have to be gone before the members are. stop() may also
// wait for the manager's answer to Unsubscribe.
RunningApplications::~RunningApplications() { stop(); }

void RunningApplications::start() {
    // A second start() while subscribed does nothing, which avoids handling each signal twice.
    if (!m_subscriptions.empty()) return;
    const auto subscribe = [this](const char* member, void (RunningApplications::*handler)(Message&)) {
        auto slot = m_bus.subscribe({managerName, managerPath, managerInterface, member},
                                    [this, handler](Message& message) { (this->*handler)(message); });
        if (slot) m_subscriptions.push_back(std::move(*slot));
    };
    subscribe("UnitNew", &RunningApplications::unitNew);
    subscribe("UnitRemoved", &RunningApplications::unitRemoved);
    // The manager sends its unit signals only to clients that asked for them.
    if (auto call = m_bus.newMethodCall(managerName, managerPath, managerInterface, "Subscribe")) {
        // Remembered so that stop() sends Unsubscribe only after a Subscribe that succeeded.
        m_subscribed = m_bus.call(*call, callTimeout).has_value();
    }
    // Fills the map without calling onChange, so the caller reads the first state itself after
    // start().
    listUnits(m_bus, m_units);
}

void RunningApplications::stop() {
    // The slots go before the map is cleared, so no signal can fill it again. The clearing is not
    // reported through onChange.
    m_subscriptions.clear();
    m_units.clear();
    if (!std::exchange(m_subscribed, false)) return;
    if (auto call = m_bus.newMethodCall(managerName, managerPath, managerInterface, "Unsubscribe")) {
        (void)m_bus.call(*call, callTimeout);
    }
}

// Two units of the same application merge into one id here, while instances() keeps both.
std::set<std::string> RunningApplications::running() const {
    std::set<std::string> ids;
    for (const auto& [unit, id] : m_units) ids.insert(id);
    return ids;
}

namespace {

std::vector<std::string> idsOf(const std::map<std::string, std::string>& units) {
    std::vector<std::string> ids;
    ids.reserve(units.size());
    for (const auto& [unit, id] : units) ids.push_back(id);
    return ids;
}

}  // namespace

std::vector<std::string> RunningApplications::instances() const { return idsOf(m_units); }

// Uses a map of its own and leaves the manager's subscriptions alone, but blocks until the list
// arrives or the call times out.
std::vector<std::string> RunningApplications::instances(Bus& sessionBus) {
    std::map<std::string, std::string> units;
    listUnits(sessionBus, units);
    return idsOf(units);
}

// ListUnits: a(ssssssouso), of which the name and the active state count here.
void RunningApplications::listUnits(Bus& bus, std::map<std::string, std::string>& units) {
    auto call = bus.newMethodCall(managerName, managerPath, managerInterface, "ListUnits");
    if (!call) return;
    auto reply = bus.call(*call, callTimeout);
    if (!reply || reply->enter('a', "(ssssssouso)") < 0) return;
    // enter() gives 0 at the end of the array and a negative value on an error; both end the loop.
    // Units added before an error stay in the map.
    while (reply->enter('r', "ssssssouso") > 0) {
        const char* name = nullptr;
        const char* description = nullptr;
        const char* loadState = nullptr;
        const char* activeState = nullptr;
        if (reply->read("ssss", &name, &description, &loadState, &activeState) < 0) return;
        // Each entry has ten fields: four are read above and the other six skipped here, because
        // sd-bus refuses to leave a struct that is not read to its end.
        if (sd_bus_message_skip(reply->get(), "ssouso") < 0 || reply->exit() < 0) return;
        const std::string_view state(activeState);
        // Units that are still starting or stopping count as running, as only these two states are
        // left out.
        if (state == "inactive" || state == "failed") continue;
        if (auto id = applicationID(name)) units.emplace(name, std::move(*id));
    }
}

void RunningApplications::unitNew(Message& message) {
    const char* name = nullptr;
    const char* path = nullptr;
    if (message.read("so", &name, &path) < 0) return;
    auto id = applicationID(name);
    // emplace() refuses a unit that the list already brought in, so onChange runs only when the
    // map really grew.
    if (!id || !m_units.emplace(name, std::move(*id)).second) return;
    if (onChange) onChange();
}

void RunningApplications::unitRemoved(Message& message) {
    const char* name = nullptr;
    const char* path = nullptr;
    // Signals come for units of every kind; erase() gives 0 for those that were not in the map,
    // and they cause no onChange.
    if (message.read("so", &name, &path) < 0 || m_units.erase(name) == 0) return;
    if (onChange) onChange();
}

}  // namespace beamwisp
