/*
 * Assembles the quick menu as a flat list of plain entries. make builds the duration chips and the
 * further choices first, then places them by whether a manual session runs: the chips go on the
 * top level without one, and both lists go into a single submenu with one. The display, automatic,
 * panel and app entries follow in the order they are pushed. Nothing is kept between calls, so a
 * changed input or a later time needs a new plan.
 */
#include "BeamwispKit/MenuBar/QuickMenuPlan.hpp"

#include "BeamwispKit/Panel/Glossary.hpp"
#include "BeamwispKit/Panel/PanelKeys.hpp"
#include "BeamwispKit/Sessions/AwakeFormat.hpp"
#include "BeamwispKit/Sessions/UntilTime.hpp"

#include <algorithm>

namespace beamwisp {
namespace {

using Entries = std::vector<QuickMenuEntry>;

void append(Entries& entries, const Entries& more) { entries.insert(entries.end(), more.begin(), more.end()); }

// One entry per chip; the running session's duration carries the check mark.
Entries durationEntries(const QuickMenuPlan::Input& input) {
    // Null without a manual session and also for one that has no duration; in both cases no chip
    // is checked. Otherwise it points into input.
    const AwakeDuration* current = input.manual && input.manual->duration ? &*input.manual->duration : nullptr;
    const std::vector<AwakeDuration> chips = PanelKeys::chipOrder(input.presets);
    Entries entries;
    entries.reserve(chips.size());
    for (std::size_t index = 0; index < chips.size(); ++index) {
        const AwakeDuration& chip = chips[index];
        // The key follows the chip's position in chip order, not its length, so a changed preset
        // list can move a key to another duration.
        entries.push_back(
            QuickMenuEntry::duration(chip, PanelKeys::key(static_cast<long long>(index)), current && *current == chip));
    }
    return entries;
}

Entries moreEntries(Date now, const Calendar& calendar) {
    Entries entries;
    // The entries keep the array's order, not the order of their dates: at 8 PM the first is 6 PM
    // tomorrow, although the second, 7 AM tomorrow, comes sooner.
    for (const QuickMenuPlan::ClockTime shortcut : QuickMenuPlan::untilShortcuts) {
        entries.push_back(QuickMenuEntry::until(UntilTime::next(shortcut.hour, shortcut.minute, now, calendar)));
    }
    entries.push_back(QuickMenuEntry::otherTime());
    entries.push_back(QuickMenuEntry::custom());
    return entries;
}

}  // namespace

// Without a manual session the count is six fixed entries, up to three optional ones (update,
// automatic, open panel) and one per chip, so five chips with all three give 14.
std::size_t QuickMenuPlan::itemCount() const {
    return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(),
                                                  [](const QuickMenuEntry& entry) { return !entry.isSeparator(); }));
}

QuickMenuPlan QuickMenuPlan::make(const Input& input, Date now, const Calendar& calendar, const Locale& locale) {
    Entries entries;
    if (input.updateTitle) {
        entries.push_back(QuickMenuEntry::updateAvailable(*input.updateTitle));
        entries.push_back(QuickMenuEntry::separator());
    }

    const Entries durations = durationEntries(input);
    const Entries more = moreEntries(now, calendar);
    if (!input.manual) {
        append(entries, durations);
        entries.push_back(QuickMenuEntry::submenu("More Durations", false, more));
    } else {
        entries.push_back(QuickMenuEntry::stop(stopTitle(*input.manual, input.countdownStyle, now, calendar, locale)));
        entries.push_back(QuickMenuEntry::separator());
        Entries change = durations;
        // Sets the chips apart from the until, other time and custom entries, which sit in a
        // submenu of their own when no session runs.
        change.push_back(QuickMenuEntry::separator());
        append(change, more);
        entries.push_back(QuickMenuEntry::submenu("Change Duration", false, std::move(change)));
    }
    entries.push_back(QuickMenuEntry::keepAwakeWhile());

    entries.push_back(QuickMenuEntry::separator());
    entries.push_back(QuickMenuEntry::keepDisplayOn(input.keepDisplayOn));
    // A pause is tested first, so resuming is offered even while automatic holders exist. The menu
    // has one of the two entries or neither, not both.
    if (input.automaticPaused) {
        entries.push_back(QuickMenuEntry::resumeAutomatic());
    } else if (input.hasAutomaticHolders) {
        entries.push_back(QuickMenuEntry::stopEverything());
    }

    entries.push_back(QuickMenuEntry::separator());
    if (!input.leftClickOpensPanel) entries.push_back(QuickMenuEntry::openPanel());
    entries.push_back(QuickMenuEntry::settings());
    entries.push_back(QuickMenuEntry::appSubmenu());
    entries.push_back(QuickMenuEntry::separator());
    entries.push_back(QuickMenuEntry::quit());
    return QuickMenuPlan{std::move(entries)};
}

std::string QuickMenuPlan::stopTitle(const Holder& holder, CountdownStyle style, Date now, const Calendar& calendar,
                                     const Locale& locale) {
    const std::string stop(Glossary::stop);
    // Written as "not later than now" so an expiry that compares with nothing also stops plainly.
    if (!holder.expiry || !(*holder.expiry > now)) return stop;
    switch (style) {
    case CountdownStyle::endTime: return stop + " \u00B7 until " + AwakeFormat::clock(*holder.expiry, calendar, locale);
    case CountdownStyle::remaining:
        return stop + " \u00B7 " + AwakeFormat::remaining(holder.expiry->secondsSince(now)) + " left";
    }
    return stop;
}

}  // namespace beamwisp
