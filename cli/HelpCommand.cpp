/*
 * Prints the usage text or the version on standard output and returns 0.
 */
#include "Commands.hpp"
#include "Output.hpp"

#include "BeamwispKit/Remote/CLIParser.hpp"

namespace beamwisp::cli {

int help() {
    printLine(CLIParser::usage);
    return 0;
}

int version() {
    printLine("beamwisp " BEAMWISP_VERSION);
    return 0;
}

}  // namespace beamwisp::cli
