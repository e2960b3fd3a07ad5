#pragma once

#include "Linux/DBus/Bus.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace beamwisp {

// What the person is asked to choose, and how the desktop's chooser presents it.
struct FileChoice {
    enum class Kind { openFile, openFolder, saveFile };
    Kind kind = Kind::openFile;
    std::string title;
    std::string acceptLabel;                                   // the confirm button; empty: the chooser's own
    std::string parentWindow;                                  // "x11:<hex id>", or empty
    std::optional<std::filesystem::path> folder;               // where the chooser starts
    std::string fileName;                                      // the name a save offers
    std::vector<std::pair<std::string, std::string>> filters;  // a name and a glob pattern ("*.json")
    bool multiple = false;                                     // several may be chosen at once
};

// The desktop's own file chooser through the XDG desktop portal (org.freedesktop.portal.FileChooser):
// OpenFile or SaveFile, whose answer comes later as the Response signal of the request object it
// names. The signal is subscribed to before the call, at the path the portal derives from this
// connection's name and the request's token, and is heard only from the portal itself. An answer
// that can't be read, and a portal that goes away after taking the request, count as a cancelled
// choice, so that nobody waits for an answer that will never come.
// One thread: the bus's, driven by its loop.
class PortalFileChooser {
public:
    static constexpr const char* portalName = "org.freedesktop.portal.Desktop";
    static constexpr const char* portalPath = "/org/freedesktop/portal/desktop";
    static constexpr const char* chooserInterface = "org.freedesktop.portal.FileChooser";
    static constexpr const char* requestInterface = "org.freedesktop.portal.Request";

    // The chosen files, none when the person cancelled; an error when no portal answered.
    using Answer = tl::expected<std::vector<std::filesystem::path>, DBusError>;

    explicit PortalFileChooser(Bus& bus);
    ~PortalFileChooser();
    PortalFileChooser(const PortalFileChooser&) = delete;
    PortalFileChooser& operator=(const PortalFileChooser&) = delete;

    // Whether a portal offers the chooser on this bus (a version of at least 3 for folders).
    bool available(FileChoice::Kind kind) const;
    // Asks; `done` runs once from the loop. A new choice while one is open ends the first unanswered.
    void choose(const FileChoice& choice, std::function<void(Answer)> done);

    // The path of a local file:// URI, percent-decoded, without a query or fragment; nothing for
    // any other URI, and nothing for one that holds a control character (NUL among them), as it
    // is or escaped.
    static std::optional<std::filesystem::path> localPath(std::string_view uri);
    // The request object's path for a connection's unique name and a token.
    static std::string requestPath(std::string_view uniqueName, std::string_view token);

private:
    void finish(Answer answer);
    void portalOwnerChanged(const std::string& owner);

    Bus& m_bus;
    unsigned m_requests = 0;
    BusSlot m_response;
    BusSlot m_call;
    BusSlot m_portalWatch;
    std::string m_portal;  // the unique name of the portal that took the request
    std::function<void(Answer)> m_done;
};

}  // namespace beamwisp
