#pragma once

#include "BeamwispKit/Automation/AppWatchMode.hpp"
#include "BeamwispKit/Remote/Lease.hpp"
#include "Foundation/UUID.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The ids of the holders that automation makes. They are stable from one evaluation to the next,
// so the automation state can remember per id when a holder appeared, whether the user dismissed
// it and which grace period runs; and they tell, by their prefix, which holders of the controller
// belong to automation. The builders do not validate: callers refuse empty input first.
namespace beamwisp::AutomationHolderID {

inline constexpr std::string_view rulePrefix = "rule:";
// Watched applications and applications chosen once ("app:once:").
inline constexpr std::string_view appPrefix = "app:";
inline constexpr std::string_view processPrefix = "proc:";
inline constexpr std::string_view pidPrefix = "pid:";
// Watched folders and folders chosen once ("folder:once:").
inline constexpr std::string_view folderPrefix = "folder:";
inline constexpr std::string_view leasePrefix = Lease::holderIDPrefix;

inline constexpr std::string_view oneOffAppPrefix = "app:once:";
inline constexpr std::string_view oneOffFolderPrefix = "folder:once:";

// Every holder whose id begins with one of these belongs to automation; the one-off forms need
// no entry of their own. The manual session, scheduled runs and agents begin with none of them.
inline constexpr std::array<std::string_view, 6> ownedPrefixes = {rulePrefix, appPrefix,    processPrefix,
                                                                  pidPrefix,  folderPrefix, leasePrefix};

// "rule:" and the upper-case UUID text.
std::string rule(const UUID& id);
// "app:running:com.example.Editor" or "app:frontmost:com.example.Editor".
std::string savedApp(std::string_view bundleID, AppWatchMode mode);
// "app:once:com.example.Editor".
std::string oneOffApp(std::string_view bundleID);
// "proc:" and ProcessMatch::key of the name: " /usr/bin/Rsync " gives "proc:rsync".
std::string savedProcess(std::string_view name);
// "pid:4711", "pid:-1".
std::string pid(std::int32_t processID);
// "folder:" and the standardized path.
std::string savedFolder(std::string_view path);
// "folder:once:" and the standardized path.
std::string oneOffFolder(std::string_view path);

// The bundle id an application holder's id carries: whatever follows the colon after "app:" and
// the mode word, when that is not empty. "app:once:a:b" gives "a:b"; "app:x" gives nothing.
std::optional<std::string> bundleID(std::string_view holderID);

}  // namespace beamwisp::AutomationHolderID
