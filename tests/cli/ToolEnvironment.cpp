#include "ToolEnvironment.hpp"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

namespace beamwisp::test {

ToolEnvironment::ToolEnvironment() {
    std::filesystem::create_directories(folder() / "home");
    std::filesystem::create_directories(folder() / "bin");
    std::filesystem::create_directories(folder() / "data");
    m_variables = {
        {"HOME", (folder() / "home").string()},
        {"XDG_DATA_HOME", (folder() / "data").string()},
        {"PATH", (folder() / "bin").string() + ":/usr/bin:/bin"},
        {"TZ", "UTC"},
        {"LC_ALL", "en_GB.UTF-8"},
        {"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + (folder() / "no-system-bus").string()},
        {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (folder() / "no-session-bus").string()},
    };
    // A sanitized build runs the tool under the sanitizers' options the tests run under (the
    // suppressions for the distribution's uninstrumented Qt above all).
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "TSAN_OPTIONS"})
        if (const char* value = std::getenv(name)) m_variables[name] = value;
}

std::filesystem::path ToolEnvironment::socket() const { return folder() / "data" / "Beamwisp" / "beamwisp.sock"; }

void ToolEnvironment::fakeOpener(int status) {
    const auto script = folder() / "bin" / "xdg-open";
    // It talks on both streams, as xdg-open does when it finds no desktop.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << (folder() / "opened").string()
                          << "'\necho 'xdg-open: no method available for opening'\necho 'xdg-open: usage' >&2\nexit "
                          << status << "\n";
    ::chmod(script.c_str(), 0755);
}

std::vector<std::string> ToolEnvironment::openerArguments() const {
    std::vector<std::string> arguments;
    std::ifstream file(folder() / "opened");
    for (std::string line; std::getline(file, line);) arguments.push_back(line);
    return arguments;
}

}  // namespace beamwisp::test
