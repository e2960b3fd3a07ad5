#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace beamwisp {

// A user-facing term that recurs across the interface, so a control, a menu item and an
// explanation that name one feature use the same words. Compared and hashed by its title.
struct GlossaryTerm {
    // Title case. Refers to text that outlives the term (the glossary's own constants).
    std::string_view title;

    // The title for running text: every word after the first lower-cased (full Unicode), except
    // the proper words, also before an apostrophe ("Keep Computer's Wi-Fi On" → "Keep Computer's
    // Wi-Fi on").
    std::string sentence() const;

    friend constexpr bool operator==(const GlossaryTerm&, const GlossaryTerm&) = default;
};

namespace Glossary {

inline constexpr GlossaryTerm keepDisplayOn{"Keep Display On"};
inline constexpr GlossaryTerm endWhenScreenLocks{"End When Screen Locks"};
inline constexpr GlossaryTerm automaticMode{"Automatic Mode"};
inline constexpr GlossaryTerm stopEverything{"Stop Everything"};
inline constexpr GlossaryTerm keepAwakeWhile{"Keep Awake While"};
inline constexpr GlossaryTerm launchAtLogin{"Launch at Login"};
inline constexpr GlossaryTerm agentCooldown{"Agent Cool-Down"};

inline constexpr std::array<GlossaryTerm, 7> terms = {
    keepDisplayOn, endWhenScreenLocks, automaticMode, stopEverything, keepAwakeWhile, launchAtLogin, agentCooldown,
};

// Plain texts: not terms, never sentence-cased.
inline constexpr std::string_view sleepAllowed = "Sleep Allowed";
inline constexpr std::string_view awake = "Awake";
// Awake, but the system refused the power assertion or dropped it.
inline constexpr std::string_view couldNotKeepAwake = "Couldn't Keep Awake";
inline constexpr std::string_view stop = "Stop";
inline constexpr std::string_view openSystemSettings = "Open System Settings";

// Words that keep their capitals in sentence case; compared exactly, so "COMPUTER" and "cpu" are
// not. "Computer" names the machine, as a proper name would.
inline constexpr std::array<std::string_view, 7> properWords = {
    "Computer", "Beamwisp", "Wi-Fi", "Bluetooth", "Shortcuts", "VPN", "CPU",
};

// A sample value shown under an input field: "e.g. 25".
std::string example(std::string_view text);

}  // namespace Glossary

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::GlossaryTerm> {
    std::size_t operator()(const beamwisp::GlossaryTerm& term) const noexcept {
        return std::hash<std::string_view>{}(term.title);
    }
};
