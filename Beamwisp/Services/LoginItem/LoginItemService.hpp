#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

#include <tl/expected.hpp>

namespace beamwisp {

// Where the program stands as a program started at login.
enum class LoginItemStatus { notRegistered, enabled, requiresApproval, notFound };

// The desktop's registration of this program at login.
class LoginItemService {
public:
    virtual ~LoginItemService() = default;
    virtual LoginItemStatus status() const = 0;
    virtual tl::expected<void, std::error_code> registerItem() = 0;
    virtual tl::expected<void, std::error_code> unregisterItem() = 0;
    // Shows where the user approves or removes startup programs.
    virtual void openSettings() = 0;
};

// The XDG autostart entry "<config home>/autostart/<app id>.desktop" whose Exec is this program.
// Registered while the entry is there and not Hidden=true; not found when the program's own path
// is unknown. Nothing asks for approval on Linux.
class AutostartLoginItem final : public LoginItemService {
public:
    struct Environment {
        std::filesystem::path configHome;              // $XDG_CONFIG_HOME, else ~/.config
        std::string appID;                             // "org.beamwisp.Beamwisp"
        std::optional<std::filesystem::path> program;  // /proc/self/exe, absent when unreadable
        std::function<void(const std::filesystem::path&)> openFolder;
    };
    explicit AutostartLoginItem(Environment environment);

    // The config home as XDG asks ($XDG_CONFIG_HOME when absolute, else <home>/.config) and this
    // program from /proc/self/exe.
    static Environment environmentOfThisProcess(const char* xdgConfigHome, const std::filesystem::path& home,
                                                std::function<void(const std::filesystem::path&)> openFolder);

    std::filesystem::path entryPath() const;
    LoginItemStatus status() const override;
    tl::expected<void, std::error_code> registerItem() override;
    tl::expected<void, std::error_code> unregisterItem() override;
    void openSettings() override;

    // Exec's quoting of a path, as the freedesktop desktop-entry format asks.
    static std::string quotedExec(const std::string& path);

private:
    Environment m_environment;
};

}  // namespace beamwisp
