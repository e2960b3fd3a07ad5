#pragma once

#include "Foundation/PropertyList.hpp"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>

namespace beamwisp {

// What the hook installer remembers about one agent's configuration file. Compared and hashed
// over all three fields.
struct AgentHookManifestEntry {
    // The name, inside the agent's backup folder, of the copy of the file as it was before the
    // installer first touched it; absent when the installer created the file, or once something
    // else changed the file.
    std::optional<std::string> original{};
    bool created = false;  // the file did not exist when the entry was made
    // The fingerprint of what the installer last wrote; absent when that write removed the file,
    // and before the first write.
    std::optional<std::string> written{};

    friend bool operator==(const AgentHookManifestEntry&, const AgentHookManifestEntry&) = default;
};

// The installer's manifest: an entry per hook target id, stored as one JSON object.
namespace AgentHookManifest {

using Entries = std::map<std::string, AgentHookManifestEntry>;

// Lenient: anything but an object of well-formed entries (a Boolean "created"; "original" and
// "written" text when present) counts as the empty manifest.
Entries decode(std::span<const std::uint8_t> bytes);
// Pretty-printed with sorted member names; absent fields are left out.
Data encode(const Entries& entries);

}  // namespace AgentHookManifest

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::AgentHookManifestEntry> {
    std::size_t operator()(const beamwisp::AgentHookManifestEntry& entry) const noexcept;
};
