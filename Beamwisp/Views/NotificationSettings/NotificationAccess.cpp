/*
 * Translates the notification centre's authorization into this namespace's State, and looks for a
 * desktop settings program by walking a PATH-style list. The search only inspects files; starting
 * the program is left to the caller, who gets its path and arguments.
 */
#include "Beamwisp/Views/NotificationSettings/NotificationAccess.hpp"

#include "BeamwispKit/Support/Splitting.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

namespace beamwisp::NotificationAccess {

namespace {

struct Candidate {
    const char* name;
    const char* argument;
};
constexpr std::array<Candidate, 2> candidates{{
    {"gnome-control-center", "notifications"},
    {"systemsettings", "kcm_notifications"},
}};

bool isExecutableFile(const std::string& path) {
    struct stat status {};
    // Directories usually carry the execute bit too, so access() alone would accept a folder of
    // that name.
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

void currentState(UserNotificationCenter& notifications, std::function<void(State)> answer) {
    notifications.authorization(
        [answer = std::move(answer)](NotificationAuthorization authorization) { answer(state(authorization)); });
}

std::optional<SettingsProgram> settingsProgram(std::string_view pathVariable) {
    const auto folders = splitKeepingEmpty(pathVariable, ':');
    // Candidates form the outer loop, so their order outranks folder order: with "/a:/b",
    // gnome-control-center in /b wins over systemsettings in /a.
    for (const Candidate& candidate : candidates) {
        for (const std::string_view folder : folders) {
            // An empty entry means the current folder, which a settings button has no business
            // running programs from; relative entries likewise.
            if (folder.empty() || folder.front() != '/') continue;
            std::string path(folder);
            if (path.back() != '/') path += '/';
            path += candidate.name;
            if (isExecutableFile(path)) return SettingsProgram{path, {candidate.argument}};
        }
    }
    return std::nullopt;
}

std::optional<SettingsProgram> installedSettingsProgram() {
    const char* path = std::getenv("PATH");
    // An unset PATH becomes an empty list, which finds nothing.
    return settingsProgram(path ? path : "");
}

}  // namespace beamwisp::NotificationAccess
