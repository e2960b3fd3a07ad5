/*
 * Builds the system services behind the keep-awake model on one event loop and two optional buses,
 * and hands them out as a KeepAwakeSystem. The constructor makes every service first, then
 * attaches the buses to the loop and begins following logind. A missing bus travels as a null
 * pointer, or leaves the service that needs it unmade.
 */
#include "Beamwisp/Services/SystemServices/KeepAwakeServices.hpp"

#include "Beamwisp/Services/SystemServices/AppIconName.hpp"
#include "Beamwisp/Services/SystemServices/SystemPowerAssertions.hpp"
#include "BeamwispKit/KeepAwake/KeepAwakeController.hpp"
#include "Foundation/AppIdentity.hpp"
#include "Foundation/Log.hpp"

#include <cstdlib>

namespace beamwisp {
namespace {

Bus* pointer(std::optional<Bus>& bus) { return bus ? &*bus : nullptr; }

// Turns the result of opening a bus into an optional; the error is dropped, so a bus that failed
// to open simply counts as absent.
template <typename Opened>
std::optional<Bus> whenOpened(Opened opened) {
    if (!opened) return std::nullopt;
    return std::move(*opened);
}

}  // namespace

KeepAwakeServices::Buses KeepAwakeServices::openBuses() {
    return Buses{whenOpened(Bus::openSystem()), whenOpened(Bus::openUser())};
}

KeepAwakeServices::Sources KeepAwakeServices::systemSources() {
    Sources sources;
    sources.clock.tz = ClockChangeMonitor::environmentTZ();
    sources.x11Display = IdleTimeReader::x11Display([](const char* name) { return std::getenv(name); });
    return sources;
}

// m_buses is declared first, so it is filled before pointer() takes addresses inside it, and it is
// destroyed after the services that use them. Moving it to a later place among the members would
// break both.
KeepAwakeServices::KeepAwakeServices(EventLoop& loop, Buses buses, Sources sources)
    : m_buses(std::move(buses)),
      m_inhibitors(std::make_unique<PowerInhibitors>(pointer(m_buses.system), pointer(m_buses.session),
                                                     std::string(KeepAwakeController::assertionName))),
      m_assertions(std::make_shared<SystemPowerAssertions>(
          *m_inhibitors,
          [](const std::string& message) { Logger("assertions").error("{}", {LogValue::publicText(message)}); })),
      m_power(loop, pointer(m_buses.system), PowerSupplyReader(sources.sysRoot)),
      m_thermal(loop, ThermalZoneReader(sources.sysRoot), thermalInterval),
      m_clockChanges(loop, std::move(sources.clock)),
      m_events(m_buses.system ? std::make_unique<LogindEventMonitor>(*m_buses.system) : nullptr),
      m_idleTime(std::move(sources.x11Display), pointer(m_buses.session)),
      m_notifications(m_buses.session ? std::make_unique<FreedesktopNotifications>(
                                            *m_buses.session, "Beamwisp", std::string(appIdentifier()), appIconName)
                                      : nullptr),
      m_endActions(std::make_unique<SystemEndActions>(loop, pointer(m_buses.session), pointer(m_buses.system))) {
    if (m_buses.system) m_buses.system->attach(loop);
    if (m_buses.session) m_buses.session->attach(loop);
    if (m_buses.system) {
        // A failure is only logged and construction goes on, but inhibitorsChanged is then not
        // called from here.
        if (const auto followed = m_inhibitors->follow(loop, [this] { m_assertions->inhibitorsChanged(); });
            !followed) {
            Logger("assertions")
                .error("logind cannot be followed ({})", {LogValue::publicText(followed.error().description())});
        }
    }
}

KeepAwakeServices::~KeepAwakeServices() = default;

std::shared_ptr<PowerAssertionProviding> KeepAwakeServices::assertions() const { return m_assertions; }

// The events and notifications entries are null when their bus is missing, so the model must check
// them; the idle time is always given.
KeepAwakeSystem KeepAwakeServices::system(WallClock& clock, MainQueue& mainQueue) {
    return KeepAwakeSystem{
        .clock = clock,
        .mainQueue = mainQueue,
        .power = m_power,
        .thermal = m_thermal,
        .clockChanges = m_clockChanges,
        .events = m_events.get(),
        .idleTime = &m_idleTime,
        .notifications = m_notifications.get(),
        .assertionWatch = m_assertions.get(),
    };
}

}  // namespace beamwisp
