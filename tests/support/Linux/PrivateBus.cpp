#include "support/Linux/PrivateBus.hpp"

#include <fstream>
#include <stdexcept>
#include <vector>

namespace beamwisp::test {

namespace {

// Anyone on this bus may own any name and talk to anyone: the fakes stand in for system services.
std::string configuration(const std::filesystem::path& socket) {
    return R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=)" +
           socket.string() + R"(</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";
}

}  // namespace

PrivateBus::PrivateBus() : m_daemon(startDaemon(m_folder.path())), m_address(m_daemon.readyLine()) {}

PrivateBus::~PrivateBus() = default;

// The daemon prints its address once it listens.
TestProcess PrivateBus::startDaemon(const std::filesystem::path& folder) {
    const auto config = folder / "bus.conf";
    std::ofstream(config) << configuration(folder / "bus");
    return TestProcess({"dbus-daemon", "--config-file=" + config.string(), "--nofork", "--print-address=3"});
}

Bus PrivateBus::connect() const {
    auto bus = Bus::openAddress(m_address);
    if (!bus) throw std::runtime_error("cannot connect to the private bus: " + bus.error().description());
    return std::move(*bus);
}

}  // namespace beamwisp::test
