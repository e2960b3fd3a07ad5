#include "support/Linux/PrivateBus.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <vector>

extern char** environ;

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

// The daemon prints its address once it listens; that line is the sign that it is ready.
std::string readAddress(int fd) {
    std::string line;
    char c = 0;
    while (line.size() < 4096) {
        pollfd wait{fd, POLLIN, 0};
        if (::poll(&wait, 1, 10000) <= 0) throw std::runtime_error("dbus-daemon did not start");
        if (::read(fd, &c, 1) != 1) throw std::runtime_error("dbus-daemon exited at start");
        if (c == '\n') return line;
        line += c;
    }
    throw std::runtime_error("dbus-daemon printed no address");
}

}  // namespace

PrivateBus::PrivateBus() {
    const auto config = m_folder.path() / "bus.conf";
    std::ofstream(config) << configuration(m_folder.path() / "bus");

    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], 3);
    // Its complaints about resource limits it may not raise are noise in a test's output.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string configArgument = "--config-file=" + config.string();
    std::vector<char*> argv = {const_cast<char*>("dbus-daemon"), configArgument.data(), const_cast<char*>("--nofork"),
                               const_cast<char*>("--print-address=3"), nullptr};
    const int spawned = posix_spawnp(&m_pid, "dbus-daemon", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (spawned != 0) {
        ::close(pipe[0]);
        throw std::runtime_error("cannot start dbus-daemon");
    }
    try {
        m_address = readAddress(pipe[0]);
    } catch (...) {
        ::close(pipe[0]);
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        throw;
    }
    ::close(pipe[0]);
}

PrivateBus::~PrivateBus() {
    ::kill(m_pid, SIGTERM);
    ::waitpid(m_pid, nullptr, 0);
}

Bus PrivateBus::connect() const {
    auto bus = Bus::openAddress(m_address);
    if (!bus) throw std::runtime_error("cannot connect to the private bus: " + bus.error().description());
    return std::move(*bus);
}

}  // namespace beamwisp::test
