#pragma once

#include "BeamwispKit/ClosedLid/ClosedLidHelperIdentity.hpp"
#include "Foundation/UniqueFd.hpp"

#include <sys/types.h>

#include <filesystem>

namespace beamwisp {

// The empty file by which the helper remembers, across its own restarts, that it may have switched
// lid sleep off: present while it holds the switch, and left in place while switching back fails.
// It lives in the helper's own folder under the state root ("/var/lib", or a test's folder).
//
// The folder is used only when it is a real folder (never a link) owned by `owner`, root unless a
// test says otherwise; the marker is made and removed inside the folder so opened, so no link on
// the way can send a root process elsewhere. A folder refused counts as holding no marker.
class SleepMarker {
public:
    static constexpr const char* fileName = "sleep-disabled-by-beamwisp";

    SleepMarker(const std::filesystem::path& stateRoot, const ClosedLidHelperIdentity& identity, uid_t owner = 0);

    const std::filesystem::path& path() const { return m_path; }
    bool exists() const;
    // Makes the folder (0755) when missing, then the empty file (0644). Failures are not reported:
    // the marker only helps a later start, and its absence only makes that start do less.
    void write() const;
    // Deletes the file; a missing file or a failure is ignored.
    void remove() const;

private:
    // The folder, opened without following a link; empty when it is missing, a link, or not the owner's.
    UniqueFd openFolder() const;

    std::filesystem::path m_path;
    uid_t m_owner;
};

}  // namespace beamwisp
