#pragma once

#include "support/Linux/PrivateBus.hpp"
#include "support/Linux/Published.hpp"
#include "support/Linux/ServiceThread.hpp"
#include "support/Patience.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace beamwisp::test {

// Stands in for the desktop's status area on a private session bus: it owns the watcher's name,
// keeps each item that registers (by the name it gives, with the connection that sent it) and
// says whether a host is there to show them: one is unless `withHost` is false, as with a
// watcher whose panel has not started yet, until registerHost(). Like some real watchers it may
// take its name first and serve its object only a moment later (`exportDelay`); until then a
// registration finds no object.
class FakeStatusWatcher {
public:
    struct Registered {
        std::string service;  // the name the item gave
        std::string sender;   // the unique name of its connection
        friend bool operator==(const Registered&, const Registered&) = default;
    };

    explicit FakeStatusWatcher(const PrivateBus& sessionBus,
                               std::chrono::milliseconds exportDelay = std::chrono::milliseconds(0),
                               bool withHost = true);
    ~FakeStatusWatcher();

    // A host registers, and the watcher says so with its signal.
    void registerHost();

    std::vector<Registered> registered() const;
    bool waitUntil(const std::function<bool(const std::vector<Registered>&)>& condition,
                   std::chrono::milliseconds timeout = patience) const;

private:
    struct State;
    std::shared_ptr<State> m_state;
    std::unique_ptr<ServiceThread> m_thread;
};

}  // namespace beamwisp::test
