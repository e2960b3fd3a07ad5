#pragma once

#include "BeamwispKit/SettingsArchive/SettingsImportPlan.hpp"
#include "Foundation/Calendar.hpp"
#include "Foundation/UUID.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {

// One pending import of a settings file, made once per file read: what the file holds, what it
// would change and which commands it would bring in. A fresh id each time, so reading the same
// file again opens a new review.
struct ImportReview {
    UUID id;
    std::string fileName;  // the chosen file's last path component
    SettingsImportPlan plan;
    std::vector<SettingsImportPlan::Change> changes;
    std::vector<SettingsImportPlan::Command> commands;

    // "No changes", "1 change", "3 changes".
    static std::string countText(std::size_t changes);
    // The count, then " from " and the file's name, or " from a file exported " and the export
    // date in the locale's abbreviated date and short time.
    std::string summary(const Calendar& calendar, const Locale& locale) const;
    // "Couldn't read A, B; they use their default." ("it uses its" for one); none when every
    // value was read.
    std::optional<std::string> unreadableNote() const;
    // "When an agent finishes: shell command".
    static std::string commandHeading(const SettingsImportPlan::Command& command);
    // A command as the review shows it: every line break it has is a line of its own, and every
    // other code point that could hide or disguise a part of it (controls, format characters and
    // bidirectional overrides, separators other than the space, default-ignorable and blank
    // characters, as Text::isHidden has them) is written out as an escape: "\t", "\r", "\u{A0}"
    // or "\u{202E}".
    static std::string legibleCommand(std::string_view command);
    // "82 lines" for a command that takes more than one line as the review lays it out, wrapped
    // lines counted; empty for one of a single line.
    static std::string lineCountText(std::size_t lines);
    // "Battery floor: 20% to 30%", a change as one line for accessibility.
    static std::string accessibleChange(const SettingsImportPlan::Change& change);
    // "Imported 1 change." / "Imported 0 changes.".
    static std::string importedText(std::size_t changes);
};

}  // namespace beamwisp
