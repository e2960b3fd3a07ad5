#pragma once

#include "BeamwispKit/Sessions/AwakeDuration.hpp"
#include "Foundation/Date.hpp"

#include <optional>
#include <string>
#include <vector>

namespace beamwisp {

// One entry of the status item's quick menu; the menu builder gives it its item and action.
// Equal when the case and the payload are equal (dates exactly, submenu items in order).
class QuickMenuEntry {
public:
    enum class Kind {
        updateAvailable,  // title: names the update that can be installed
        stop,             // title: says how long the running session still runs
        duration,         // start, or change the running session to, a duration
        until,            // start a session that ends at a date
        submenu,          // title, checked, items
        keepDisplayOn,    // checked: the display stays on
        otherTime,
        custom,
        keepAwakeWhile,  // applications, processes and folders, built by the menu bar
        stopEverything,  // stop the session and suspend automatic reasons until midnight
        resumeAutomatic,
        openPanel,
        settings,
        appSubmenu,  // items supplied by the menu bar
        quit,
        separator,
    };

    static QuickMenuEntry updateAvailable(std::string title);
    static QuickMenuEntry stop(std::string title);
    // key: the key equivalent "1" to "7", if any; checked: the running session's duration.
    static QuickMenuEntry duration(AwakeDuration duration, std::optional<std::string> key, bool checked);
    static QuickMenuEntry until(Date end);
    static QuickMenuEntry submenu(std::string title, bool checked, std::vector<QuickMenuEntry> items);
    static QuickMenuEntry keepDisplayOn(bool checked);
    static QuickMenuEntry otherTime() { return QuickMenuEntry(Kind::otherTime); }
    static QuickMenuEntry custom() { return QuickMenuEntry(Kind::custom); }
    static QuickMenuEntry keepAwakeWhile() { return QuickMenuEntry(Kind::keepAwakeWhile); }
    static QuickMenuEntry stopEverything() { return QuickMenuEntry(Kind::stopEverything); }
    static QuickMenuEntry resumeAutomatic() { return QuickMenuEntry(Kind::resumeAutomatic); }
    static QuickMenuEntry openPanel() { return QuickMenuEntry(Kind::openPanel); }
    static QuickMenuEntry settings() { return QuickMenuEntry(Kind::settings); }
    static QuickMenuEntry appSubmenu() { return QuickMenuEntry(Kind::appSubmenu); }
    static QuickMenuEntry quit() { return QuickMenuEntry(Kind::quit); }
    static QuickMenuEntry separator() { return QuickMenuEntry(Kind::separator); }

    Kind kind() const { return m_kind; }
    bool isSeparator() const { return m_kind == Kind::separator; }

    // The payload of updateAvailable, stop and submenu; empty for the other cases.
    const std::string& title() const { return m_title; }
    // The payload of duration; absent for the other cases.
    std::optional<AwakeDuration> duration() const { return m_duration; }
    // The key equivalent of a duration entry; absent for the other cases.
    const std::optional<std::string>& key() const { return m_key; }
    // The check mark of duration, submenu and keepDisplayOn; false for the other cases.
    bool checked() const { return m_checked; }
    // The payload of until; absent for the other cases.
    std::optional<Date> date() const { return m_date; }
    // The entries of a submenu; empty for the other cases.
    const std::vector<QuickMenuEntry>& items() const { return m_items; }

    friend bool operator==(const QuickMenuEntry&, const QuickMenuEntry&) = default;

private:
    explicit QuickMenuEntry(Kind kind) : m_kind(kind) {}

    // Fields a case does not carry keep their empty values, so the defaulted == compares by
    // case and payload.
    Kind m_kind;
    std::string m_title;
    std::optional<AwakeDuration> m_duration;
    std::optional<std::string> m_key;
    bool m_checked = false;
    std::optional<Date> m_date;
    std::vector<QuickMenuEntry> m_items;
};

}  // namespace beamwisp
