#pragma once

#include "support/Linux/PrivateBus.hpp"
#include "support/Linux/Published.hpp"
#include "support/Linux/ServiceThread.hpp"

#include <memory>
#include <string>
#include <vector>

namespace beamwisp::test {

// Stands in for the desktop's screen services on a private session bus: GNOME's display
// configuration with its writable PowerSaveMode, and the freedesktop screen saver's SetActive.
// Either may be left out, as on a desktop that has no such service.
class FakeDesktopScreen {
public:
    struct Services {
        bool displayConfig = true;
        bool screenSaver = true;
    };
    FakeDesktopScreen(const PrivateBus& sessionBus, Services services);
    ~FakeDesktopScreen();

    // "PowerSaveMode <n>" and "SetActive <0|1>", in the order they came.
    std::vector<std::string> calls() const;
    bool waitForCalls(std::size_t count) const;

private:
    struct State;
    std::shared_ptr<State> m_state;
    std::unique_ptr<ServiceThread> m_thread;
};

}  // namespace beamwisp::test
