#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace beamwisp {

// What the helper's command line may set.
struct HelperOptions {
    // Where the helper's folder with the marker lives.
    std::filesystem::path stateRoot = "/var/lib";
    // Replaces the rule for peers (root, or the owner of the caller's active local session) with
    // exactly these users; only the unit file, which root writes, passes it: for tests.
    std::optional<std::set<uid_t>> allowedUsers;

    friend bool operator==(const HelperOptions&, const HelperOptions&) = default;
};

// "--state-root DIR" and "--allowed-user UID" (repeatable); absent for anything else.
std::optional<HelperOptions> parseHelperOptions(const std::vector<std::string>& arguments);

// The daemon: takes the socket that systemd passes, recovers, serves until idle or SIGTERM.
// Returns the process's exit status.
int runHelperDaemon(const HelperOptions& options);

}  // namespace beamwisp
