#include "Commands.hpp"
#include "LoadedCommands.hpp"
#include "Output.hpp"

#include <strings.h>

#include <cstring>
#include <exception>
#include <optional>

using namespace beamwisp;

namespace {

// "status" and "status --json" as typed, which the program answers without the commands module;
// the module reads every other spelling, and these two the same way.
std::optional<CLICommand::Status> plainStatus(int argc, char** argv) {
    if (argc < 2 || argc > 3 || std::strcmp(argv[1], "status") != 0) return std::nullopt;
    if (argc == 3 && std::strcmp(argv[2], "--json") != 0) return std::nullopt;
    return CLICommand::Status{argc == 3};
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (const auto status = plainStatus(argc, argv)) return cli::status(*status, cli::LoadedCommands::endTimes());
        return cli::LoadedCommands::run(argc, argv);
    } catch (const std::exception& failure) {
        cli::printProblem(failure.what());
        // Agent hooks must never fail the agent.
        return argc > 1 && ::strcasecmp(argv[1], "agent") == 0 ? 0 : cli::exitBroken;
    }
}
