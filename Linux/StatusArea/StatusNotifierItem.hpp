#pragma once

#include "Linux/DBus/Bus.hpp"
#include "Linux/DBus/ExportedObject.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace beamwisp {

// The program's item in the desktop's status area, as a StatusNotifierItem on the session bus:
// the item serves its icon, tool tip, label and menu path at /StatusNotifierItem under a name of
// its own and registers that name with the status-area watcher. When the watcher is missing the
// item still serves, and registers again whenever the watcher's name gets a new owner (a panel
// that starts later or restarts). A watcher may own its name a moment before it serves its object:
// a registration answered "unknown object", "unknown method" or "no such service" is tried again
// after a short, growing pause, for a few seconds. A watcher that took the item shows it only
// through a host (the panel's tray): the item asks the watcher whether one is registered and
// follows the hosts registering and leaving. One thread: the bus's.
class StatusNotifierItem {
public:
    static constexpr const char* objectPath = "/StatusNotifierItem";
    static constexpr const char* interfaceName = "org.kde.StatusNotifierItem";
    static constexpr const char* watcherName = "org.kde.StatusNotifierWatcher";
    static constexpr const char* watcherPath = "/StatusNotifierWatcher";

    // One size of the icon: ARGB32 pixels, row by row, each in network byte order (A, R, G, B).
    struct Pixmap {
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::vector<std::uint8_t> argb;
        friend bool operator==(const Pixmap&, const Pixmap&) = default;
    };
    struct ToolTip {
        std::string title;
        std::string description;
        friend bool operator==(const ToolTip&, const ToolTip&) = default;
    };
    struct Handlers {
        std::function<void(int x, int y)> activate;           // the primary (left) click
        std::function<void(int x, int y)> secondaryActivate;  // the middle click
    };
    // registered: a watcher took the item and a host shows what it holds; noHost: a watcher took
    // it, but no host shows it (until one registers).
    enum class Registration { pending, registered, noHost, noWatcher, refused };

    // The pauses before each new try of a registration that found no watcher to take it; after
    // the last one the outcome stands until the watcher's owner changes.
    static constexpr std::chrono::milliseconds retryPauses[] = {
        std::chrono::milliseconds(100), std::chrono::milliseconds(200), std::chrono::milliseconds(400),
        std::chrono::milliseconds(800), std::chrono::milliseconds(1600)};

    // `id` names the program ("beamwisp"), `title` what the desktop may call it; `menuPath` is
    // where its menu is served, on the same connection. The loop drives the bus and the retries;
    // both must outlive the item.
    StatusNotifierItem(Bus& bus, EventLoop& loop, std::string id, std::string title, std::string menuPath,
                       Handlers handlers);
    StatusNotifierItem(const StatusNotifierItem&) = delete;
    StatusNotifierItem& operator=(const StatusNotifierItem&) = delete;

    // Serves the item, takes its name and registers with the watcher; `registration` hears how
    // each attempt ended.
    tl::expected<void, DBusError> publish(std::function<void(Registration)> registration);

    // Each change is announced with the item's signal for it, and only when something changed.
    void setIcon(std::vector<Pixmap> sizes);
    void setToolTip(ToolTip toolTip);
    // The text beside the icon, where the desktop shows one; `guide` is its widest expected form.
    void setLabel(std::string label, std::string guide);
    // A left click shows the menu instead of asking for Activate.
    void setItemIsMenu(bool itemIsMenu);

    const std::string& busName() const { return m_busName; }
    Registration registration() const { return m_registration; }
    const std::vector<Pixmap>& icon() const { return m_icon; }
    const ToolTip& toolTip() const { return m_toolTip; }
    const std::string& label() const { return m_label; }
    bool itemIsMenu() const { return m_itemIsMenu; }

private:
    ExportedInterface interface();
    // A new round of tries, as the watcher's owner changed.
    void registerAnew();
    void registerWithWatcher();
    void registrationFailed(const DBusError& error);
    // Whether a host shows what the watcher holds; a watcher that cannot tell is taken at its word
    // that it took the item.
    void askForHost();
    void watcherSignalled(Message& signal);
    void setRegistration(Registration registration);
    void emit(const char* member, const std::function<int(Message&)>& arguments = {});

    Bus& m_bus;
    std::string m_id;
    std::string m_title;
    std::string m_menuPath;
    Handlers m_handlers;
    std::string m_busName;
    std::vector<Pixmap> m_icon;
    ToolTip m_toolTip;
    std::string m_label;
    std::string m_labelGuide;
    bool m_itemIsMenu = false;
    Registration m_registration = Registration::pending;
    std::function<void(Registration)> m_onRegistration;
    BusSlot m_object;
    BusSlot m_watcherWatch;
    BusSlot m_pendingRegistration;
    BusSlot m_hostSignals;
    BusSlot m_hostQuestion;
    std::unique_ptr<EventLoop::Timer> m_retry;
    std::size_t m_retries = 0;  // tries made again in this round
};

}  // namespace beamwisp
