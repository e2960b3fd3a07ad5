#pragma once

#include <linux/filter.h>

#include <string_view>
#include <vector>

namespace beamwisp {

// A socket filter that the kernel runs on each device event before it reaches a uevent socket, so
// that events of other subsystems never wake the program. A kernel event is "action@devpath",
// then ACTION=, DEVPATH= and SUBSYSTEM= in this order, each ending in a zero byte: SUBSYSTEM=
// therefore starts at twice the header's length plus 15. The filter finds the header's end among
// its first bytes, drops the event when SUBSYSTEM= stands there with another subsystem, and
// passes everything else (an event laid out otherwise, a header longer than it looks at), which
// the reader then sorts out.
namespace UeventFilter {

// The filter's program for `subsystem`.
std::vector<sock_filter> program(std::string_view subsystem);
// Attaches the program to `socket` (SO_ATTACH_FILTER); returns whether the kernel took it.
bool attach(int socket, std::string_view subsystem);

}  // namespace UeventFilter

}  // namespace beamwisp
