/*
 * Keeps one on or off phase per item and works out grace periods from it on request. Each id is
 * brought to canonical form before it touches the map, so different spellings share an entry.
 * Dates come from the caller, and no grace length is stored, so one phase can be queried with
 * different graces.
 */
#include "BeamwispKit/Automation/GraceTracker.hpp"

#include "BeamwispKit/Support/CanonicalText.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"

namespace beamwisp {

std::optional<Date> GraceTracker::Phase::since() const {
    if (m_kind != Kind::off) return std::nullopt;
    return m_since;
}

void GraceTracker::startGrace(std::string_view id, Date date) {
    m_phases.insert_or_assign(CanonicalText::form(id), Phase::off(date));
}

void GraceTracker::update(std::string_view id, bool satisfied, Date date) {
    const std::string key = CanonicalText::form(id);
    if (satisfied) {
        m_phases.insert_or_assign(key, Phase::on());
        return;
    }
    const auto found = m_phases.find(key);
    // Only the step from on to off sets the date; repeated updates with false would otherwise keep
    // pushing the end of the grace back.
    if (found != m_phases.end() && found->second.kind() == Phase::Kind::on) found->second = Phase::off(date);
}

bool GraceTracker::isActive(std::string_view id, double grace, Date date) const {
    const Phase* current = phase(id);
    if (!current) return false;
    const std::optional<Date> since = current->since();
    // No date means the phase is on. Off since 100 with a grace of 30 is active at 129 but not at
    // 130.
    return !since || date < since->adding(grace);
}

std::optional<Date> GraceTracker::graceEnd(std::string_view id, double grace) const {
    const Phase* current = phase(id);
    if (!current || !current->since()) return std::nullopt;
    return current->since()->adding(grace);
}

void GraceTracker::forget(std::string_view id) { m_phases.erase(CanonicalText::form(id)); }

bool GraceTracker::isTracking(std::string_view id) const { return phase(id) != nullptr; }

void GraceTracker::prune(const std::set<std::string>& ids) {
    std::set<std::string> kept;
    // The map's keys are canonical, so the given ids must be converted before comparing. An empty
    // set forgets every item.
    for (const std::string& id : ids) kept.insert(CanonicalText::form(id));
    std::erase_if(m_phases, [&](const auto& entry) { return !kept.contains(entry.first); });
}

// The pointer refers into the map and is good only until that entry is removed.
const GraceTracker::Phase* GraceTracker::phase(std::string_view id) const {
    const auto found = m_phases.find(CanonicalText::form(id));
    return found == m_phases.end() ? nullptr : &found->second;
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::GraceTracker::Phase>::operator()(
    const beamwisp::GraceTracker::Phase& phase) const noexcept {
    return beamwisp::combinedHash(static_cast<int>(phase.kind()), phase.since());
}

std::size_t std::hash<beamwisp::GraceTracker>::operator()(const beamwisp::GraceTracker& tracker) const noexcept {
    return beamwisp::combinedHash(tracker.phases());
}
