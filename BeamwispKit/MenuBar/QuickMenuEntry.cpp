/*
 * Builds the quick menu entries that carry a payload. Each factory starts from the private
 * constructor with the kind alone, then fills in the fields that kind uses and leaves the others
 * at their defaults.
 */
#include "BeamwispKit/MenuBar/QuickMenuEntry.hpp"

namespace beamwisp {

QuickMenuEntry QuickMenuEntry::updateAvailable(std::string title) {
    QuickMenuEntry entry(Kind::updateAvailable);
    entry.m_title = std::move(title);
    return entry;
}

QuickMenuEntry QuickMenuEntry::stop(std::string title) {
    QuickMenuEntry entry(Kind::stop);
    entry.m_title = std::move(title);
    return entry;
}

QuickMenuEntry QuickMenuEntry::duration(AwakeDuration duration, std::optional<std::string> key, bool checked) {
    QuickMenuEntry entry(Kind::duration);
    entry.m_duration = duration;
    entry.m_key = std::move(key);
    entry.m_checked = checked;
    return entry;
}

QuickMenuEntry QuickMenuEntry::until(Date end) {
    QuickMenuEntry entry(Kind::until);
    entry.m_date = end;
    return entry;
}

// The items come by value and are moved in, so a caller can give up a finished list with std::move
// or pass a copy and keep its own.
QuickMenuEntry QuickMenuEntry::submenu(std::string title, bool checked, std::vector<QuickMenuEntry> items) {
    QuickMenuEntry entry(Kind::submenu);
    entry.m_title = std::move(title);
    entry.m_checked = checked;
    entry.m_items = std::move(items);
    return entry;
}

QuickMenuEntry QuickMenuEntry::keepDisplayOn(bool checked) {
    QuickMenuEntry entry(Kind::keepDisplayOn);
    entry.m_checked = checked;
    return entry;
}

}  // namespace beamwisp
