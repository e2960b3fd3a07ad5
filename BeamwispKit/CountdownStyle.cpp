/*
 * Ties the two countdown styles to their stored text and their title, and finds a style from
 * stored text through the shared raw-value lookup.
 */
#include "CountdownStyle.hpp"

#include "RawValueCases.hpp"

namespace beamwisp {

std::optional<CountdownStyle> CountdownStyle::fromRawValue(std::string_view rawValue) {
    return caseWithRawValue<CountdownStyle>(rawValue);
}

std::string_view CountdownStyle::rawValue() const {
    switch (m_case) {
    case remaining: return "remaining";
    case endTime: return "endTime";
    }
    // Reached only when m_case holds neither named value.
    return {};
}

std::string_view CountdownStyle::title() const {
    switch (m_case) {
    case remaining: return "Time Left";
    case endTime: return "End Time";
    }
    return {};
}

}  // namespace beamwisp
