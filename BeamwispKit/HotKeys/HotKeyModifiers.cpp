/*
 * Turns a modifier set into registration flags or display symbols by walking one shared table.
 */
#include "BeamwispKit/HotKeys/HotKeyModifiers.hpp"

#include <array>

namespace beamwisp {
namespace {

// One row per modifier; a modifier without a row would be missing from both the flags and the
// symbols.
struct ModifierInfo {
    HotKeyModifiers member;
    std::uint32_t carbonFlag;
    const char* symbol;
};

// Display order of the symbols: control, option, shift, command.
constexpr std::array<ModifierInfo, 4> kModifiers = {{
    {HotKeyModifiers::control, 0x1000, "\u2303"},
    {HotKeyModifiers::option, 0x0800, "\u2325"},
    {HotKeyModifiers::shift, 0x0200, "\u21E7"},
    {HotKeyModifiers::command, 0x0100, "\u2318"},
}};

}  // namespace

std::uint32_t HotKeyModifiers::carbonFlags() const {
    std::uint32_t flags = 0;
    for (const auto& info : kModifiers) {
        // Control with command gives 0x1000 | 0x0100 = 0x1100.
        if (contains(info.member)) flags |= info.carbonFlag;
    }
    return flags;
}

std::string HotKeyModifiers::symbols() const {
    std::string text;
    for (const auto& info : kModifiers) {
        if (contains(info.member)) text += info.symbol;
    }
    return text;
}

}  // namespace beamwisp
