#pragma once

#include "Foundation/Date.hpp"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace beamwisp {

// Remembers, per item, whether its condition holds now or since when it has stopped holding, so
// that an item can keep the machine awake for a grace period after its cause went away (an
// application just quit may be reopened). The caller names the items and picks the grace per
// query. Ids compare canonically. Compared and hashed over the phases.
class GraceTracker {
public:
    // The condition held at the last update, or stopped holding at `since`.
    class Phase {
    public:
        enum class Kind { on, off };

        static Phase on() { return Phase(Kind::on, Date{}); }
        static Phase off(Date since) { return Phase(Kind::off, since); }

        Kind kind() const { return m_kind; }
        // The date of an off phase; absent for on.
        std::optional<Date> since() const;

        friend bool operator==(const Phase&, const Phase&) = default;

    private:
        Phase(Kind kind, Date since) : m_kind(kind), m_since(since) {}
        Kind m_kind;
        Date m_since;  // the epoch for on, so that the defaulted == compares by case
    };

    // The phase of every tracked item, by id; an item without one is not tracked.
    const std::map<std::string, Phase>& phases() const { return m_phases; }

    // Off since `date`, whatever the item's phase was: a grace that starts now.
    void startGrace(std::string_view id, Date date);
    // Holding makes the item on. Not holding turns on into off since `date`; an item already off
    // keeps its date, and an untracked one stays untracked.
    void update(std::string_view id, bool satisfied, Date date);
    // On, or off with `date` strictly before since + grace (a date before since counts). An
    // untracked item is not active. Nothing is removed when a grace has run out.
    bool isActive(std::string_view id, double grace, Date date) const;
    // since + grace for an item that is off; absent otherwise. It is when isActive turns false.
    std::optional<Date> graceEnd(std::string_view id, double grace) const;
    void forget(std::string_view id);
    bool isTracking(std::string_view id) const;
    // Forgets every item whose id is not among `ids`.
    void prune(const std::set<std::string>& ids);

    friend bool operator==(const GraceTracker&, const GraceTracker&) = default;

private:
    const Phase* phase(std::string_view id) const;

    // Keyed by the canonical form of the id.
    std::map<std::string, Phase> m_phases;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::GraceTracker::Phase> {
    std::size_t operator()(const beamwisp::GraceTracker::Phase& phase) const noexcept;
};

template <>
struct std::hash<beamwisp::GraceTracker> {
    std::size_t operator()(const beamwisp::GraceTracker& tracker) const noexcept;
};
