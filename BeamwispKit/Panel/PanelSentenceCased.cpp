/*
 * Cuts by character rather than by byte, so a multi-byte first letter stays whole.
 */
#include "BeamwispKit/Panel/PanelSentenceCased.hpp"

#include "Foundation/Text.hpp"

namespace beamwisp {

std::string panelSentenceCased(std::string_view text) {
    return Text::uppercased(Text::prefix(text, 1)) + Text::dropFirst(text, 1);
}

}  // namespace beamwisp
