/*
 * Translates a command into the two forms in which it can reach the application: a control-socket
 * request and a URL. Both request and launchURL visit the payload, name the cases they support and
 * let a generic last lambda answer absent for the others. Free helpers build the start forms,
 * which depend on the kind of duration. Hashing visits the payload in the same way and mixes in
 * the position of the case. Nothing is sent or opened here.
 */
#include "BeamwispKit/Remote/CLICommand.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"
#include "BeamwispKit/Support/Variants.hpp"

#include <cstdio>

namespace beamwisp {
namespace {

using Command = RemoteRequest::Command;

// Fills in at most one of minutes, until and indefinitely, chosen by the kind of duration. Without
// a duration none of them is touched.
RemoteRequest startRequest(const CLICommand::Start& start) {
    RemoteRequest request = RemoteRequest::make(Command::start);
    if (start.duration) {
        switch (start.duration->kind()) {
        case AwakeDuration::Kind::minutes: request.minutes = start.duration->minuteCount(); break;
        case AwakeDuration::Kind::until: request.until = start.duration->untilDate(); break;
        case AwakeDuration::Kind::indefinitely: request.indefinitely = true; break;
        }
    }
    // Copied as an optional, so an absent choice stays distinct from an explicit false.
    request.display = start.display;
    return request;
}

// The part shared by the three lease commands; acquire and heartbeat add their other fields to the
// result.
RemoteRequest leaseRequest(Command command, const std::string& id) {
    RemoteRequest request = RemoteRequest::make(command);
    request.leaseID = id;
    return request;
}

// "hh:mm" of the date in the calendar; a component the calendar cannot give counts as 0.
std::string clockText(Date date, const Calendar& calendar) {
    const DateComponents components = calendar.components(date);
    // Roomier than the five characters of a normal time; snprintf is given the size, so it cannot
    // write past the end and still terminates the text.
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", components.hour.value_or(0), components.minute.value_or(0));
    return text;
}

std::string startURL(const CLICommand::Start& start, const Calendar& current) {
    std::string query;
    // The first item opens the query with "?" and later ones join with "&". Values go in without
    // percent-encoding, which suits the numbers and clock text passed below; free text would need
    // encoding first.
    const auto item = [&query](const char* name, const std::string& value) {
        query += query.empty() ? "?" : "&";
        query += name;
        query += '=';
        query += value;
    };
    if (start.duration) {
        switch (start.duration->kind()) {
        // The dereference relies on the kind: minuteCount must be present for minutes, just as
        // untilDate must be for until.
        case AwakeDuration::Kind::minutes: item("minutes", std::to_string(*start.duration->minuteCount())); break;
        // Only the hour and minute survive; the day and the seconds of the date are not carried in
        // the URL.
        case AwakeDuration::Kind::until: item("until", clockText(*start.duration->untilDate(), current)); break;
        case AwakeDuration::Kind::indefinitely: item("indefinitely", "1"); break;
        }
    }
    if (start.display) item("display", *start.display ? "1" : "0");
    return "beamwisp://start" + query;
}

// The generic lambda takes only the cases without one of their own: Stop, Toggle, Help and
// Version, which have no fields and so share the hash 0. A new case with fields needs its own
// lambda, or all its values would hash alike.
std::size_t payloadHash(const CLICommand::Payload& payload) {
    return std::visit(
        Visitor{
            [](const CLICommand::Start& c) { return combinedHash(c.duration, c.display); },
            [](const CLICommand::Extend& c) { return combinedHash(c.minutes); },
            [](const CLICommand::Status& c) { return combinedHash(c.json); },
            [](const CLICommand::Wait& c) { return combinedHash(c.pid, c.label); },
            [](const CLICommand::Run& c) { return combinedHash(c.arguments, c.label, c.display); },
            [](const CLICommand::LeaseAcquire& c) { return combinedHash(c.id, c.label, c.ttl, c.display); },
            [](const CLICommand::LeaseHeartbeat& c) { return combinedHash(c.id, c.ttl); },
            [](const CLICommand::LeaseRelease& c) { return combinedHash(c.id); },
            [](const CLICommand::AgentEvent& c) { return combinedHash(c.event, c.message); },
            [](const auto&) { return std::size_t{0}; },
        },
        payload);
}

}  // namespace

// Each lambda spells out its return type because std::visit needs the same one from all of them. A
// case added to Payload without a lambda here compiles and gives absent.
std::optional<RemoteRequest> CLICommand::request() const {
    return std::visit(
        Visitor{
            [](const Start& c) -> std::optional<RemoteRequest> { return startRequest(c); },
            [](const Stop&) -> std::optional<RemoteRequest> { return RemoteRequest::make(Command::stop); },
            [](const Toggle&) -> std::optional<RemoteRequest> { return RemoteRequest::make(Command::toggle); },
            [](const Extend& c) -> std::optional<RemoteRequest> {
                RemoteRequest request = RemoteRequest::make(Command::extend);
                // The sign is passed on: Extend{-15} sends a delta of -15.
                request.delta = c.minutes;
                return request;
            },
            [](const Status&) -> std::optional<RemoteRequest> { return RemoteRequest::make(Command::status); },
            [](const LeaseAcquire& c) -> std::optional<RemoteRequest> {
                RemoteRequest request = leaseRequest(Command::leaseAcquire, c.id);
                request.label = c.label;
                request.ttl = c.ttl;
                request.display = c.display;
                return request;
            },
            [](const LeaseHeartbeat& c) -> std::optional<RemoteRequest> {
                RemoteRequest request = leaseRequest(Command::leaseHeartbeat, c.id);
                request.ttl = c.ttl;
                return request;
            },
            [](const LeaseRelease& c) -> std::optional<RemoteRequest> {
                return leaseRequest(Command::leaseRelease, c.id);
            },
            [](const AgentEvent& c) -> std::optional<RemoteRequest> {
                RemoteRequest request = RemoteRequest::make(Command::agentEvent);
                // The event name travels in the label field, which a lease request uses for its
                // own label.
                request.label = c.event;
                request.message = c.message;
                return request;
            },
            [](const auto&) -> std::optional<RemoteRequest> { return std::nullopt; },
        },
        m_payload);
}

std::optional<std::string> CLICommand::launchURL(const Calendar& current) const {
    return std::visit(Visitor{
                          [&current](const Start& c) -> std::optional<std::string> { return startURL(c, current); },
                          [](const Toggle&) -> std::optional<std::string> { return "beamwisp://toggle"; },
                          [](const Extend& c) -> std::optional<std::string> {
                              // A negative count keeps its minus sign: Extend{-15} gives
                              // "minutes=-15".
                              return "beamwisp://extend?minutes=" + std::to_string(c.minutes);
                          },
                          [](const auto&) -> std::optional<std::string> { return std::nullopt; },
                      },
                      m_payload);
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::CLICommand>::operator()(const beamwisp::CLICommand& command) const noexcept {
    // Starting from the position separates cases whose payload hash is equal: Stop begins with 1
    // and Toggle with 2, though both payloads hash to 0. Reordering the variant therefore changes
    // the hashes.
    std::size_t seed = command.payload().index();
    beamwisp::hashCombine(seed, beamwisp::payloadHash(command.payload()));
    return seed;
}
