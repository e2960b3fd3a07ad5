/*
 * Runs the closed-lid helper as a single-threaded daemon on a socket that systemd opened. Startup
 * takes the socket, connects to the system bus, lets the service recover, and only then lets the
 * server accept clients. From there one poll loop drives everything: client commands reach the
 * service through the server, a timer closes quiet clients and ticks the service, and SIGTERM
 * terminates it. The loop ends once the service's tick returns true or the signal has been
 * handled.
 */
#include "helper/HelperDaemon.hpp"

#include "BeamwispKit/ClosedLid/ClosedLidHelperIdentity.hpp"
#include "BeamwispKit/ClosedLid/ClosedLidPeerPolicy.hpp"
#include "Foundation/AppIdentity.hpp"
#include "Foundation/UniqueFd.hpp"
#include "Linux/DBus/Bus.hpp"
#include "Linux/Loop/PollLoop.hpp"
#include "Linux/Power/LogindLidSwitch.hpp"
#include "Linux/Session/ActiveSessionOwner.hpp"
#include "helper/HelperServer.hpp"
#include "helper/HelperService.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/timerfd.h>
#include <systemd/sd-daemon.h>
#include <time.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>

namespace beamwisp {

namespace {

constexpr time_t tickSeconds = 5;

// The whole text must be one decimal number that fits 32 bits: "12x" stops before the end, "-1"
// has a sign that an unsigned parse refuses, and 4294967296 overflows, so each gives nothing.
std::optional<uid_t> userNumber(const std::string& text) {
    std::uint32_t uid = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), uid);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return static_cast<uid_t>(uid);
}

// Seconds since boot, counting suspended time, as a Date: a lease runs out while the computer
// sleeps, and setting the clock moves nothing.
Date bootClock() {
    timespec now{};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    // 12 seconds and 500000000 nanoseconds give 12.5.
    return Date{static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9};
}

// The policy is captured by value, so the check doesn't depend on the options living on. Without a
// list of users, session ownership is looked up anew for each peer, since the active session can
// change while the helper runs.
HelperServer::PeerCheck peerCheck(const HelperOptions& options) {
    if (options.allowedUsers) {
        return [policy = ClosedLidPeerPolicy::forClient(*options.allowedUsers)](const ucred& peer) {
            return policy.accepts(peer.uid);
        };
    }
    return [](const ucred& peer) {
        return peer.uid == ClosedLidPeerPolicy::root || ownsActiveLocalSession(peer.pid, peer.uid);
    };
}

// SIGTERM has to be blocked in the process for this to work; otherwise its default action ends the
// process and the descriptor never becomes readable.
UniqueFd signalDescriptor() {
    sigset_t terminate;
    sigemptyset(&terminate);
    sigaddset(&terminate, SIGTERM);
    return UniqueFd(::signalfd(-1, &terminate, SFD_CLOEXEC | SFD_NONBLOCK));
}

UniqueFd tickDescriptor() {
    UniqueFd fd(::timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK));
    const itimerspec every{{tickSeconds, 0}, {tickSeconds, 0}};
    // A timer that can't be armed is returned as an empty descriptor, so the caller has one
    // failure to test for.
    if (fd && ::timerfd_settime(fd.get(), 0, &every, nullptr) != 0) fd.reset();
    return fd;
}

// Reads until the non-blocking descriptor is empty, because poll would otherwise report it again
// at once. Record must be exactly what one read of the descriptor yields.
template <typename Record>
void drain(int fd) {
    Record record{};
    while (::read(fd, &record, sizeof record) == static_cast<ssize_t>(sizeof record)) {}
}

}  // namespace

std::optional<HelperOptions> parseHelperOptions(const std::vector<std::string>& arguments) {
    HelperOptions options;
    // Arguments are taken in pairs, so a name without a value fails. Repeating --allowed-user adds
    // to the set, while a later --state-root replaces the earlier one.
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        if (i + 1 >= arguments.size()) return std::nullopt;
        const std::string& value = arguments[i + 1];
        if (arguments[i] == "--state-root" && !value.empty()) {
            options.stateRoot = value;
        } else if (arguments[i] == "--allowed-user" && userNumber(value)) {
            if (!options.allowedUsers) options.allowedUsers.emplace();
            options.allowedUsers->insert(*userNumber(value));
        } else {
            return std::nullopt;
        }
    }
    return options;
}

int runHelperDaemon(const HelperOptions& options) {
    const ClosedLidHelperIdentity identity{std::string(appIdentifier())};
    const Logger logger(identity.helperBundleID(), "closed-lid");

    if (sd_listen_fds(1) != 1 || sd_is_socket_unix(SD_LISTEN_FDS_START, SOCK_STREAM, 1, nullptr, 0) <= 0) {
        logger.error("Started without the listening socket from systemd");
        return 1;
    }
    UniqueFd listener(SD_LISTEN_FDS_START);
    ::fcntl(listener.get(), F_SETFD, FD_CLOEXEC);

    auto bus = Bus::openSystem();
    if (!bus) {
        logger.error("No system bus: {}", {LogValue::publicText(bus.error().description())});
        return 1;
    }
    LogindLidSwitch lidSwitch(*bus, identity.helperBundleID());
    HelperService service(lidSwitch, SleepMarker(options.stateRoot, identity), bootClock, logger);
    // Recovery comes before the server starts, so no client's command is handled until it has
    // finished.
    service.recoverAtLaunch();

    const UniqueFd signals = signalDescriptor();
    const UniqueFd ticks = tickDescriptor();
    if (!signals || !ticks) {
        logger.error("Couldn't set up the helper's signal and timer");
        service.terminate();
        return 1;
    }

    PollLoop loop;
    bus->attach(loop);
    bool done = false;
    const auto terminateWatch = loop.watch(signals.get(), POLLIN, [&](short) {
        drain<signalfd_siginfo>(signals.get());
        service.terminate();
        done = true;
    });
    // Declared after the loop and the service so that it is destroyed before them: its destructor
    // closes the remaining clients, and each close calls the service.
    HelperServer server(loop, std::move(listener), service, peerCheck(options));
    const auto tickWatch = loop.watch(ticks.get(), POLLIN, [&](short) {
        drain<std::uint64_t>(ticks.get());
        // Quiet clients go first, so the service's tick already sees them disconnected.
        server.closeQuietClients();
        if (service.tick()) done = true;
    });
    server.start();
    while (!done) loop.runOnce(std::chrono::minutes(1));
    return 0;
}

}  // namespace beamwisp
