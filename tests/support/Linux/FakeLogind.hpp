#pragma once

#include "support/Linux/PrivateBus.hpp"
#include "support/Linux/Published.hpp"
#include "support/Linux/ServiceThread.hpp"
#include "support/Patience.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace beamwisp::test {

// Stands in for logind on a private system bus. Its manager: Inhibit hands out the write end of a
// pipe and holds the lock until every copy of it is closed, as logind does; ListInhibitors lists
// the locks held; GetSession finds the one session ("auto", "self" or its id); the LidClosed,
// Docked and OnExternalPower properties, the lid actions HandleLidSwitch, …ExternalPower and
// …Docked, ScheduledShutdown, and the PrepareForSleep signal. Its session: the LockedHint and Active properties and
// the Lock and Unlock signals.
class FakeLogind {
public:
    static constexpr const char* sessionId = "3";
    static constexpr const char* sessionPath = "/org/freedesktop/login1/session/_33";
    // How a changed property is announced: with its new value, or only by name.
    enum class Announce { value, nameOnly };

    struct Inhibitor {
        std::string what, who, why, mode;
        std::uint32_t uid = 0;
        std::uint32_t pid = 0;
        friend bool operator==(const Inhibitor&, const Inhibitor&) = default;
    };

    explicit FakeLogind(const PrivateBus& systemBus);
    ~FakeLogind();

    std::vector<Inhibitor> inhibitors() const;
    // "take <why>" and "drop <why>" in the order logind saw them: a lock closed before the next
    // Inhibit arrived is always dropped before that one is taken.
    std::vector<std::string> history() const;
    // Waits until the held locks satisfy `condition`; returns whether they did in time.
    bool waitUntil(const std::function<bool(const std::vector<Inhibitor>&)>& condition,
                   std::chrono::milliseconds timeout = patience) const;
    // From now on, Inhibit answers with an access-denied error.
    void refuseInhibit(bool refuse);
    // From now on, the session's Lock answers with an access-denied error.
    void refuseLock(bool refuse);
    // The session's Lock and the manager's Suspend as they were called: "Lock", "Suspend 0".
    std::vector<std::string> actions() const;
    bool waitForActions(std::size_t count) const;
    // The service thread, to act as logind (emit signals, change properties).
    ServiceThread& thread() { return *m_thread; }

    // Closes its end of every lock, as a logind that lost track of them would; returns once done.
    void dropLocks();

    // Acting as logind: each returns once the signal is sent.
    void prepareForSleep(bool sleeping);
    void lockSession();
    void unlockSession();
    void setLockedHint(bool locked, Announce announce = Announce::value);
    void setSessionActive(bool active, Announce announce = Announce::value);
    void setLidClosed(bool closed, Announce announce = Announce::value);
    // What logind does when the lid closes on battery, on external power ("" follows the first)
    // and docked; "suspend", "", "ignore" until set.
    void setLidSwitchActions(std::string battery, std::string externalPower, std::string docked);
    void setDocked(bool docked);
    // Lists a lock as held by another program (its pid as given) until cleared, after the ones
    // taken through Inhibit.
    void listInhibitor(Inhibitor inhibitor);
    void clearListedInhibitors();
    // The ScheduledShutdown property: ("", 0) until set.
    void setScheduledShutdown(std::string type, std::uint64_t usec);
    void setOnExternalPower(bool onExternalPower);

private:
    struct State;
    std::shared_ptr<State> m_state;
    std::unique_ptr<ServiceThread> m_thread;
};

}  // namespace beamwisp::test
