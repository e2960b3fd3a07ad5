#pragma once

#include "BeamwispKit/Remote/RemoteRequest.hpp"
#include "BeamwispKit/Remote/RemoteResponse.hpp"

#include <optional>
#include <string>

namespace beamwisp::cli {

// What came of one request to the application over its control socket.
struct ControlReply {
    enum class Outcome {
        answered,     // `response` holds the decoded answer
        notRunning,   // no socket file, or nobody listening on it
        unreachable,  // the socket could not be reached for another reason, told in `problem`
        noAnswer,     // connected, but no answer within the time-outs, or none that could be read
    };

    Outcome outcome = Outcome::noAnswer;
    std::optional<RemoteResponse> response;
    std::string problem;

    // The answer for the hold decision: absent unless answered.
    const std::optional<RemoteResponse>& answer() const { return response; }
    // What to tell the user when there is no answer: "Beamwisp isn't running." and the like.
    std::string unansweredText() const;
};

// Sends one request line to the socket in the user's data folder ($XDG_DATA_HOME, else
// ~/.local/share) and reads one answer line of at most RemoteSocket::maxMessageBytes. Sending and
// receiving each give up after two seconds. A line longer than RemoteSocket::maxMessageBytes is
// not sent: it is answered here as the application would answer it, with a failure.
ControlReply exchange(const RemoteRequest& request);

}  // namespace beamwisp::cli
