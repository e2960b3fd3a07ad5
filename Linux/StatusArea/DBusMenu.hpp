#pragma once

#include "Linux/DBus/Bus.hpp"
#include "Linux/DBus/ExportedObject.hpp"
#include "Linux/Loop/EventLoop.hpp"
#include "Linux/StatusArea/MenuItem.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace beamwisp {

// A menu that the desktop draws for this program, served over the desktop's menu protocol
// (com.canonical.dbusmenu): the desktop asks for the layout, shows it, and sends back the item
// the user chose. The menu is built anew from `build` whenever the desktop is about to show it
// and whenever the owner says it changed; each new layout gets a new revision and is announced.
//
// An item is chosen by its id in the layout the desktop holds; ids of an older layout that name
// no item of the current one are refused. The chosen item's action runs on a later loop turn,
// outside the bus's dispatch. One thread: the loop's.
class DBusMenu {
public:
    using Build = std::function<std::vector<MenuItem>()>;
    static constexpr const char* interfaceName = "com.canonical.dbusmenu";
    static constexpr std::uint32_t protocolVersion = 3;

    // The bus and the loop must outlive this.
    DBusMenu(Bus& bus, EventLoop& loop, std::string path, Build build);
    DBusMenu(const DBusMenu&) = delete;
    DBusMenu& operator=(const DBusMenu&) = delete;

    tl::expected<void, DBusError> publish();
    // Builds the menu again and, when anything shows differently, announces the new layout.
    void rebuild();

    const std::string& path() const { return m_path; }
    std::uint32_t revision() const { return m_revision; }

private:
    struct Node {
        MenuItem item;  // without its children: they are nodes of their own
        std::vector<std::int32_t> children;
    };

    ExportedInterface interface();
    // Returns whether the layout shows differently than before.
    bool takeLayout(std::vector<MenuItem> items);
    std::int32_t addNode(MenuItem item);
    int appendLayout(Message& message, std::int32_t id, int depth, const std::vector<std::string>& names) const;
    int appendProperties(Message& message, std::int32_t id, const std::vector<std::string>& names) const;
    std::string describe() const;
    void activate(std::int32_t id);

    Bus::Reply getLayout(Bus& bus, Message& call);
    Bus::Reply getGroupProperties(Bus& bus, Message& call);
    Bus::Reply getProperty(Bus& bus, Message& call);
    Bus::Reply event(Bus& bus, Message& call);
    Bus::Reply eventGroup(Bus& bus, Message& call);
    Bus::Reply aboutToShow(Bus& bus, Message& call);
    Bus::Reply aboutToShowGroup(Bus& bus, Message& call);

    Bus& m_bus;
    EventLoop& m_loop;
    std::string m_path;
    Build m_build;
    std::map<std::int32_t, Node> m_nodes;  // 0 is the root
    std::string m_description;             // what the layout shows, to tell a change
    std::uint32_t m_revision = 0;
    BusSlot m_slot;
};

}  // namespace beamwisp
