#pragma once

#include "ControlClient.hpp"
#include "LocalHold.hpp"

#include "Linux/Loop/EventLoop.hpp"

#include <memory>
#include <optional>
#include <string>

namespace beamwisp::cli {

// Keeps the computer awake for the length of a job. First it asks the application for a lease and
// renews it at a third of its time-to-live, so one late renewal does not let it lapse; when the
// application isn't there, refuses, or stops renewing, the tool takes its own logind inhibitor
// for the rest of the job, with the notices that say so.
class JobHold {
public:
    // The lease's time-to-live in seconds: $BEAMWISP_LEASE_TTL when it is a whole number (kept
    // within the lease limits), else a minute.
    static long long leaseTTL();

    JobHold(EventLoop& loop, std::string label, std::optional<bool> display);
    ~JobHold() { end(); }
    JobHold(const JobHold&) = delete;
    JobHold& operator=(const JobHold&) = delete;

    void begin();
    // Releases the lease or the inhibitor; nothing is held afterwards.
    void end();

private:
    void acquire();
    void renew();
    void holdLocally(const std::optional<std::string>& notice);

    std::string m_leaseID;
    std::string m_label;
    std::optional<bool> m_display;
    long long m_ttl;
    bool m_leased = false;
    std::unique_ptr<EventLoop::Timer> m_renewal;
    LocalHold m_local;
};

}  // namespace beamwisp::cli
