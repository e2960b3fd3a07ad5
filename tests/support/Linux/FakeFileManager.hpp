#pragma once

#include "support/Linux/PrivateBus.hpp"
#include "support/Linux/ServiceThread.hpp"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace beamwisp::test {

// Stands in for the desktop's file manager on a private session bus: answers
// org.freedesktop.FileManager1.ShowItems and keeps the URIs it was given.
class FakeFileManager {
public:
    explicit FakeFileManager(const PrivateBus& sessionBus);
    ~FakeFileManager();

    std::vector<std::string> shownURIs() const;

private:
    struct State {
        mutable std::mutex mutex;
        std::vector<std::string> uris;
        BusSlot object;
    };
    std::shared_ptr<State> m_state;
    std::unique_ptr<ServiceThread> m_thread;
};

}  // namespace beamwisp::test
