#pragma once

#include "BeamwispKit/Remote/RemoteRequest.hpp"
#include "BeamwispKit/Sessions/AwakeDuration.hpp"
#include "BeamwispKit/Support/Variants.hpp"
#include "Foundation/Calendar.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace beamwisp {

// What one command line of the beamwisp tool asks for. An absent display choice leaves keeping the
// display on to the application; true and false are the user's explicit --display and
// --no-display. Compared by case and payload; hashed by the case's position, then the payload.
class CLICommand {
public:
    // Keep awake: an absent duration is the application's default one.
    struct Start {
        std::optional<AwakeDuration> duration;
        std::optional<bool> display;
        friend bool operator==(const Start&, const Start&) = default;
    };
    struct Stop {
        friend bool operator==(Stop, Stop) = default;
    };
    struct Toggle {
        friend bool operator==(Toggle, Toggle) = default;
    };
    // Moves the session's end; negative minutes shorten it.
    struct Extend {
        long long minutes = 0;
        friend bool operator==(Extend, Extend) = default;
    };
    // json: print the report as JSON rather than text; the request is the same.
    struct Status {
        bool json = false;
        friend bool operator==(Status, Status) = default;
    };
    // Keep awake until the process exits; pid > 0.
    struct Wait {
        std::int32_t pid = 0;
        std::optional<std::string> label;
        friend bool operator==(const Wait&, const Wait&) = default;
    };
    // Keep awake while a command runs; arguments hold the program first and are never empty.
    struct Run {
        std::vector<std::string> arguments;
        std::optional<std::string> label;
        std::optional<bool> display;
        friend bool operator==(const Run&, const Run&) = default;
    };
    // id is never empty; ttl, when given, is greater than 0 (the lease book clamps it).
    struct LeaseAcquire {
        std::string id;
        std::optional<std::string> label;
        std::optional<long long> ttl;
        std::optional<bool> display;
        friend bool operator==(const LeaseAcquire&, const LeaseAcquire&) = default;
    };
    struct LeaseHeartbeat {
        std::string id;
        std::optional<long long> ttl;
        friend bool operator==(const LeaseHeartbeat&, const LeaseHeartbeat&) = default;
    };
    struct LeaseRelease {
        std::string id;
        friend bool operator==(const LeaseRelease&, const LeaseRelease&) = default;
    };
    // A coding agent's hook reporting: event is "agent.phase", trimmed, lowercased and never
    // empty; the message keeps at most AgentHookInput::maxMessage characters.
    struct AgentEvent {
        std::string event;
        std::optional<std::string> message;
        friend bool operator==(const AgentEvent&, const AgentEvent&) = default;
    };
    struct Help {
        friend bool operator==(Help, Help) = default;
    };
    struct Version {
        friend bool operator==(Version, Version) = default;
    };

    using Payload = std::variant<Start, Stop, Toggle, Extend, Status, Wait, Run, LeaseAcquire, LeaseHeartbeat,
                                 LeaseRelease, AgentEvent, Help, Version>;

    // A command of the case given: CLICommand(CLICommand::Extend{-15}).
    template <typename Case>
    requires isAlternative<std::remove_cvref_t<Case>, Payload> CLICommand(Case&& payload)
        : m_payload(std::forward<Case>(payload)) {}

    const Payload& payload() const { return m_payload; }
    // The payload when the command is of that case, else nullptr.
    template <typename Case>
    const Case* as() const {
        return std::get_if<Case>(&m_payload);
    }

    // The control-socket request the command sends; absent for wait, run, help and version, which
    // the tool carries out itself. The hook fields of an agent event are left to the tool.
    std::optional<RemoteRequest> request() const;

    // The same command as a "beamwisp" URL, which the tool opens to start the application with it:
    // start ("beamwisp://start?minutes=90&display=1"; an until date as its hour and minute in
    // `current`, the user's current calendar: "until=18:00"), toggle and extend. Absent for the
    // other commands.
    std::optional<std::string> launchURL(const Calendar& current) const;

    friend bool operator==(const CLICommand&, const CLICommand&) = default;

private:
    Payload m_payload;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::CLICommand> {
    std::size_t operator()(const beamwisp::CLICommand& command) const noexcept;
};
