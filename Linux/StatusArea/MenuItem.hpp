#pragma once

#include <functional>
#include <string>
#include <vector>

namespace beamwisp {

// One entry of a menu shown by the desktop on this program's behalf: a plain item, a check item,
// a submenu (an item with children) or a separator.
struct MenuItem {
    enum class Toggle { none, checkmark };

    std::string label;  // shown as given: no character marks a mnemonic
    bool isSeparator = false;
    bool enabled = true;
    Toggle toggle = Toggle::none;
    bool checked = false;
    // Each key combination as its parts: {{"Control", "q"}}, or a bare key {{"1"}}.
    std::vector<std::vector<std::string>> shortcut;
    std::vector<MenuItem> children;
    // Runs when the item is chosen; items with children or none do nothing.
    std::function<void()> activate;

    // A plain item that runs `activate` when chosen.
    static MenuItem action(std::string label, std::function<void()> activate) {
        MenuItem item;
        item.label = std::move(label);
        item.activate = std::move(activate);
        return item;
    }
    // The item with a check mark, set or not.
    static MenuItem checkable(MenuItem item, bool checked) {
        item.toggle = Toggle::checkmark;
        item.checked = checked;
        return item;
    }

    static MenuItem separator() {
        MenuItem item;
        item.isSeparator = true;
        return item;
    }
};

}  // namespace beamwisp
