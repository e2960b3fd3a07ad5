#include "Foundation/UserContext.hpp"

#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <unistd.h>

// The home folder apart from the rest of the system context, whose time zone and locale need the
// ICU data: a program that only needs the folder reads it without them.
namespace beamwisp {

std::string SystemUserContext::homeFolder() const { return currentHomeFolder(); }

std::string SystemUserContext::currentHomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return homeFolderFrom(home, nullptr);
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found);
    return homeFolderFrom(home, found ? found->pw_dir : nullptr);
}

std::string SystemUserContext::passwordHomeFolder() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found);
    return homeFolderFrom(found ? found->pw_dir : nullptr, std::getenv("HOME"));
}

std::string SystemUserContext::homeFolderFrom(const char* homeVariable, const char* passwordEntryFolder) {
    std::string folder = "/";
    for (const char* candidate : {homeVariable, passwordEntryFolder}) {
        if (candidate && candidate[0] == '/') {
            folder = candidate;
            break;
        }
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace beamwisp
