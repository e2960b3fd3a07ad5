#pragma once

#include "BeamwispKit/Agents/AgentHookError.hpp"
#include "BeamwispKit/Agents/AgentHookStatus.hpp"
#include "Foundation/PropertyList.hpp"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) throw std::runtime_error("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

// A missing fixture fails the test loudly.
inline std::string agentFixture(std::string_view name) { return readFile(agentFixturePath(name)); }

inline void writeFile(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!stream) throw std::runtime_error("cannot write " + path.string());
}

inline Data bytes(std::string_view text) { return Data(text.begin(), text.end()); }

inline std::string textOf(const Data& data) { return std::string(data.begin(), data.end()); }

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
