/*
 * Starts the program at login by means of one desktop entry file, which is written to register and
 * deleted to unregister. The status is worked out from that file at each call and nothing is
 * cached, so a change made to it elsewhere shows at the next read. Failures come back as error
 * codes.
 */
#include "Beamwisp/Services/LoginItem/LoginItemService.hpp"

#include "Foundation/FileReplacement.hpp"

#include <fstream>
#include <sstream>

namespace beamwisp {

AutostartLoginItem::AutostartLoginItem(Environment environment) : m_environment(std::move(environment)) {}

AutostartLoginItem::Environment AutostartLoginItem::environmentOfThisProcess(
    const char* xdgConfigHome, const std::filesystem::path& home,
    std::function<void(const std::filesystem::path&)> openFolder) {
    Environment environment;
    // A null variable becomes an empty path, which is not absolute, so unset, empty and relative
    // values all lead to .config under the home folder.
    std::filesystem::path configured = xdgConfigHome ? xdgConfigHome : "";
    environment.configHome = configured.is_absolute() ? configured : home / ".config";
    environment.appID = "org.beamwisp.Beamwisp";
    std::error_code error;
    // If the link can't be read, the program stays unset; status() then answers notFound and
    // registerItem() refuses.
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && program.is_absolute()) environment.program = program;
    environment.openFolder = std::move(openFolder);
    return environment;
}

std::filesystem::path AutostartLoginItem::entryPath() const {
    return m_environment.configHome / "autostart" / (m_environment.appID + ".desktop");
}

// The quotes keep a path with spaces in one piece, and the second pass doubles percent signs:
// /opt/my app/50% becomes "/opt/my app/50%%".
std::string AutostartLoginItem::quotedExec(const std::string& path) {
    std::string quoted = "\"";
    for (const char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    // A literal percent sign is doubled in Exec.
    std::string escaped;
    for (const char c : quoted) {
        escaped += c;
        if (c == '%') escaped += '%';
    }
    return escaped;
}

LoginItemStatus AutostartLoginItem::status() const {
    // Comes before the file is looked at, so an existing entry doesn't count while the program's
    // path is unknown.
    if (!m_environment.program) return LoginItemStatus::notFound;
    std::ifstream entry(entryPath());
    if (!entry) return LoginItemStatus::notRegistered;
    std::string line;
    bool inMainGroup = false;
    while (std::getline(entry, line)) {
        // Each group header switches the flag, so Hidden=true in another group of the file has no
        // effect.
        if (!line.empty() && line.front() == '[')
            inMainGroup = line == "[Desktop Entry]";
        else if (inMainGroup && line == "Hidden=true")
            return LoginItemStatus::notRegistered;
    }
    return LoginItemStatus::enabled;
}

// Writes the entry whole, so a Hidden=true from before is gone and status() reads enabled again.
tl::expected<void, std::error_code> AutostartLoginItem::registerItem() {
    if (!m_environment.program) return tl::make_unexpected(std::make_error_code(std::errc::no_such_file_or_directory));
    std::ostringstream text;
    text << "[Desktop Entry]\n"
         << "Type=Application\n"
         << "Name=Beamwisp\n"
         << "Comment=Keeps your computer awake\n"
         << "Exec=" << quotedExec(m_environment.program->string()) << "\n"
         << "Icon=" << m_environment.appID << "\n"
         << "Terminal=false\n"
         << "X-GNOME-Autostart-enabled=true\n";
    const std::string bytes = text.str();
    // Creating the folder reports through an error code, while a std::system_error from the
    // replacement is caught; both reach the caller as the same kind of result.
    try {
        std::error_code error;
        std::filesystem::create_directories(entryPath().parent_path(), error);
        if (error) return tl::make_unexpected(error);
        FileReplacement::replace({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, entryPath(),
                                 0644);
    } catch (const std::system_error& failure) {
        return tl::make_unexpected(failure.code());
    }
    return {};
}

tl::expected<void, std::error_code> AutostartLoginItem::unregisterItem() {
    std::error_code error;
    // Removing a file that isn't there is no error, so unregistering twice succeeds.
    std::filesystem::remove(entryPath(), error);
    if (error) return tl::make_unexpected(error);
    return {};
}

void AutostartLoginItem::openSettings() {
    if (m_environment.openFolder) m_environment.openFolder(entryPath().parent_path());
}

}  // namespace beamwisp
