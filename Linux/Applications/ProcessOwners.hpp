#pragma once

#include "Linux/Applications/DesktopEntries.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace beamwisp {

// Names a process for a person, and says where it lies: a process that runs in an application's
// unit (as the user's systemd manager starts them) whose desktop entry is installed is named by
// the entry's localised Name and lies at the entry's file; any other by its executable's file
// name, lying at the executable. Reads files only; callable from any thread.
class ProcessOwners {
public:
    struct Owner {
        std::string name;
        std::filesystem::path location;
        friend bool operator==(const Owner&, const Owner&) = default;
    };

    // `language` is the POSIX locale name that names are localised in.
    ProcessOwners(DesktopEntries entries, std::string language, std::filesystem::path procRoot = "/proc");

    // Absent when the process is gone or its executable can't be read (another user's process).
    std::optional<Owner> owner(std::int32_t pid) const;

private:
    DesktopEntries m_entries;
    std::string m_language;
    std::filesystem::path m_procRoot;
};

}  // namespace beamwisp
