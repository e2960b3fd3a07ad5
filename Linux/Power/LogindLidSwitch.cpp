/*
 * Switches lid sleep off by holding a logind inhibitor, and tells whether something else already
 * has it off. Setting asks logind for a descriptor and keeps it in m_inhibitor; clearing just
 * closes it. The query is independent of that descriptor: it combines logind's configured lid
 * action with the list of inhibitors, leaving out our own. Bus failures become false or an empty
 * optional, never an exception thrown here.
 */
#include "Linux/Power/LogindLidSwitch.hpp"

#include "Linux/DBus/BusNames.hpp"

#include <unistd.h>

#include <string_view>

namespace beamwisp {

namespace {

constexpr const char* why = "Closed-lid mode keeps the computer awake with its lid closed";

// An inhibitor's "what" is a colon-separated list ("sleep:handle-lid-switch").
bool listsLidSwitch(std::string_view what) {
    while (!what.empty()) {
        // For "sleep:handle-lid-switch" the colon is at 5: "sleep" does not match, six characters
        // are dropped, and the rest is compared. The last part has no colon, so substr takes all
        // that remains. Whole parts are compared, so a longer name that merely contains the wanted
        // one does not count.
        const auto colon = what.find(':');
        if (what.substr(0, colon) == LidSleepSwitching::inhibitWhat) return true;
        if (colon == std::string_view::npos) break;
        what.remove_prefix(colon + 1);
    }
    return false;
}

}  // namespace

LogindLidSwitch::LogindLidSwitch(Bus& system, std::string who, Bus::Timeout timeout)
    : m_bus(system),
      m_who(std::move(who)),
      m_timeout(timeout),
      m_pid(::getpid()) {}

bool LogindLidSwitch::setSleepDisabled(bool disabled) {
    // Closing the descriptor is all that logind needs to end the inhibitor, so there is no call
    // that could fail.
    if (!disabled) {
        m_inhibitor.reset();
        return true;
    }
    // A repeated request keeps the inhibitor already held and does not take a second one.
    if (m_inhibitor) return true;
    auto request = m_bus.newMethodCall(logind::service, logind::managerPath, logind::managerInterface, "Inhibit");
    if (!request) return false;
    const std::string what(inhibitWhat);
    const std::string mode(inhibitMode);
    if (request->append("ssss", what.c_str(), m_who.c_str(), why, mode.c_str()) < 0) return false;
    auto reply = m_bus.call(*request, m_timeout);
    if (!reply) return false;
    auto fd = reply->readFd();
    if (!fd) return false;
    // Stored only after every step has worked, so a failed attempt leaves nothing held and the
    // next call tries afresh.
    m_inhibitor = std::move(*fd);
    return true;
}

std::optional<bool> LogindLidSwitch::sleepDisabled() {
    const auto action = lidAction();
    // An unread action never equals "ignore", so it falls through to the inhibitors.
    if (action == "ignore") return true;
    const auto other = otherInhibitorHeld();
    // Unknown only if both questions failed. A known action such as "suspend" with an unreadable
    // list gives false.
    if (!action && !other) return std::nullopt;
    return other.value_or(false);
}

std::optional<std::string> LogindLidSwitch::lidAction() {
    // logind's own choice: docked first, then external power when an action is set for it.
    if (boolProperty("Docked").value_or(false)) return stringProperty("HandleLidSwitchDocked");
    // A property that cannot be read counts as false, so the choice moves on to the next, more
    // general action.
    if (boolProperty("OnExternalPower").value_or(false)) {
        const auto external = stringProperty("HandleLidSwitchExternalPower");
        if (external && !external->empty()) return external;
    }
    return stringProperty("HandleLidSwitch");
}

std::optional<bool> LogindLidSwitch::otherInhibitorHeld() {
    auto request =
        m_bus.newMethodCall(logind::service, logind::managerPath, logind::managerInterface, "ListInhibitors");
    if (!request) return std::nullopt;
    auto reply = m_bus.call(*request, m_timeout);
    if (!reply || reply->enter('a', "(ssssuu)") <= 0) return std::nullopt;
    const char *what = nullptr, *who = nullptr, *reason = nullptr, *mode = nullptr;
    std::uint32_t uid = 0, pid = 0;
    bool held = false;
    int result = 0;
    while ((result = reply->read("(ssssuu)", &what, &who, &reason, &mode, &uid, &pid)) > 0) {
        // Both must match: an inhibitor of this process under another name counts as someone
        // else's.
        const bool ours = pid == static_cast<std::uint32_t>(m_pid) && who == m_who;
        if (!ours && std::string_view(mode) == inhibitMode && listsLidSwitch(what)) held = true;
    }
    // A list that broke off is unknown as a whole, even if a matching inhibitor was already seen.
    if (result < 0) return std::nullopt;
    return held;
}

std::optional<bool> LogindLidSwitch::boolProperty(const char* name) {
    auto reply =
        m_bus.getProperty(logind::service, logind::managerPath, logind::managerInterface, name, "b", m_timeout);
    int value = 0;
    if (!reply || reply->read("b", &value) <= 0) return std::nullopt;
    return value != 0;
}

std::optional<std::string> LogindLidSwitch::stringProperty(const char* name) {
    auto reply =
        m_bus.getProperty(logind::service, logind::managerPath, logind::managerInterface, name, "s", m_timeout);
    if (!reply) return std::nullopt;
    auto text = reply->readString();
    // Only a failed read gives nullopt; an empty text is a known value.
    if (!text) return std::nullopt;
    return *text;
}

}  // namespace beamwisp
