#pragma once

// The entry points of the module that carries out the tool's commands. The program answers a
// plain status itself and loads the module for every other command line, and for the end times
// in a status report: the module links ICU for the calendar, the locale's formats and the Unicode
// text rules, whose loading costs about as much as a whole status exchange. Plain C, so the
// program and the module share no C++ runtime state.

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// Carries out the command line (the program's own argc and argv) and gives the exit code.
typedef int (*BeamwispCommandsMain)(int argc, char** argv);

typedef struct BeamwispEndTimes BeamwispEndTimes;
// End times in the user's calendar and locale, at the time this is made; NULL when that failed.
typedef BeamwispEndTimes* (*BeamwispEndTimesMake)(void);
// Writes the end time ("15:30 today") of `date` (seconds since 2001-01-01 UTC) into `text`, cut
// to `size` - 1 bytes and ended by a NUL, and gives its whole length: a length of `size` or more
// asks for a larger buffer. Gives 0 when the text could not be made.
typedef size_t (*BeamwispEndTimesWrite)(const BeamwispEndTimes* times, double date, char* text, size_t size);
typedef void (*BeamwispEndTimesFree)(BeamwispEndTimes* times);

#define BEAMWISP_COMMANDS_MAIN "beamwisp_commands_main"
#define BEAMWISP_END_TIMES_MAKE "beamwisp_end_times_make"
#define BEAMWISP_END_TIMES_WRITE "beamwisp_end_times_write"
#define BEAMWISP_END_TIMES_FREE "beamwisp_end_times_free"

#ifdef __cplusplus
}
#endif
