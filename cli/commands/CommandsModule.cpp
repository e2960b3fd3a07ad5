/*
 * Turns a command line into a parsed command and runs its handler, and separately offers end-time
 * text through a handle. The main entry parses the arguments, reports a parse error itself, and
 * otherwise passes the command to a visitor that picks the handler by type. The end-time functions
 * go in order: make the handle, write any number of dates with it, then free it.
 */
#include "CommandsModule.h"

#include "Commands.hpp"
#include "EndTimes.hpp"
#include "Output.hpp"

#include "BeamwispKit/Remote/CLIParser.hpp"
#include "BeamwispKit/Support/Variants.hpp"
#include "Foundation/Text.hpp"
#include "Foundation/UserContext.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace beamwisp;

struct BeamwispEndTimes {
    cli::EndTimeText write;
};

namespace {

// The last, generic arm takes every command type without an arm of its own, so a new type goes to
// cli::session until it gets one. Overload resolution prefers the exact arms.
int perform(const CLICommand& command, const UserContext& context) {
    return std::visit(
        Visitor{
            [&](const CLICommand::Status& status) { return cli::status(status, cli::userEndTimes(context)); },
            [](const CLICommand::Wait& wait) { return cli::wait(wait); },
            [](const CLICommand::Run& run) { return cli::run(run); },
            [](const CLICommand::AgentEvent& event) { return cli::agent(event); },
            [](const CLICommand::Help&) { return cli::help(); },
            [](const CLICommand::Version&) { return cli::version(); },
            [&](const CLICommand::LeaseAcquire&) { return cli::lease(command); },
            [&](const CLICommand::LeaseHeartbeat&) { return cli::lease(command); },
            [&](const CLICommand::LeaseRelease&) { return cli::lease(command); },
            [&](const auto&) { return cli::session(command, context); },
        },
        command.payload());
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int beamwisp_commands_main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const UserContext& context = UserContext::current();
    // The calendar is passed as a callable, so it is fetched only if the parser calls it.
    const auto command = CLIParser::parse(arguments, context.now(), [&context] { return context.calendar(); });
    if (!command) {
        cli::printNotice(command.error().message);
        // Agent hooks must never fail the agent, not even with a mistyped command line.
        const bool agent = !arguments.empty() && Text::lowercased(arguments.front()) == "agent";
        return agent ? 0 : cli::exitUsage;
    }
    return perform(*command, context);
}

extern "C" __attribute__((visibility("default"))) BeamwispEndTimes* beamwisp_end_times_make() {
    // Standard exceptions stop here and become NULL, since a C caller can't catch them.
    try {
        return new BeamwispEndTimes{cli::userEndTimes(UserContext::current())};
    } catch (const std::exception&) {
        return nullptr;
    }
}

extern "C" __attribute__((visibility("default"))) size_t beamwisp_end_times_write(const BeamwispEndTimes* times,
                                                                                  double date, char* text,
                                                                                  size_t size) {
    try {
        // With `size` 8, "15:30 today" (11 bytes) is stored as "15:30 t" and a NUL, and 11 is
        // returned. With `size` 0, `text` is not touched.
        const std::string written = times->write(Date{date});
        if (size > 0) {
            const size_t length = std::min(written.size(), size - 1);
            std::memcpy(text, written.data(), length);
            text[length] = '\0';
        }
        return written.size();
    } catch (const std::exception&) {
        return 0;
    }
}

extern "C" __attribute__((visibility("default"))) void beamwisp_end_times_free(BeamwispEndTimes* times) {
    delete times;
}
