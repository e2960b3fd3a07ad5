#pragma once

#include "Beamwisp/Services/SystemServices/PowerAssertionWatch.hpp"
#include "BeamwispKit/Power/PowerAssertionProviding.hpp"
#include "Linux/Power/PowerInhibitors.hpp"

#include <functional>
#include <map>
#include <string>

namespace beamwisp {

// The computer's power assertions for the keep-awake model: each one is a set of inhibitor locks
// that name this program and say why ("Beamwisp: Session for 30 minutes"). A refusal is logged
// once, with the service's reason, and answered with no assertion. An assertion made with its
// details is one lock, asked for once.
class SystemPowerAssertions final : public PowerAssertionProviding, public PowerAssertionWatch {
public:
    using LogError = std::function<void(const std::string& message)>;

    SystemPowerAssertions(PowerInhibitors& inhibitors, LogError logError);

    std::optional<std::uint32_t> create(AssertionKind kind, const std::string& name) override;
    std::optional<std::uint32_t> createWithDetails(AssertionKind kind, const std::string& name,
                                                   const std::string& details) override;
    void setDetails(const std::string& details, std::uint32_t id) override;
    void release(std::uint32_t id) override;

    bool isInForce(std::uint32_t id) const override;
    void start(std::function<void()> changed) override;
    // The inhibitors tell of a lock lost or taken again.
    void inhibitorsChanged();

    // The reason an inhibitor shows: the name, and the details after a colon when there are any.
    static std::string why(const std::string& name, const std::string& details);

private:
    PowerInhibitors& m_inhibitors;
    LogError m_logError;
    std::map<std::uint32_t, std::string> m_names;
    std::function<void()> m_changed;
};

}  // namespace beamwisp
