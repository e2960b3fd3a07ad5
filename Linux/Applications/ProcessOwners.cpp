/*
 * Turns a process ID into a display name and a path by trying the application's desktop entry
 * first and the `exe` link second. Both lookups use the same proc root, so another folder can
 * stand in for /proc.
 */
#include "Linux/Applications/ProcessOwners.hpp"

#include "Linux/Systemd/RunningApplications.hpp"

#include <system_error>

namespace beamwisp {

ProcessOwners::ProcessOwners(DesktopEntries entries, std::string language, std::filesystem::path procRoot)
    : m_entries(std::move(entries)),
      m_language(std::move(language)),
      m_procRoot(std::move(procRoot)) {}

std::optional<ProcessOwners::Owner> ProcessOwners::owner(std::int32_t pid) const {
    if (pid <= 0) return std::nullopt;
    if (const auto application = RunningApplications::applicationOfProcess(pid, m_procRoot)) {
        // An entry without a name falls through to the executable, so a nameless application still
        // gets a name.
        if (auto entry = m_entries.entry(*application, m_language); entry && !entry->name.empty())
            return Owner{std::move(entry->name), std::move(entry->file)};
    }
    std::error_code error;
    const auto executable = std::filesystem::read_symlink(m_procRoot / std::to_string(pid) / "exe", error);
    if (error || executable.empty()) return std::nullopt;
    return Owner{executable.filename().string(), executable};
}

}  // namespace beamwisp
