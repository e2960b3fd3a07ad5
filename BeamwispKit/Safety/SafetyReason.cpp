/*
 * Gives a pause reason its user texts, its JSON form and its hash. The switches have no default,
 * so compilers can warn when a new case is not handled; the empty returns after them serve only
 * values outside the enumeration.
 */
#include "BeamwispKit/Safety/SafetyReason.hpp"

#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"

namespace beamwisp {

namespace {

// Writing and reading share these keys; changing one makes JSON written with the old key
// unreadable.
constexpr std::string_view lowBatteryCase = "lowBattery";
constexpr std::string_view heatCase = "heat";
constexpr std::string_view reasonPercentKey = "percent";

// The payload holds no dates; any form reads it the same.
constexpr JSONDateForm unusedDateForm = JSONDateForm::secondsSince2001;

}  // namespace

std::optional<long long> SafetyReason::percent() const {
    // Heat stores 0 internally, which must not pass for a charge of 0%.
    if (m_kind != Kind::lowBattery) return std::nullopt;
    return m_percent;
}

std::string_view SafetyReason::title() const {
    switch (m_kind) {
    case Kind::lowBattery: return "Paused: low battery";
    case Kind::heat: return "Paused: Computer is running hot";
    }
    return {};
}

std::string SafetyReason::explanation() const {
    switch (m_kind) {
    case Kind::lowBattery: return "Paused at " + std::to_string(m_percent) + "% battery. Will resume when you plug in.";
    case Kind::heat: return "Paused while your computer cools down. Will resume on its own.";
    }
    return {};
}

OrderedJSON SafetyReason::toJSON() const {
    switch (m_kind) {
    case Kind::lowBattery:
        return JSONCoding::taggedVariant(lowBatteryCase,
                                         JSONObjectWriter(unusedDateForm).integer(reasonPercentKey, m_percent).json());
    case Kind::heat: return JSONCoding::taggedVariant(heatCase);
    }
    return {};
}

SafetyReason SafetyReason::fromJSON(const OrderedJSON& json) {
    // The order of this list fixes the index tested below: 0 is lowBattery, 1 is heat.
    const JSONCoding::TaggedCase found =
        JSONCoding::readTaggedVariant(json, {lowBatteryCase, heatCase}, unusedDateForm);
    if (found.index == 0) return lowBattery(found.payload.integer(reasonPercentKey));
    return heat();
}

}  // namespace beamwisp

// Hashes what == compares, so equal reasons hash alike.
std::size_t std::hash<beamwisp::SafetyReason>::operator()(const beamwisp::SafetyReason& reason) const noexcept {
    return beamwisp::combinedHash(static_cast<int>(reason.kind()), reason.percent());
}
