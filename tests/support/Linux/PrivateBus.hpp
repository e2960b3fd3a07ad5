#pragma once

#include "Linux/DBus/Bus.hpp"
#include "support/Linux/TestProcess.hpp"
#include "support/TemporaryFolder.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace beamwisp::test {

// A dbus-daemon of the test's own, listening in a temporary folder, so no test touches the
// machine's buses. One stands for the session bus, another for the system bus. The daemon is
// stopped by its process id when this goes.
class PrivateBus {
public:
    // Services the bus may start on demand, from their .service files, in the environment given.
    struct Activation {
        std::filesystem::path serviceDir;
        std::vector<std::string> environment;  // "NAME=value"
    };

    PrivateBus();
    explicit PrivateBus(const Activation& activation);
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    const std::string& address() const { return m_address; }
    // A new client connection; fails the test's setup by throwing when the daemon is gone.
    Bus connect() const;

private:
    static TestProcess startDaemon(const std::filesystem::path& folder, const Activation* activation);
    TemporaryFolder m_folder;
    TestProcess m_daemon;
    std::string m_address;
};

}  // namespace beamwisp::test
