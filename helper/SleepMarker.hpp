#pragma once

#include "BeamwispKit/ClosedLid/ClosedLidHelperIdentity.hpp"

#include <filesystem>

namespace beamwisp {

// The empty file by which the helper remembers, across its own restarts, that it may have switched
// lid sleep off: present while it holds the switch, and left in place while switching back fails.
// It lives in the helper's own folder under the state root ("/var/lib", or a test's folder).
class SleepMarker {
public:
    static constexpr const char* fileName = "sleep-disabled-by-beamwisp";

    SleepMarker(const std::filesystem::path& stateRoot, const ClosedLidHelperIdentity& identity);

    const std::filesystem::path& path() const { return m_path; }
    bool exists() const;
    // Makes the folder (0755) when missing, then the empty file (0644). Failures are not reported:
    // the marker only helps a later start, and its absence only makes that start do less.
    void write() const;
    // Deletes the file; a missing file or a failure is ignored.
    void remove() const;

private:
    std::filesystem::path m_path;
};

}  // namespace beamwisp
