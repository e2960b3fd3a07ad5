#pragma once

#include "Linux/DBus/Bus.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace beamwisp::test {

// Reads a status item and its menu as the desktop's status area would, with blocking calls.
class StatusItemReader {
public:
    struct Pixmap {
        std::int32_t width = 0, height = 0;
        std::vector<std::uint8_t> argb;
    };
    struct MenuEntry {
        std::int32_t id = 0;
        std::string label;
        std::string type;                // "separator" or empty
        std::optional<int> toggleState;  // for check items
        std::vector<std::vector<std::string>> shortcut;
        bool enabled = true;
        std::vector<MenuEntry> children;
    };

    // `bus` is a connection of the reader's own; `service` the item's name on it.
    StatusItemReader(Bus& bus, std::string service) : m_bus(bus), m_service(std::move(service)) {}

    std::vector<Pixmap> icon();
    std::string toolTipTitle();
    std::string toolTipDescription();
    std::string label();
    bool itemIsMenu();
    std::string menuPath();

    // The whole menu, after telling the item it is about to show.
    std::vector<MenuEntry> menu();
    // "-" for a separator, "[x] " or "[ ] " before a check item, children in braces.
    static std::string outline(const std::vector<MenuEntry>& entries);
    static const MenuEntry* find(const std::vector<MenuEntry>& entries, const std::string& label);
    // Chooses the item, as a click on it in the menu.
    void click(std::int32_t id);
    // A left click on the item itself, at that point of the screen (0, 0: the host does not say).
    void activate(int x = 0, int y = 0);
    // A middle click on the item.
    void secondaryActivate(int x = 0, int y = 0);

private:
    Message property(const char* name, const char* contents);
    std::pair<std::string, std::string> toolTip();  // title, description
    Bus& m_bus;
    std::string m_service;
};

}  // namespace beamwisp::test
