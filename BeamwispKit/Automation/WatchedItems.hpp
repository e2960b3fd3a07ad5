#pragma once

#include "BeamwispKit/Automation/AppWatchMode.hpp"
#include "BeamwispKit/Storage/OrderedJSON.hpp"
#include "Foundation/UUID.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Things that keep the machine awake on their own, outside any rule. Each is identified by its id
// and compared and hashed over all its fields, texts canonically. Their stored forms are objects
// keyed by the field names, the id as upper-case UUID text; reading requires every key with its
// type, takes the id in either case, and throws JSONDecodingError otherwise.
namespace beamwisp {

// An application that keeps the machine awake while it runs or is in front, and for a grace
// period after.
struct WatchedApp {
    // The grace periods the settings offer, in minutes.
    static constexpr std::array<std::int64_t, 3> graceChoices = {0, 1, 5};

    UUID id;
    std::string bundleID;
    std::string name;  // display name
    AppWatchMode mode = AppWatchMode::running;
    std::int64_t graceMinutes = 0;

    OrderedJSON toJSON() const;
    static WatchedApp fromJSON(const OrderedJSON& json);

    friend bool operator==(const WatchedApp& a, const WatchedApp& b);
};

// A process, by name, that keeps the machine awake while it runs.
struct WatchedProcess {
    UUID id;
    std::string name;

    OrderedJSON toJSON() const;
    static WatchedProcess fromJSON(const OrderedJSON& json);

    friend bool operator==(const WatchedProcess& a, const WatchedProcess& b);
};

// A folder that keeps the machine awake while it is busy.
struct WatchedFolder {
    UUID id;
    std::string path;

    // A new watched folder holds its path standardized (FolderNames::standardize).
    WatchedFolder(UUID id, std::string_view path);
    // One read back keeps its path exactly as stored.
    static WatchedFolder stored(UUID id, std::string path);

    OrderedJSON toJSON() const;
    static WatchedFolder fromJSON(const OrderedJSON& json);

    friend bool operator==(const WatchedFolder& a, const WatchedFolder& b);

private:
    WatchedFolder() = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::WatchedApp> {
    std::size_t operator()(const beamwisp::WatchedApp& app) const noexcept;
};

template <>
struct std::hash<beamwisp::WatchedProcess> {
    std::size_t operator()(const beamwisp::WatchedProcess& process) const noexcept;
};

template <>
struct std::hash<beamwisp::WatchedFolder> {
    std::size_t operator()(const beamwisp::WatchedFolder& folder) const noexcept;
};
