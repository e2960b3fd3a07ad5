#pragma once

#include "BeamwispKit/Agents/AgentHookChange.hpp"
#include "BeamwispKit/Agents/AgentHookManifest.hpp"
#include "BeamwispKit/Agents/AgentHookStatus.hpp"
#include "BeamwispKit/Agents/AgentHookTarget.hpp"
#include "Foundation/Calendar.hpp"
#include "Foundation/Date.hpp"
#include "Foundation/PropertyList.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace beamwisp {

// Connects this system's hooks to the agent tools' configuration files in the user's home
// folder, takes them out again and undoes either, with everything around the editors' decision
// that touches the disk: reading through symbolic links, writing the resolved file safely with
// its own permission bits, timestamped backups written before each change, one copy of each
// file as it was before the first connect, a manifest that lets disconnect give that file back
// byte for byte, and a refusal to write over a file that changed since it was read or that
// cannot be read at all. A plain value; operations are synchronous and must not overlap.
class AgentHookInstaller {
public:
    using ManifestEntry = AgentHookManifestEntry;

    static constexpr int defaultKeepBackups = 10;

    // `backups` holds the manifest and a folder per agent; `cli` is the tool path that hooks run;
    // `timeZone` names the backup copies.
    AgentHookInstaller(std::filesystem::path home, std::filesystem::path backups, std::string cli, TimeZone timeZone);

    const std::filesystem::path& home() const { return m_home; }
    const std::filesystem::path& backups() const { return m_backups; }
    const std::string& cli() const { return m_cli; }
    // How many timestamped copies are kept per agent; a negative count keeps none.
    int keepBackups() const { return m_keepBackups; }
    void setKeepBackups(int count) { m_keepBackups = count < 0 ? 0 : count; }
    const TimeZone& timeZone() const { return m_timeZone; }
    void setTimeZone(TimeZone timeZone) { m_timeZone = std::move(timeZone); }

    // The target's configuration file under the home folder.
    std::filesystem::path url(const AgentHookTarget& target) const;
    // Whether the tool's own folder exists (links followed).
    bool isInstalled(const AgentHookTarget& target) const;
    // Never fails: a file that cannot be read counts as none.
    AgentHookStatus status(const AgentHookTarget& target) const;

    // Each throws AgentHookError with a sentence for the user, or the file system's POSIXError
    // where the backups themselves cannot be written; the configuration file is then unchanged.
    AgentHookChange connect(const AgentHookTarget& target, Date at) const;
    AgentHookChange disconnect(const AgentHookTarget& target, Date at) const;
    // Puts back the bytes the change replaced, unless the file changed since.
    AgentHookChange undo(const AgentHookChange& change, Date at) const;

    // Runs after an operation has read the file and before it writes: lets tests change the file
    // in between.
    void setBeforeWrite(std::function<void()> action) { m_beforeWrite = std::move(action); }

private:
    AgentHookManifest::Entries readManifest() const;
    void writeManifest(const AgentHookManifest::Entries& entries) const;
    std::filesystem::path agentFolder(const AgentHookTarget& target) const;
    // A copy of `bytes` named "<stamp><infix><file name>" in the agent's folder; then prunes.
    std::filesystem::path writeBackup(const AgentHookTarget& target, const Data& bytes, std::string_view infix,
                                      Date at) const;
    void pruneBackups(const std::filesystem::path& folder) const;
    // The original copy's bytes, when it can be read and holds none of this system's hooks.
    std::optional<Data> restorableOriginal(const AgentHookTarget& target, const ManifestEntry& entry) const;
    // Replaces `expected` by `replacement` (absent: no file) at the file's resolved path after
    // backing it up; refuses when the file is no longer `expected`. Gives the backup made.
    std::optional<std::filesystem::path> writeChecked(const std::filesystem::path& file,
                                                      const std::optional<Data>& expected,
                                                      const std::optional<Data>& replacement,
                                                      const AgentHookTarget& target, Date at) const;
    AgentHookChange change(const AgentHookTarget& target, AgentHookChange::Action action, std::optional<Data> before,
                           std::optional<Data> after, Date at) const;

    std::filesystem::path m_home;
    std::filesystem::path m_backups;
    std::string m_cli;
    int m_keepBackups = defaultKeepBackups;
    TimeZone m_timeZone;
    std::function<void()> m_beforeWrite;
};

}  // namespace beamwisp
