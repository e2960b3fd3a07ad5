#pragma once

#include "Beamwisp/Services/Agents/FileManagerActions.hpp"
#include "Beamwisp/Services/SystemServices/QuietLauncher.hpp"
#include "Foundation/Log.hpp"
#include "Linux/DBus/Bus.hpp"

#include <chrono>
#include <map>
#include <string>

namespace beamwisp {

// The desktop's file manager: a file is shown through org.freedesktop.FileManager1.ShowItems on
// the session bus, and where no file manager answers, its folder is opened with xdg-open; a folder
// is opened with xdg-open. Failures are logged under "files". Main thread only.
class DesktopFileManager final : public FileManagerActions {
public:
    static constexpr const char* xdgOpenPath = "/usr/bin/xdg-open";

    // `loop` and the bus (absent: folders only) must outlive this.
    DesktopFileManager(EventLoop& loop, Bus* session, std::string xdgOpen = xdgOpenPath,
                       Bus::Timeout timeout = std::chrono::seconds(5));
    ~DesktopFileManager() override;

    void showItem(const std::filesystem::path& file) override;
    void openFolder(const std::filesystem::path& folder) override;

    // "file:///home/u/My%20Files/a.json": the absolute path, percent-encoded.
    static std::string fileURI(const std::filesystem::path& path);

private:
    Bus* m_session;
    std::string m_xdgOpen;
    Bus::Timeout m_timeout;
    Logger m_log{"files"};
    QuietLauncher m_launcher;
    std::uint64_t m_nextCall = 0;
    std::map<std::uint64_t, BusSlot> m_calls;  // ShowItems calls awaiting their answers
};

}  // namespace beamwisp
