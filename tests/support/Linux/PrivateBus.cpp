#include "support/Linux/PrivateBus.hpp"

#include <fstream>
#include <stdexcept>
#include <vector>

namespace beamwisp::test {

namespace {

// Anyone on this bus may own any name and talk to anyone: the fakes stand in for system services.
std::string configuration(const std::filesystem::path& socket, const std::filesystem::path* serviceDir) {
    return R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=)" +
           socket.string() + R"(</listen>
  <auth>EXTERNAL</auth>)" +
           (serviceDir ? "\n  <servicedir>" + serviceDir->string() + "</servicedir>" : std::string()) +
           R"(
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";
}

}  // namespace

PrivateBus::PrivateBus() : m_daemon(startDaemon(m_folder.path(), nullptr)), m_address(m_daemon.readyLine()) {}

PrivateBus::PrivateBus(const Activation& activation)
    : m_daemon(startDaemon(m_folder.path(), &activation)),
      m_address(m_daemon.readyLine()) {}

PrivateBus::~PrivateBus() = default;

// The daemon prints its address once it listens.
// The services it starts inherit its environment, so `env` sets theirs.
TestProcess PrivateBus::startDaemon(const std::filesystem::path& folder, const Activation* activation) {
    const auto config = folder / "bus.conf";
    std::ofstream(config) << configuration(folder / "bus", activation ? &activation->serviceDir : nullptr);
    std::vector<std::string> command{"env"};
    if (activation) command.insert(command.end(), activation->environment.begin(), activation->environment.end());
    command.insert(command.end(), {"dbus-daemon", "--config-file=" + config.string(), "--nofork", "--print-address=3"});
    return TestProcess(command);
}

Bus PrivateBus::connect() const {
    auto bus = Bus::openAddress(m_address);
    if (!bus) throw std::runtime_error("cannot connect to the private bus: " + bus.error().description());
    return std::move(*bus);
}

}  // namespace beamwisp::test
