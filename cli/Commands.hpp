#pragma once

#include "EndTimes.hpp"

#include "BeamwispKit/Remote/CLICommand.hpp"
#include "Foundation/UserContext.hpp"

// One entry per command of the tool; each gives the program's exit code.
namespace beamwisp::cli {

int help();
int version();
// start, stop, toggle and extend: a launch URL starts the application when it isn't running.
int session(const CLICommand& command, const UserContext& context);
// The report's end times are written by `endTime`.
int status(const CLICommand::Status& command, const EndTimeText& endTime);
int lease(const CLICommand& command);
int agent(const CLICommand::AgentEvent& command);
int wait(const CLICommand::Wait& command);
int run(const CLICommand::Run& command);

}  // namespace beamwisp::cli
