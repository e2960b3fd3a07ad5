/*
 * Builds the section's strings from report entries and counts, without keeping state; a missing
 * part is left out together with its separator.
 */
#include "Beamwisp/Views/AwakeExplainer/ExplainerTexts.hpp"

#include "BeamwispKit/AwakeReport/ExplainerFormat.hpp"
#include "BeamwispKit/Panel/PanelSentenceCased.hpp"

namespace beamwisp::ExplainerTexts {

std::string subtitle(const AwakeReport::Entry& entry, Date now) {
    std::string text;
    if (entry.purpose) text = panelSentenceCased(*entry.purpose);
    // The separator depends on the text so far, so an age without a purpose starts the line by
    // itself.
    if (const auto age = ExplainerFormat::age(entry.since, now)) text += (text.empty() ? "" : " \u00B7 ") + *age;
    return text;
}

std::string assertionLines(const AwakeReport::Entry& entry) {
    std::string lines;
    for (const auto& assertion : entry.assertions) {
        if (!lines.empty()) lines += '\n';
        lines += ExplainerFormat::typeLabel(assertion.type);
        lines += ": ";
        lines += assertion.name.empty() ? assertion.type : assertion.name;
    }
    return lines;
}

std::string moreLine(std::size_t entries, std::size_t maxRows) {
    // This check also guards the unsigned subtraction: 2 entries with 3 rows would wrap to a huge
    // number, while 5 with 3 gives "And 2 more".
    if (entries <= maxRows) return {};
    return "And " + std::to_string(entries - maxRows) + " more";
}

std::string revealLabel(const std::string& ownerName) { return "Reveal " + ownerName + " in File Manager"; }

}  // namespace beamwisp::ExplainerTexts
