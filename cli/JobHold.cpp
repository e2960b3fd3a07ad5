/*
 * Moves a job between two ways of staying awake: a lease renewed from a loop timer, or a local
 * inhibitor. An accepted heartbeat arms the timer again, while one that isn't accepted goes back
 * to acquire, which either gets a lease or falls to holdLocally. From there no further lease is
 * asked for. Renewals happen only while the loop runs, and each exchange blocks that loop until it
 * returns.
 */
#include "JobHold.hpp"

#include "Output.hpp"

#include "BeamwispKit/Remote/CLIHold.hpp"
#include "BeamwispKit/Remote/Lease.hpp"
#include "Foundation/Numbers.hpp"
#include "Foundation/Text.hpp"
#include "Foundation/UUID.hpp"

#include <chrono>
#include <cstdlib>

namespace beamwisp::cli {
namespace {

constexpr long long defaultTTL = 60;

}  // namespace

long long JobHold::leaseTTL() {
    const char* text = std::getenv("BEAMWISP_LEASE_TTL");
    const std::optional<long long> seconds = text ? parseInt64(text) : std::nullopt;
    return Lease::clampTTL(seconds.value_or(defaultTTL));
}

JobHold::JobHold(EventLoop& loop, std::string label, std::optional<bool> display)
    : m_leaseID("cli-" + Text::lowercased(UUID::random().uuidString())),
      m_label(std::move(label)),
      m_display(display),
      m_ttl(leaseTTL()),
      m_renewal(loop.timer([this] { renew(); })) {}

void JobHold::begin() { acquire(); }

void JobHold::acquire() {
    RemoteRequest request = RemoteRequest::make(RemoteRequest::Command::leaseAcquire);
    request.leaseID = m_leaseID;
    request.label = m_label;
    request.ttl = m_ttl;
    request.display = m_display;
    const CLIHold::Decision decision = CLIHold::decide(exchange(request).answer());
    m_leased = decision.kind() == CLIHold::Decision::Kind::lease;
    if (!m_leased) return holdLocally(decision.notice());
    // Multiplying first keeps the fraction of a second: a time-to-live of 10 gives 3333 ms rather
    // than 3000. The default of 60 gives 20000 ms.
    const auto interval = std::chrono::milliseconds(m_ttl * 1000 / 3);
    m_renewal->arm(MonotonicClock::now() + interval);
}

// A heartbeat the application does not take (it restarted and forgot the lease, or it is gone)
// leads to a new acquire, whose answer decides again.
void JobHold::renew() {
    RemoteRequest request = RemoteRequest::make(RemoteRequest::Command::leaseHeartbeat);
    request.leaseID = m_leaseID;
    request.ttl = m_ttl;
    const ControlReply reply = exchange(request);
    if (reply.response && reply.response->ok) {
        m_renewal->arm(MonotonicClock::now() + std::chrono::milliseconds(m_ttl * 1000 / 3));
        return;
    }
    acquire();
}

// When the local hold fails as well, the job goes on without one and only the notices tell of it.
// A display choice that was not given counts as false here.
void JobHold::holdLocally(const std::optional<std::string>& notice) {
    m_renewal->arm(std::nullopt);
    if (notice) printNotice(*notice);
    if (const auto failure = m_local.take(m_label, m_display.value_or(false)))
        for (const auto& line : failure->notice()) printNotice(line);
}

// The destructor calls this again after an explicit end, so a second call must find nothing to
// release. The answer to the release request is ignored.
void JobHold::end() {
    m_renewal->arm(std::nullopt);
    if (m_leased) {
        RemoteRequest request = RemoteRequest::make(RemoteRequest::Command::leaseRelease);
        request.leaseID = m_leaseID;
        exchange(request);
        m_leased = false;
    }
    m_local.release();
}

}  // namespace beamwisp::cli
