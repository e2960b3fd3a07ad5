/*
 * Reads sleep inhibitors, a scheduled shutdown and the lid setting from logind, and converts the
 * first two into assertion tables and power events. The reading methods share one bus connection,
 * opened on first use and replaced once closed; when it or a call fails they give an empty result.
 * The converting functions are static and work only on what they are given, so they need no bus.
 */
#include "Linux/Session/LogindSleepReader.hpp"

#include "Foundation/Date.hpp"
#include "Linux/DBus/BusNames.hpp"

#include <array>

namespace beamwisp {
namespace {

// Whether the colon-separated list ("sleep:idle") names `item`.
bool lists(std::string_view list, std::string_view item) {
    // Compares whole items: for "sleep:idle" and "idle", "sleep" fails, six characters are
    // removed, and the remaining "idle" matches. Without a colon the rest of the list is the last
    // item.
    while (!list.empty()) {
        const auto colon = list.find(':');
        if (list.substr(0, colon) == item) return true;
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    return false;
}

}  // namespace

LogindSleepReader::LogindSleepReader(Connect connect, Bus::Timeout timeout)
    : m_connect(std::move(connect)),
      m_timeout(timeout) {}

Bus* LogindSleepReader::bus() {
    if (m_bus && m_bus->isOpen()) return &*m_bus;
    // The closed connection goes before connecting, so a failed attempt leaves none and the next
    // call tries again. The pointer returned is into m_bus, so it must not be kept across a later
    // call of this method.
    m_bus.reset();
    if (auto opened = m_connect()) m_bus.emplace(std::move(*opened));
    return m_bus ? &*m_bus : nullptr;
}

std::vector<LogindSleepReader::Inhibitor> LogindSleepReader::inhibitors() {
    std::vector<Inhibitor> locks;
    Bus* system = bus();
    if (!system) return locks;
    auto request =
        system->newMethodCall(logind::service, logind::managerPath, logind::managerInterface, "ListInhibitors");
    if (!request) return locks;
    auto reply = system->call(*request, m_timeout);
    if (!reply || reply->enter('a', "(ssssuu)") <= 0) return locks;
    const char *what = nullptr, *who = nullptr, *why = nullptr, *mode = nullptr;
    std::uint32_t uid = 0, pid = 0;
    // The limit is tested before reading, so a longer list is cut at maximumInhibitors entries.
    while (locks.size() < maximumInhibitors && reply->read("(ssssuu)", &what, &who, &why, &mode, &uid, &pid) > 0)
        locks.push_back({what, who, why, mode, uid, pid});
    return locks;
}

std::optional<LogindSleepReader::ScheduledShutdown> LogindSleepReader::scheduledShutdown() {
    Bus* system = bus();
    if (!system) return std::nullopt;
    auto reply = system->getProperty(logind::service, logind::managerPath, logind::managerInterface,
                                     "ScheduledShutdown", "(st)", m_timeout);
    const char* type = nullptr;
    std::uint64_t usec = 0;
    if (!reply || reply->read("(st)", &type, &usec) <= 0) return std::nullopt;
    // An empty type or a zero time means that nothing is scheduled, so both must be present.
    if (std::string_view(type).empty() || usec == 0) return std::nullopt;
    return ScheduledShutdown{type, usec};
}

std::optional<std::string> LogindSleepReader::lidSwitchAction() {
    Bus* system = bus();
    if (!system) return std::nullopt;
    auto reply = system->getProperty(logind::service, logind::managerPath, logind::managerInterface, "HandleLidSwitch",
                                     "s", m_timeout);
    if (!reply) return std::nullopt;
    auto action = reply->readString();
    if (!action) return std::nullopt;
    return *action;
}

SystemAssertion::Table LogindSleepReader::assertionTable(const std::vector<Inhibitor>& inhibitors) {
    SystemAssertion::Table table;
    for (const auto& lock : inhibitors) {
        // Modes other than "block" are left out, since a "delay" lock only postpones sleep. The
        // table's keys are signed 32-bit, so a pid of 0x80000000 would turn negative in the cast
        // below.
        if (lock.mode != "block" || lock.pid == 0 || lock.pid > 0x7FFFFFFF) continue;
        // Sleep is tested first, so a lock on "idle:sleep" gives one entry, PreventSystemSleep,
        // and not a second for idle.
        const char* type = lists(lock.what, "sleep")  ? "PreventSystemSleep"
                           : lists(lock.what, "idle") ? "PreventUserIdleSystemSleep"
                                                      : nullptr;
        if (!type) continue;
        // Several locks held by one process gather in the list under its pid.
        table[static_cast<std::int32_t>(lock.pid)].push_back({
            {"AssertType", std::string(type)},
            {"AssertName", lock.why},
            {"Process Name", lock.who},
        });
    }
    return table;
}

std::vector<PropertyListValue::Dictionary> LogindSleepReader::powerEvents(
    const std::optional<ScheduledShutdown>& shutdown) {
    if (!shutdown || shutdown->usec == 0) return {};
    // Types outside these three, such as "kexec", give no event.
    const char* kind = shutdown->type == "poweroff" || shutdown->type == "halt" ? "shutdown"
                       : shutdown->type == "reboot"                             ? "restart"
                                                                                : nullptr;
    if (!kind) return {};
    // The time is in microseconds since 1970 and Date takes seconds: 1500000 becomes 1.5.
    const Date at = Date::fromUnix(static_cast<double>(shutdown->usec) / 1e6);
    return {{{"eventtype", std::string(kind)}, {"time", at}}};
}

bool LogindSleepReader::isSleepAction(std::string_view action) {
    constexpr std::array<std::string_view, 4> sleeping = {"suspend", "hibernate", "hybrid-sleep",
                                                          "suspend-then-hibernate"};
    // The whole name must match, so "lock", "ignore" and "poweroff" are not sleep actions.
    for (const auto candidate : sleeping)
        if (action == candidate) return true;
    return false;
}

}  // namespace beamwisp
