#pragma once

#include "BeamwispKit/AwakeReport/AwakeReport.hpp"
#include "Foundation/Date.hpp"

#include <cstddef>
#include <string>

// The texts of the explainer's section.
namespace beamwisp::ExplainerTexts {

inline constexpr const char* title = "Also Keeping This Computer Awake";
inline constexpr const char* nothing = "Nothing else right now.";
inline constexpr const char* revealHelp = "Reveal in File Manager";

// The owner's second line: the purpose with its first letter made upper case, and how long it has
// held, joined with " · "; empty with neither.
std::string subtitle(const AwakeReport::Entry& entry, Date now);
// One line per assertion, joined with line feeds: its type's label, ": " and its name (its type
// when the name is empty).
std::string assertionLines(const AwakeReport::Entry& entry);
// "And 2 more" when the report has more entries than the rows show; empty otherwise.
std::string moreLine(std::size_t entries, std::size_t maxRows);
// "Reveal Player in File Manager".
std::string revealLabel(const std::string& ownerName);

}  // namespace beamwisp::ExplainerTexts
