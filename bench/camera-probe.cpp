// Asks once whether a camera is in use, as an automation pass does, and answers in the exit code
// (0 in use, 1 not), like "fuser -s", its counterpart in bench/camera-probe.sh.
#include "Linux/Signals/DeviceProbes.hpp"

int main() { return beamwisp::DeviceProbes().cameraInUse() ? 0 : 1; }
