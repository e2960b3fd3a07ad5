#pragma once

#include "BeamwispKit/Agents/AgentHookError.hpp"
#include "BeamwispKit/Agents/AgentHookStatus.hpp"
#include "BeamwispKit/Agents/AgentHookTarget.hpp"
#include "support/Bytes.hpp"
#include "support/Files.hpp"

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace beamwisp {

// Statuses print as their title and message in failed expectations.
inline void PrintTo(const AgentHookStatus& status, std::ostream* stream) {
    *stream << status.title();
    if (!status.message().empty()) *stream << ": " << status.message();
}

}  // namespace beamwisp

namespace beamwisp::test {

// The tool path that hook fixtures were written for.
inline constexpr std::string_view kToolPath = "/opt/beamwisp/bin/beamwisp";

inline std::filesystem::path agentFixturePath(std::string_view name) {
    return std::filesystem::path(BEAMWISP_AGENT_FIXTURES) / name;
}

// The hook targets the tests set up most.
inline const AgentHookTarget& claude() { return AgentHookTarget::claude(); }
inline const AgentHookTarget& cursor() { return AgentHookTarget::cursor(); }

// A missing fixture fails the test loudly.
inline std::string agentFixture(std::string_view name) { return readFile(agentFixturePath(name)); }

// The permission bits of an item, links followed.
inline unsigned modeOf(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) throw std::runtime_error("cannot stat " + path.string());
    return status.st_mode & 07777;
}

// The message of an error that expectThrows caught, or a text that no expectation matches.
inline std::string messageOf(const std::optional<AgentHookError>& error) {
    return error ? error->message : "(nothing thrown)";
}

}  // namespace beamwisp::test
