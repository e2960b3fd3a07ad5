/*
 * Words a pending settings import for its review: the heading, the note on values that could not
 * be read, the changes and the commands. `summary` and `unreadableNote` read the review's own plan
 * and changes; the rest are static and work from their arguments alone, so nothing is remembered
 * between calls.
 */
#include "Beamwisp/Views/SettingsBackup/ImportReview.hpp"

#include "Foundation/DateFormatting.hpp"
#include "Foundation/Text.hpp"

namespace beamwisp {

std::string ImportReview::countText(std::size_t changes) {
    if (changes == 0) return "No changes";
    if (changes == 1) return "1 change";
    return std::to_string(changes) + " changes";
}

std::string ImportReview::summary(const Calendar& calendar, const Locale& locale) const {
    const std::string count = countText(changes.size());
    if (!plan.exportedAt) return count + " from " + fileName;
    // The abbreviated date with the short time: "Mar 5, 2026, 2:07 PM" in US English.
    return count + " from a file exported " + DateFormatting::skeleton(*plan.exportedAt, "yMMMdjmm", calendar, locale);
}

std::optional<std::string> ImportReview::unreadableNote() const {
    if (plan.unreadable.empty()) return std::nullopt;
    std::string titles;
    // The separator is skipped while `titles` is still empty: A then B gives "A", then "A, B".
    for (const auto& title : plan.unreadable) titles += (titles.empty() ? "" : ", ") + title;
    return "Couldn't read " + titles + "; " + (plan.unreadable.size() == 1 ? "it uses its" : "they use their") +
           " default.";
}

std::string ImportReview::commandHeading(const SettingsImportPlan::Command& command) {
    const std::string_view kind = command.kind == EndHook::shell ? "shell command" : "Shortcut";
    return std::string(command.trigger.title()) + ": " + std::string(kind);
}

std::string ImportReview::legibleCommand(std::string_view command) {
    // The line break is exempted before `isHidden` is asked, so a command of several lines keeps
    // its layout while a tab is spelled out.
    return Text::escaping(command, [](char32_t c) { return c != '\n' && Text::isHidden(c); });
}

std::string ImportReview::lineCountText(std::size_t lines) {
    return lines <= 1 ? std::string() : std::to_string(lines) + " lines";
}

std::string ImportReview::accessibleChange(const SettingsImportPlan::Change& change) {
    return change.title + ": " + change.from + " to " + change.to;
}

std::string ImportReview::importedText(std::size_t changes) {
    return changes == 1 ? "Imported 1 change." : "Imported " + std::to_string(changes) + " changes.";
}

}  // namespace beamwisp
