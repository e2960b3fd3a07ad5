#include "BeamwispKit/Remote/StatusReport.hpp"

#include "BeamwispKit/Sessions/AwakeFormat.hpp"

#include <algorithm>

// Apart from the rest of the type: the report of a live state and the text in the user's calendar
// need the holders' labels and the locale's time formats, which a client that only reads reports
// should not link.
namespace beamwisp {
namespace {

// The latest expiry, but only when every holder has one: one open-ended holder keeps the
// machine awake past any of them.
std::optional<Date> latestExpiry(const std::vector<Holder>& holders) {
    std::optional<Date> latest;
    for (const Holder& holder : holders) {
        if (!holder.expiry) return std::nullopt;
        latest = latest ? std::max(*latest, *holder.expiry) : *holder.expiry;
    }
    return latest;
}

std::optional<Date> firstManualExpiry(const std::vector<Holder>& holders) {
    const auto manual = std::find_if(holders.begin(), holders.end(),
                                     [](const Holder& holder) { return holder.kind == HolderKind::manual; });
    if (manual == holders.end()) return std::nullopt;
    return manual->expiry;
}

StatusReport::Item item(const Holder& holder) {
    return StatusReport::Item{
        .id = holder.id,
        .kind = std::string(holder.kind.rawValue()),
        .label = holder.label,
        .expiry = holder.expiry,
        .wantsDisplay = holder.wantsDisplay,
    };
}

}  // namespace

StatusReport StatusReport::from(const KeepAwakeState& state) {
    StatusReport report;
    switch (state.kind()) {
    case KeepAwakeState::Kind::awake:
        report.state = "awake";
        report.awake = true;
        report.keepsDisplayOn = state.keepsDisplayOn();
        break;
    case KeepAwakeState::Kind::paused:
        report.state = "paused";
        report.pausedReason = std::string(state.safetyReason()->title());
        break;
    case KeepAwakeState::Kind::idle: report.state = "idle"; break;
    }
    const std::vector<Holder>& holders = state.holders();
    report.endDate = latestExpiry(holders);
    report.sessionEnd = firstManualExpiry(holders);
    std::transform(holders.begin(), holders.end(), std::back_inserter(report.holders), item);
    return report;
}

std::string StatusReport::text(Date now, const Calendar& calendar, const Locale& locale) const {
    return text([&](Date date) { return AwakeFormat::endTime(date, now, calendar, locale); });
}

}  // namespace beamwisp
