#include "Commands.hpp"
#include "Output.hpp"

#include "BeamwispKit/Remote/CLIParser.hpp"
#include "BeamwispKit/Support/Variants.hpp"
#include "Foundation/Text.hpp"
#include "Foundation/UserContext.hpp"

#include <string>
#include <vector>

using namespace beamwisp;

namespace {

int perform(const CLICommand& command, const UserContext& context) {
    return std::visit(Visitor{
                          [&](const CLICommand::Status& status) { return cli::status(status, context); },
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

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const UserContext& context = UserContext::current();
    const auto command = CLIParser::parse(arguments, context.now(), [&context] { return context.calendar(); });
    if (!command) {
        cli::printNotice(command.error().message);
        // Agent hooks must never fail the agent, not even with a mistyped command line.
        const bool agent = !arguments.empty() && Text::lowercased(arguments.front()) == "agent";
        return agent ? 0 : cli::exitUsage;
    }
    return perform(*command, context);
}
