#pragma once

#include "support/Linux/PrivateBus.hpp"
#include "support/Linux/ServiceThread.hpp"

#include <memory>
#include <string>
#include <vector>

namespace beamwisp::test {

// Stands in for the user's systemd manager on a private session bus: ListUnits lists the units
// it holds (all loaded; the active state is the test's), Subscribe and Unsubscribe are counted,
// and adding or removing a unit emits UnitNew or UnitRemoved as the manager does.
class FakeUserManager {
public:
    struct Unit {
        std::string name;
        std::string activeState = "active";
    };

    FakeUserManager(const PrivateBus& sessionBus, std::vector<Unit> units);
    ~FakeUserManager();

    void addUnit(const std::string& name);
    void removeUnit(const std::string& name);
    int subscriptions() const;  // Subscribe calls less Unsubscribe calls

private:
    struct State;
    std::shared_ptr<State> m_state;
    std::unique_ptr<ServiceThread> m_thread;
};

}  // namespace beamwisp::test
