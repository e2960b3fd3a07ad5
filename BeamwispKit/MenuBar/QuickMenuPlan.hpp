#pragma once

#include "BeamwispKit/KeepAwake/Holder.hpp"
#include "BeamwispKit/MenuBar/CountdownStyle.hpp"
#include "BeamwispKit/MenuBar/QuickMenuEntry.hpp"
#include "Foundation/Calendar.hpp"
#include "Foundation/Date.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp {

// What the status item's quick menu holds, decided as plain values: order, check marks, key
// equivalents and the end times of the until entries. Equal when the entry lists are equal.
struct QuickMenuPlan {
    struct Input {
        std::optional<Holder> manual;    // the running manual session's holder
        std::vector<long long> presets;  // minutes, used as given
        bool keepDisplayOn = false;
        bool hasAutomaticHolders = false;
        bool automaticPaused = false;
        CountdownStyle countdownStyle = CountdownStyle::remaining;
        std::optional<std::string> updateTitle;  // an update that can be installed
        bool leftClickOpensPanel = false;        // the menu need not offer to open the panel

        friend bool operator==(const Input&, const Input&) = default;
    };

    struct ClockTime {
        int hour;
        int minute;
    };

    // The published bound on itemCount for the idle menu; make neither enforces nor trims.
    static constexpr std::size_t maxIdleItems = 14;
    // 6 PM and 7 AM: the next time each comes round, strictly after now.
    static constexpr std::array<ClockTime, 2> untilShortcuts = {{{18, 0}, {7, 0}}};

    std::vector<QuickMenuEntry> entries;  // the top level, in display order

    // Top-level entries that are not separators; submenu items do not count.
    std::size_t itemCount() const;

    static QuickMenuPlan make(const Input& input, Date now, const Calendar& calendar, const Locale& locale);

    // "Stop · until 3:30 PM" or "Stop · 1h 05m left"; just "Stop" without an expiry later than now.
    static std::string stopTitle(const Holder& holder, CountdownStyle style, Date now, const Calendar& calendar,
                                 const Locale& locale);

    friend bool operator==(const QuickMenuPlan&, const QuickMenuPlan&) = default;
};

}  // namespace beamwisp
