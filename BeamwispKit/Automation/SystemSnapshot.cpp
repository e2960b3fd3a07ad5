#include "BeamwispKit/Automation/SystemSnapshot.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"

#include <algorithm>

namespace beamwisp {

bool operator==(const MountedVolume& a, const MountedVolume& b) {
    return CanonicalText::equal(a.name, b.name) && a.isInternal == b.isInternal;
}

bool operator==(const SystemSnapshot& a, const SystemSnapshot& b) {
    return a.onACPower == b.onACPower && CanonicalText::equalOptionals(a.wifiSSID, b.wifiSSID) &&
           a.externalDisplay == b.externalDisplay && a.runningApps == b.runningApps &&
           CanonicalText::equalOptionals(a.frontmostApp, b.frontmostApp) && a.processNames == b.processNames &&
           a.busyFolders == b.busyFolders && a.cameraInUse == b.cameraInUse && a.microphoneInUse == b.microphoneInUse &&
           a.volumes == b.volumes && a.cpu == b.cpu && a.audioPlaying == b.audioPlaying &&
           CanonicalText::equalLists(a.bluetoothDevices, b.bluetoothDevices) && a.vpnConnected == b.vpnConnected &&
           a.inCalendarEvent == b.inCalendarEvent;
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::MountedVolume>::operator()(const beamwisp::MountedVolume& volume) const noexcept {
    std::size_t seed = beamwisp::CanonicalText::hash(volume.name);
    beamwisp::hashCombine(seed, std::hash<bool>{}(volume.isInternal));
    return seed;
}

std::size_t std::hash<beamwisp::SystemSnapshot>::operator()(const beamwisp::SystemSnapshot& snapshot) const noexcept {
    using beamwisp::hashCombine;
    namespace CanonicalText = beamwisp::CanonicalText;
    std::size_t seed = std::hash<bool>{}(snapshot.onACPower);
    hashCombine(seed, CanonicalText::hashOptional(snapshot.wifiSSID));
    hashCombine(seed, std::hash<bool>{}(snapshot.externalDisplay));
    hashCombine(seed, std::hash<beamwisp::TextSet>{}(snapshot.runningApps));
    hashCombine(seed, CanonicalText::hashOptional(snapshot.frontmostApp));
    hashCombine(seed, std::hash<beamwisp::TextSet>{}(snapshot.processNames));
    hashCombine(seed, std::hash<beamwisp::TextSet>{}(snapshot.busyFolders));
    hashCombine(seed, std::hash<bool>{}(snapshot.cameraInUse));
    hashCombine(seed, std::hash<bool>{}(snapshot.microphoneInUse));
    hashCombine(seed, snapshot.volumes.size());
    for (const auto& volume : snapshot.volumes) hashCombine(seed, std::hash<beamwisp::MountedVolume>{}(volume));
    hashCombine(seed, std::hash<beamwisp::CPUHistory>{}(snapshot.cpu));
    hashCombine(seed, std::hash<bool>{}(snapshot.audioPlaying));
    hashCombine(seed, CanonicalText::hashList(snapshot.bluetoothDevices));
    hashCombine(seed, std::hash<bool>{}(snapshot.vpnConnected));
    hashCombine(seed, std::hash<bool>{}(snapshot.inCalendarEvent));
    return seed;
}
