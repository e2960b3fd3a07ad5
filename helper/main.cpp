#include "Linux/Log/JournalSink.hpp"
#include "helper/HelperDaemon.hpp"

#include <signal.h>

#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Blocked before anything else, so a SIGTERM that comes early waits for the signal descriptor
    // and the helper still gives lid sleep back before it exits.
    sigset_t terminate;
    sigemptyset(&terminate);
    sigaddset(&terminate, SIGTERM);
    ::sigprocmask(SIG_BLOCK, &terminate, nullptr);

    beamwisp::installSystemLogging(std::getenv);
    const auto options = beamwisp::parseHelperOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!options) {
        beamwisp::Logger("closed-lid").error("Usage: BeamwispHelper [--state-root DIR] [--allowed-user UID]…");
        return 2;
    }
    return beamwisp::runHelperDaemon(*options);
}
