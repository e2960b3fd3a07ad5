#pragma once

#include <filesystem>

namespace beamwisp {

// Whether the microphone and the speakers are in use now.
struct AudioActivity {
    bool microphone = false;
    bool audio = false;

    friend bool operator==(const AudioActivity&, const AudioActivity&) = default;
};

// Questions about devices that the kernel answers in its file systems. Each answers false on any
// failure and never blocks on a device: nothing is opened but the kernel's own files. The roots
// are parameters, so tests give fixture trees.
class DeviceProbes {
public:
    struct Roots {
        std::filesystem::path proc = "/proc";
        std::filesystem::path sys = "/sys";
    };

    DeviceProbes() = default;
    explicit DeviceProbes(Roots roots) : m_roots(std::move(roots)) {}

    // A video device (/dev/video*) is open in a process whose descriptors this user can see.
    bool cameraInUse() const;
    // From the sound cards' substreams (<proc>/asound/card*/pcm*<c|p>/sub*/status): the microphone
    // while a capture substream is running, audio while a playback substream is. Each direction is
    // judged by its own substreams, so a headset that only plays leaves the microphone free.
    AudioActivity audioActivity() const;
    // A connected display connector (<sys>/class/drm/card*-*/status) other than a built-in panel
    // (eDP, LVDS, DSI).
    bool externalDisplayConnected() const;

private:
    Roots m_roots;
};

}  // namespace beamwisp
