#pragma once

#include "BeamwispKit/Automation/CPUHistory.hpp"
#include "BeamwispKit/Support/CanonicalText.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp {

// A mounted volume that is not hidden.
struct MountedVolume {
    std::string name;         // the volume's name, else the last component of its mount path
    bool isInternal = false;  // the root file system or an internal disk

    friend bool operator==(const MountedVolume& a, const MountedVolume& b);
};

// The machine's state as the application last read it, as far as the rules need it. Each field is
// filled while some rule asks for its signal (in brackets) and keeps its empty value otherwise.
// Compared and hashed over all fields: sets as sets, lists in order, texts canonically. The
// runtime re-evaluates the rules only when the snapshot changed, so equality decides the work.
struct SystemSnapshot {
    bool onACPower = false;                     // [power]
    std::optional<std::string> wifiSSID;        // [wifi] absent when not connected or not readable
    bool externalDisplay = false;               // [displays]
    TextSet runningApps;                        // [apps] application ids
    std::optional<std::string> frontmostApp;    // [apps] absent when nothing is in front
    TextSet processNames;                       // [processes] ProcessMatch::key of each running process
    TextSet busyFolders;                        // [folders] FolderNames::standardize of each busy folder
    bool cameraInUse = false;                   // [camera]
    bool microphoneInUse = false;               // [microphone]
    std::vector<MountedVolume> volumes;         // [volumes]
    CPUHistory cpu;                             // [cpu]
    bool audioPlaying = false;                  // [audio]
    std::vector<std::string> bluetoothDevices;  // [bluetooth] names of the connected devices
    bool vpnConnected = false;                  // [vpn]
    bool inCalendarEvent = false;               // [calendar]

    friend bool operator==(const SystemSnapshot& a, const SystemSnapshot& b);
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::MountedVolume> {
    std::size_t operator()(const beamwisp::MountedVolume& volume) const noexcept;
};

template <>
struct std::hash<beamwisp::SystemSnapshot> {
    std::size_t operator()(const beamwisp::SystemSnapshot& snapshot) const noexcept;
};
