/*
 * Reads other programs' files in a fixed order: the links in the path are followed first, the
 * result is opened without following any more, and the open file is checked before its bytes are
 * taken. Failures come back as a state or as the unchanged path, not as a thrown file error. The
 * remaining functions turn bytes or paths into text and don't touch the disk.
 */
#include "BeamwispKit/Agents/AgentHookFiles.hpp"

#include "Foundation/POSIXError.hpp"
#include "Foundation/PathText.hpp"
#include "Foundation/Text.hpp"
#include "Foundation/UniqueFd.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <deque>
#include <fcntl.h>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace beamwisp::AgentHookFiles {
namespace {

constexpr int maxLinks = 40;  // as the kernel's own limit on a path's links

using Components = std::deque<std::string>;

// The root is left out, so the caller has to set it. A trailing slash gives an empty part, which
// the walk skips.
Components componentsOf(const std::filesystem::path& path) {
    Components components;
    for (const auto& part : path.relative_path()) components.push_back(part.string());
    return components;
}

std::optional<std::string> linkTarget(const std::filesystem::path& path) {
    std::string target(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) return std::nullopt;
        // readlink cuts a long target short without saying so. A completely filled buffer may
        // therefore be a cut one: a target of 256 bytes is read again with room for 512.
        if (static_cast<std::size_t>(length) < target.size()) {
            target.resize(static_cast<std::size_t>(length));
            return target;
        }
        target.resize(target.size() * 2);
    }
}

}  // namespace

std::filesystem::path resolvingSymlinks(const std::filesystem::path& path) {
    std::error_code noWorkingFolder;
    const std::filesystem::path start = path.is_absolute() ? path : std::filesystem::absolute(path, noWorkingFolder);
    // If the working folder can't be found, no absolute path results and the path goes back as
    // given.
    if (!start.is_absolute()) return path;
    Components pending = componentsOf(start);
    std::filesystem::path resolved = start.root_path();
    int links = 0;
    bool beyondExisting = false;  // past a missing item nothing can be a link
    while (!pending.empty()) {
        const std::string name = std::move(pending.front());
        pending.pop_front();
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            // What is resolved so far holds no links, so its parent is the real parent folder, as
            // the kernel would see it.
            resolved = resolved.parent_path();
            continue;
        }
        std::filesystem::path next = resolved / name;
        if (!beyondExisting) {
            struct stat status {};
            if (::lstat(next.c_str(), &status) != 0) {
                beyondExisting = true;
            } else if (S_ISLNK(status.st_mode)) {
                const auto target = linkTarget(next);
                if (target) {
                    // Ends the walk for links that lead back to themselves, which would otherwise
                    // refill `pending` for ever.
                    if (++links > maxLinks) return path;
                    const std::filesystem::path targetPath(*target);
                    Components inner = componentsOf(targetPath);
                    // The target's parts go before the rest of the path. With /a/link/x and a link
                    // to "../b", `resolved` is still /a, so ".." leads to / and the result is
                    // /b/x. An absolute target starts again from the root.
                    pending.insert(pending.begin(), inner.begin(), inner.end());
                    if (targetPath.is_absolute()) resolved = targetPath.root_path();
                    continue;
                }
            }
        }
        resolved = std::move(next);
    }
    return resolved;
}

Contents read(const std::filesystem::path& path) {
    const std::filesystem::path target = resolvingSymlinks(path);
    // A link that appears here after resolving makes the open fail, and a pipe without a writer
    // doesn't hold it up.
    const UniqueFd fd(::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd) return {errno == ENOENT || errno == ENOTDIR ? Contents::State::missing : Contents::State::unreadable};
    struct stat status {};
    // Asked of the open descriptor, not the path, so the answer is about the very file that is
    // read.
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) return {Contents::State::unreadable};
    if (static_cast<std::uintmax_t>(status.st_size) > maxFileSize) return {Contents::State::tooLarge};
    Contents contents{Contents::State::readable};
    std::uint8_t buffer[16384];
    for (;;) {
        const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count == 0) return contents;
        if (count < 0) {
            if (errno == EINTR) continue;
            return {Contents::State::unreadable};
        }
        contents.bytes.insert(contents.bytes.end(), buffer, buffer + count);
        // The size was taken before reading and the file may have grown since. At most one buffer
        // is held beyond the limit.
        if (contents.bytes.size() > maxFileSize) return {Contents::State::tooLarge};
    }
}

std::string text(std::span<const std::uint8_t> bytes) {
    const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t byte) { return byte < 0x80; });
    return ascii ? std::string(raw) : Text::utf8(Text::codePoints(raw));
}

std::string fingerprint(std::span<const std::uint8_t> bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const std::uint8_t byte : bytes) {
        hash ^= byte;
        hash *= 0x100000001b3ULL;
    }
    // Sixteen digits for 64 bits and the closing zero byte.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%llx", static_cast<unsigned long long>(hash));
    return std::string(hex) + "-" + std::to_string(bytes.size());
}

std::string tildePath(const std::filesystem::path& path, const std::filesystem::path& home) {
    const std::string full = PathText::standardizing(path.string());
    const std::string inside = PathText::standardizing(home.string()) + "/";
    // The slash in `inside` keeps /home/ab out when home is /home/a. Cutting one character less
    // leaves that slash in, so /home/a/x becomes "~/x".
    if (full.starts_with(inside)) return "~" + full.substr(inside.size() - 1);
    return full;
}

}  // namespace beamwisp::AgentHookFiles
