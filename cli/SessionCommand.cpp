#include "Commands.hpp"
#include "ControlClient.hpp"
#include "Launcher.hpp"
#include "Output.hpp"

namespace beamwisp::cli {

int session(const CLICommand& command, const UserContext& context) {
    const ControlReply reply = exchange(*command.request());
    if (reply.response) {
        if (!reply.response->ok) return refused(*reply.response);
        if (reply.response->status) printLine(reply.response->status->text(userEndTimes(context)));
        return 0;
    }
    // Only an application that isn't there at all is started: one that is there but silent would
    // get the command handed to it the same silent way.
    const std::optional<std::string> url = command.launchURL(context.calendar());
    if (reply.outcome != ControlReply::Outcome::notRunning || !url) return unanswered(reply);
    if (const std::optional<std::string> failure = openURL(*url)) {
        printProblem("Beamwisp isn't running, and it couldn't be started (" + *failure + ").");
        return exitNoAnswer;
    }
    printLine("Starting Beamwisp…");
    return 0;
}

}  // namespace beamwisp::cli
