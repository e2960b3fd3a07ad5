/*
 * Answers device questions by walking /proc and /sys. The camera search goes through the
 * descriptors of the processes with raw directory reads and stops at the first match. The sound
 * and display searches use forEachEntry, which cannot stop early, so their callbacks return at
 * once or skip the file reads when the answer is already known. Folders and files that can't be
 * read count as holding nothing.
 */
#include "Linux/Signals/DeviceProbes.hpp"

#include "Foundation/UniqueFd.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

namespace beamwisp {
namespace {

bool isDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Calls `visit` with each entry name of the folder open at `fd` (taken over) until it says stop.
// The entries are read with getdents64 straight into a buffer: a /proc walk makes this call for
// every process, and a DIR stream would add a descriptor check and an allocation to each.
bool anyEntry(int fd, const std::function<bool(int folder, std::string_view name)>& visit) {
    const UniqueFd folder(fd);
    // The kernel writes records with 64-bit fields here, hence the alignment.
    alignas(8) char buffer[16384];
    while (true) {
        const auto count = ::getdents64(folder.get(), buffer, sizeof buffer);
        // 0 is the end of the folder and a negative count an error; both mean that nothing was
        // found.
        if (count <= 0) return false;
        for (long offset = 0; offset < count;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + offset);
            // Records differ in length, so the step comes from the record itself. It is taken
            // before the `continue` below, which would otherwise loop forever.
            offset += entry->d_reclen;
            const std::string_view name(entry->d_name);
            if (name == "." || name == "..") continue;
            if (visit(folder.get(), name)) return true;
        }
    }
}

int openFolder(int at, const char* name) { return ::openat(at, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

// Whether a descriptor of the process `pid` (its folder in the /proc open at `proc`) is a video device.
bool holdsVideoDevice(int proc, std::string_view pid) {
    // Fails for a process that has ended meanwhile or that this user may not inspect; the search
    // then goes on with the next one.
    const int fds = openFolder(proc, (std::string(pid) + "/fd").c_str());
    if (fds < 0) return false;
    return anyEntry(fds, [](int folder, std::string_view name) {
        // A longer target is cut off, which does no harm as the beginning alone is compared.
        // readlinkat adds no final zero, so the length bounds the text.
        char target[64];
        const auto length = ::readlinkat(folder, std::string(name).c_str(), target, sizeof target);
        return length > 0 && std::string_view(target, static_cast<std::size_t>(length)).starts_with("/dev/video");
    });
}

bool fileHolds(const std::filesystem::path& file, std::string_view line) {
    std::ifstream stream(file);
    for (std::string read; std::getline(stream, read);) {
        if (read == line) return true;
    }
    return false;
}

std::string firstLine(const std::filesystem::path& file) {
    std::ifstream stream(file);
    std::string line;
    std::getline(stream, line);
    return line;
}

// Uses the error codes rather than exceptions: a missing folder gives no visits, and an error
// midway ends the walk.
template <typename Visit>
void forEachEntry(const std::filesystem::path& folder, Visit visit) {
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        visit(it->path().filename().string(), it->path());
    }
}

}  // namespace

bool DeviceProbes::cameraInUse() const {
    const int proc = ::open(m_roots.proc.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (proc < 0) return false;
    return anyEntry(proc,
                    [](int folder, std::string_view name) { return isDigits(name) && holdsVideoDevice(folder, name); });
}

AudioActivity DeviceProbes::audioActivity() const {
    AudioActivity activity;
    forEachEntry(m_roots.proc / "asound", [&](const std::string& card, const std::filesystem::path& cardPath) {
        // Takes "card0" but not "cards", whose rest is not a number.
        if (!card.starts_with("card") || !isDigits(std::string_view(card).substr(4))) return;
        forEachEntry(cardPath, [&](const std::string& device, const std::filesystem::path& devicePath) {
            // The shortest valid name, "pcm0p", has five characters. In "pcm10c" the digits are
            // the 6 - 4 = 2 characters from index 3, and the last one gives the direction.
            if (!device.starts_with("pcm") || device.size() < 5) return;
            const char direction = device.back();
            if (!isDigits(std::string_view(device).substr(3, device.size() - 4))) return;
            if (direction != 'c' && direction != 'p') return;
            bool& flag = direction == 'c' ? activity.microphone : activity.audio;
            forEachEntry(devicePath, [&](const std::string& sub, const std::filesystem::path& subPath) {
                // Once one substream of this direction is running, the status files of the others
                // are not opened.
                if (!flag && sub.starts_with("sub") && fileHolds(subPath / "status", "state: RUNNING")) flag = true;
            });
        });
    });
    return activity;
}

bool DeviceProbes::externalDisplayConnected() const {
    bool found = false;
    forEachEntry(m_roots.sys / "class" / "drm", [&](const std::string& name, const std::filesystem::path& path) {
        // "card0-HDMI-A-1": the card, then the connector.
        const auto dash = name.find('-');
        if (found || !name.starts_with("card") || dash == std::string::npos) return;
        // "card0-eDP-1" gives "eDP-1", a built-in panel, and "card0-HDMI-A-1" gives "HDMI-A-1";
        // plain "card0" was already turned away for having no dash.
        const std::string_view connector = std::string_view(name).substr(dash + 1);
        for (const std::string_view builtIn : {"eDP-", "LVDS-", "DSI-"}) {
            if (connector.starts_with(builtIn)) return;
        }
        // The whole line is compared, because "disconnected" also contains the word.
        found = firstLine(path / "status") == "connected";
    });
    return found;
}

}  // namespace beamwisp
