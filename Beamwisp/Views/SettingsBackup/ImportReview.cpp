#include "Beamwisp/Views/SettingsBackup/ImportReview.hpp"

#include "Foundation/DateFormatting.hpp"
#include "Foundation/Text.hpp"

#include <algorithm>
#include <cstdio>

namespace beamwisp {

namespace {

// Characters that change how the rest of a line reads, or take no room: bidirectional marks,
// embeddings, overrides and isolates, zero-width characters, the soft hyphen and the like.
bool isHiddenFormatCharacter(char32_t c) {
    return c == 0x00AD || c == 0x061C || c == 0x180E || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB);
}

}  // namespace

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
    for (const auto& title : plan.unreadable) titles += (titles.empty() ? "" : ", ") + title;
    return "Couldn't read " + titles + "; " + (plan.unreadable.size() == 1 ? "it uses its" : "they use their") +
           " default.";
}

std::string ImportReview::commandHeading(const SettingsImportPlan::Command& command) {
    const std::string_view kind = command.kind == EndHook::shell ? "shell command" : "Shortcut";
    return std::string(command.trigger.title()) + ": " + std::string(kind);
}

std::string ImportReview::legibleCommand(std::string_view command) {
    std::string shown;
    shown.reserve(command.size());
    for (const char32_t c : Text::codePoints(command)) {
        if (c == '\n') {
            shown += '\n';
        } else if (c == '\t') {
            shown += "\\t";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || isHiddenFormatCharacter(c)) {
            char escape[16];
            std::snprintf(escape, sizeof escape, "\\u{%02X}", static_cast<unsigned>(c));
            shown += escape;
        } else {
            shown += Text::utf8(c);
        }
    }
    return shown;
}

std::string ImportReview::lineCountText(std::string_view command) {
    const auto lines = static_cast<std::size_t>(std::count(command.begin(), command.end(), '\n')) + 1;
    return lines == 1 ? std::string() : std::to_string(lines) + " lines";
}

std::string ImportReview::accessibleChange(const SettingsImportPlan::Change& change) {
    return change.title + ": " + change.from + " to " + change.to;
}

std::string ImportReview::importedText(std::size_t changes) {
    return changes == 1 ? "Imported 1 change." : "Imported " + std::to_string(changes) + " changes.";
}

}  // namespace beamwisp
