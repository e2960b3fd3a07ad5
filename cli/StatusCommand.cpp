/*
 * Asks for the status in one control exchange and prints the report as JSON or text, with the exit
 * code taken from the report itself.
 */
#include "Commands.hpp"
#include "ControlClient.hpp"
#include "Output.hpp"

#include "BeamwispKit/Remote/RemoteCoding.hpp"
#include "BeamwispKit/Storage/JSONCoding.hpp"

namespace beamwisp::cli {

int status(const CLICommand::Status& command, const EndTimeText& endTime) {
    const ControlReply reply = exchange(RemoteRequest::make(RemoteRequest::Command::status));
    if (!reply.response) {
        unanswered(reply);
        return StatusReport::notRunningExitCode;
    }
    // An ok reply that carries no status counts as refused too, so the report read below exists.
    if (!reply.response->ok || !reply.response->status) return refused(*reply.response);
    const StatusReport& report = *reply.response->status;
    if (command.json)
        printJSONLine(JSONCoding::write(report.toJSON(RemoteCoding::dateForm), RemoteCoding::writeOptions));
    else
        printLine(report.text(endTime));
    return report.exitCode();
}

}  // namespace beamwisp::cli
