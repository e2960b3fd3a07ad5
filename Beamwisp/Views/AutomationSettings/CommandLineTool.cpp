#include "Beamwisp/Views/AutomationSettings/CommandLineTool.hpp"

#include "BeamwispKit/Settings/ShellPath.hpp"
#include "Linux/Processes/LoginShell.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>

extern char** environ;

namespace beamwisp {

namespace {

namespace fs = std::filesystem;

std::string failure(std::string_view prefix, int error) { return std::string(prefix) + std::strerror(error); }

// The text of the symbolic link at `path`, read without following it; absent when there is no
// symbolic link there (errno says why).
std::optional<std::string> linkText(const fs::path& path) {
    std::string text(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink(path.c_str(), text.data(), text.size());
        if (length < 0) return std::nullopt;
        if (static_cast<std::size_t>(length) < text.size()) {
            text.resize(static_cast<std::size_t>(length));
            return text;
        }
        text.resize(text.size() * 2);
    }
}

// A name beside `path` that nothing uses yet, for the new link before it takes the place.
fs::path sparePlace(const fs::path& path) {
    static std::mt19937_64 numbers{std::random_device{}()};
    return path.parent_path() / ("." + path.filename().string() + "." + std::to_string(numbers() % 1'000'000'000));
}

}  // namespace

CommandLineTool::CommandLineTool(fs::path home, fs::path tool) : m_home(std::move(home)), m_tool(std::move(tool)) {}

fs::path CommandLineTool::link() const { return linkFolder() / "beamwisp"; }

fs::path CommandLineTool::linkFolder() const { return m_home / ".local" / "bin"; }

bool CommandLineTool::isCommandLineToolBundled() const {
    struct stat status {};
    return ::stat(m_tool.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::access(m_tool.c_str(), X_OK) == 0;
}

bool CommandLineTool::isCommandLineToolInstalled() const {
    const auto text = linkText(link());
    return text && *text == m_tool.string();
}

std::optional<std::string> CommandLineTool::installCommandLineTool() const {
    std::error_code error;
    fs::create_directories(linkFolder(), error);
    if (error) return std::string(installFailure) + error.message();

    const fs::path place = link();
    struct stat status {};
    if (::lstat(place.c_str(), &status) != 0) {
        if (errno != ENOENT) return failure(installFailure, errno);
        // Nothing there: the link is made only if the place is still free.
        if (::symlink(m_tool.c_str(), place.c_str()) != 0) {
            if (errno == EEXIST) return std::string(existsMessage);
            return failure(installFailure, errno);
        }
        return std::nullopt;
    }
    if (!S_ISLNK(status.st_mode)) return std::string(existsMessage);

    // A link of any kind: the new one is made beside it and renamed over it, so the place never
    // stands empty and the old link's target is never touched.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const fs::path spare = sparePlace(place);
        if (::symlink(m_tool.c_str(), spare.c_str()) != 0) {
            if (errno == EEXIST) continue;
            return failure(installFailure, errno);
        }
        if (::rename(spare.c_str(), place.c_str()) != 0) {
            const int renameError = errno;
            ::unlink(spare.c_str());
            return failure(installFailure, renameError);
        }
        return std::nullopt;
    }
    return failure(installFailure, EEXIST);
}

std::optional<std::string> CommandLineTool::uninstallCommandLineTool() const {
    if (!isCommandLineToolInstalled()) return std::nullopt;
    if (::unlink(link().c_str()) != 0) return failure(removeFailure, errno);
    return std::nullopt;
}

std::optional<std::string> loginShellPath(std::optional<std::string_view> shellVariable,
                                          std::vector<std::string> environment, std::chrono::milliseconds deadline) {
    LoginShell::Run run;
    run.shell = ShellPath::probeShell(shellVariable);
    run.arguments.assign(ShellPath::probeArguments.begin(), ShellPath::probeArguments.end());
    run.environment = std::move(environment);
    run.deadline = deadline;
    const auto output = LoginShell::output(run);
    if (!output) return std::nullopt;
    return ShellPath::parse(*output);
}

std::optional<std::string> loginShellPath() {
    std::vector<std::string> environment;
    for (char** entry = environ; entry && *entry; ++entry) environment.emplace_back(*entry);
    const char* shell = std::getenv("SHELL");
    return loginShellPath(shell ? std::optional<std::string_view>(shell) : std::nullopt, std::move(environment));
}

}  // namespace beamwisp
