#pragma once

#include "EndTimes.hpp"

namespace beamwisp::cli::LoadedCommands {

// The commands module is loaded from beside the program on first use and kept to the end. A
// module that can't be loaded or lacks an entry point throws std::runtime_error saying why.

// Carries out the command line in the module and gives its exit code.
int run(int argc, char** argv);
// End times in the user's calendar and locale, written by the module; it is loaded, and the
// current date, calendar and locale read, on the first end time.
EndTimeText endTimes();

}  // namespace beamwisp::cli::LoadedCommands
