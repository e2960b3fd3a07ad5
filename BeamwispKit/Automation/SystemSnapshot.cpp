/*
 * Decides when two readings of the machine count as the same and gives such readings the same
 * hash. Each comparison through CanonicalText has its matching CanonicalText hash in the hash
 * operators, and the remaining fields use their own equality and hash. A snapshot reaches
 * MountedVolume's operator through its volume list, so a change there also changes what counts as
 * a changed snapshot.
 */
#include "BeamwispKit/Automation/SystemSnapshot.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"

#include <algorithm>

namespace beamwisp {

bool operator==(const MountedVolume& a, const MountedVolume& b) {
    return CanonicalText::equal(a.name, b.name) && a.isInternal == b.isInternal;
}

// A field left out here could change without the snapshot counting as changed. A field hashed
// below but not compared here would let equal snapshots hash differently.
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
    return beamwisp::combinedHash(beamwisp::CanonicalText::hash(volume.name), volume.isInternal);
}

std::size_t std::hash<beamwisp::SystemSnapshot>::operator()(const beamwisp::SystemSnapshot& snapshot) const noexcept {
    namespace CanonicalText = beamwisp::CanonicalText;
    return beamwisp::combinedHash(
        snapshot.onACPower, CanonicalText::hashOptional(snapshot.wifiSSID), snapshot.externalDisplay,
        snapshot.runningApps, CanonicalText::hashOptional(snapshot.frontmostApp), snapshot.processNames,
        snapshot.busyFolders, snapshot.cameraInUse, snapshot.microphoneInUse, snapshot.volumes, snapshot.cpu,
        snapshot.audioPlaying, CanonicalText::hashList(snapshot.bluetoothDevices), snapshot.vpnConnected,
        snapshot.inCalendarEvent);
}
