#pragma once

#include "Foundation/PropertyList.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

// The disk steps of the hook installer: reading files that belong to other programs without
// ever blocking on or replacing something that is not a readable file, following symbolic links
// to where they point, and the folders that hold the installer's own backups.
namespace beamwisp::AgentHookFiles {

// Far above any real configuration file: a larger one is not read, so a huge file can neither
// stall the program nor fill its memory.
inline constexpr std::size_t maxFileSize = std::size_t{1} << 20;

// What is at a path once its symbolic links are followed.
struct Contents {
    enum class State {
        missing,     // nothing there (a dangling link included)
        readable,    // a regular file; `bytes` holds all of it
        unreadable,  // something there that cannot be read as a file: never to be replaced
        tooLarge,    // a regular file larger than maxFileSize: never read, never replaced
    };

    State state = State::missing;
    Data bytes{};

    bool exists() const { return state != State::missing; }
};

// The path with every symbolic link in it followed, also where the final item, or a folder on
// the way, does not exist yet (a dangling link resolves to its target). A relative path counts
// from the working folder; a chain of more than 40 links gives the path unchanged.
std::filesystem::path resolvingSymlinks(const std::filesystem::path& path);
// Reads the file the path resolves to. Opening never waits (a pipe counts as unreadable); a file
// that is or grows larger than maxFileSize is not read on.
Contents read(const std::filesystem::path& path);

// The bytes as UTF-8, each ill-formed sequence read as U+FFFD.
std::string text(std::span<const std::uint8_t> bytes);
// 64-bit FNV-1a of the bytes in lower-case hexadecimal without leading zeros, "-", and the byte
// count: "cbf29ce484222325-0" for no bytes.
std::string fingerprint(std::span<const std::uint8_t> bytes);

// The path for display: "~" and the rest when it lies inside `home` (the home path followed by
// "/"), else the path itself; both taken lexically standardized.
std::string tildePath(const std::filesystem::path& path, const std::filesystem::path& home);

}  // namespace beamwisp::AgentHookFiles
