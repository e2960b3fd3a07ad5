#pragma once

// The entry points of the module that keeps the computer awake on the tool's own account. It is
// loaded only by the commands that may need it, so the others never load the bus libraries.
// Plain C, so the program and the module share no C++ runtime state.

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct BeamwispLocalHold BeamwispLocalHold;

// Takes a logind "idle" block inhibitor on the system bus, named "beamwisp" with `why` as its
// reason, and the desktop's inhibitors where the session bus has them (with `keepDisplay`, the
// screen saver's too). On failure returns NULL and writes logind's error into `error`.
typedef BeamwispLocalHold* (*BeamwispLocalHoldTake)(const char* why, int keepDisplay, char* error, size_t errorSize);
// Lets every lock of the hold go and frees it.
typedef void (*BeamwispLocalHoldRelease)(BeamwispLocalHold* hold);

#define BEAMWISP_LOCAL_HOLD_TAKE "beamwisp_local_hold_take"
#define BEAMWISP_LOCAL_HOLD_RELEASE "beamwisp_local_hold_release"

#ifdef __cplusplus
}
#endif
