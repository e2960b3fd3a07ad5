#pragma once

#include "BeamwispKit/Agents/AgentHookEdit.hpp"
#include "BeamwispKit/Support/ClosedRange.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Codex's TOML configuration names one program under its top-level `notify` key. These edit that
// statement line by line, without a TOML parser, so every other line keeps its bytes. Lines are
// split at "\n" only: a carriage return stays at the end of its line.
namespace beamwisp::CodexNotify {

// The first top-level notify statement of a file. Compared and hashed over all three fields.
struct Found {
    ClosedRange<std::size_t> lines;      // first and last line index, from 0
    std::optional<std::string> program;  // the statement's first quoted value, escapes resolved
    bool isBeamwisp = false;             // this system's own statement

    friend bool operator==(const Found&, const Found&) = default;
};

// What a scan of a file finds. Compared and hashed over all three fields.
struct Scan {
    std::optional<Found> notify{};
    std::optional<std::size_t> firstTable{};  // the first table header's line index
    // The file ends inside a string, an array or an inline table: no TOML reader takes it, and
    // lines added to it would land inside that value.
    bool endsOpen = false;

    friend bool operator==(const Scan&, const Scan&) = default;
};

// The comment written above this system's notify line.
inline constexpr std::string_view comment =
    "# Added by Beamwisp so it knows when Codex finishes a turn. Remove with Disconnect in Beamwisp.";

// Stops at the first table header; a file that ends open before one has `endsOpen`.
Scan scan(std::string_view text);
// notify = ["<cli>", "agent", "--event", "codex.turn-done", "--message"], each quoted for TOML.
std::string line(std::string_view cli);
// Writes or renews this system's notify statement; throws AgentHookError when another program
// owns the key, or when the value cannot be read.
AgentHookEdit connect(const std::optional<std::string>& text, std::string_view cli);
// Removes this system's notify statement and its comment; leaves any other statement alone.
AgentHookEdit disconnect(std::string_view text);

}  // namespace beamwisp::CodexNotify

template <>
struct std::hash<beamwisp::CodexNotify::Found> {
    std::size_t operator()(const beamwisp::CodexNotify::Found& found) const noexcept;
};

template <>
struct std::hash<beamwisp::CodexNotify::Scan> {
    std::size_t operator()(const beamwisp::CodexNotify::Scan& scan) const noexcept;
};
