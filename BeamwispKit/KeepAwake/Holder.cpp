/*
 * Builds the holder for the manual session, works out the time left, and converts holders to and
 * from JSON. The manual holder copies the session's start, duration and display choice, so that
 * session can rebuild the session from the holder alone. Its label depends on the moment, calendar
 * and locale passed in, while start and expiry come from the session. Writing and reading JSON
 * share one set of key names and take the date form from the caller.
 */
#include "BeamwispKit/KeepAwake/Holder.hpp"

#include "BeamwispKit/Sessions/AwakeFormat.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"
#include "Foundation/UserContext.hpp"

#include <algorithm>

namespace beamwisp {

// Only supplies the current user's calendar and locale; the overload below builds the holder.
Holder Holder::manual(const AwakeSession& session, Date now) {
    const UserContext& user = UserContext::current();
    return manual(session, now, user.calendar(), user.locale());
}

Holder Holder::manual(const AwakeSession& session, Date now, const Calendar& calendar, const Locale& locale) {
    // C++20 requires designators in the order of the fields' declaration, so reordering the fields
    // of Holder means reordering them here and in fromJSON.
    return Holder{
        .id = std::string(manualID),
        .kind = HolderKind::manual,
        .label = manualLabel(session.duration, now, calendar, locale),
        .start = session.start,
        .expiry = session.endDate(),
        .wantsDisplay = session.keepDisplayOn,
        .duration = session.duration,
    };
}

const Holder* Holder::findManual(std::span<const Holder> holders) {
    const auto found =
        std::find_if(holders.begin(), holders.end(), [](const Holder& holder) { return holder.id == manualID; });
    // The pointer leads into the caller's list and lasts only as long as that element stays in
    // place.
    return found == holders.end() ? nullptr : &*found;
}

std::string Holder::manualLabel(const AwakeDuration& duration, Date now, const Calendar& calendar,
                                const Locale& locale) {
    // The kind is tested first because minuteCount and untilDate are dereferenced without a check
    // of their own.
    switch (duration.kind()) {
    case AwakeDuration::Kind::minutes: return "Session for " + AwakeFormat::longDuration(*duration.minuteCount());
    case AwakeDuration::Kind::until:
        return "Session until " + AwakeFormat::endTime(*duration.untilDate(), now, calendar, locale);
    case AwakeDuration::Kind::indefinitely: return "Session until you stop it";
    }
    return {};
}

std::optional<double> Holder::remaining(Date now) const {
    if (!expiry) return std::nullopt;
    // Thirty seconds after the expiry this is max(-30, 0) = 0.
    return std::max(expiry->secondsSince(now), 0.0);
}

std::optional<AwakeSession> Holder::session() const {
    // The kind alone is not enough: a manual holder read from JSON may lack its duration.
    if (kind != HolderKind::manual || !duration) return std::nullopt;
    return AwakeSession{start, *duration, wantsDisplay};
}

namespace {

// Renaming a required key makes earlier JSON unreadable; renaming the expiry or duration key
// silently loses the value, since an absent one is accepted.
constexpr std::string_view holderIDKey = "id";
constexpr std::string_view holderKindKey = "kind";
constexpr std::string_view holderLabelKey = "label";
constexpr std::string_view holderStartKey = "start";
constexpr std::string_view holderExpiryKey = "expiry";
constexpr std::string_view holderWantsDisplayKey = "wantsDisplay";
constexpr std::string_view holderDurationKey = "duration";

std::optional<AwakeDuration> readDuration(const JSONObjectReader& object) {
    const OrderedJSON* value = object.valueIfPresent(holderDurationKey);
    if (!value) return std::nullopt;
    // Only an absent key means no duration; an error from a value that is present is passed on to
    // the caller.
    return AwakeDuration::fromJSON(*value, object.dateForm());
}

}  // namespace

OrderedJSON Holder::toJSON(JSONDateForm dateForm) const {
    JSONObjectWriter object(dateForm);
    object.string(holderIDKey, id)
        .string(holderKindKey, std::string(kind.rawValue()))
        .string(holderLabelKey, label)
        .date(holderStartKey, start)
        .dateIfPresent(holderExpiryKey, expiry)
        .boolean(holderWantsDisplayKey, wantsDisplay);
    // The duration gets the same date form as the holder's own dates, because an until duration
    // carries a date too.
    if (duration) object.value(holderDurationKey, duration->toJSON(dateForm));
    return std::move(object).json();
}

Holder Holder::fromJSON(const OrderedJSON& json, JSONDateForm dateForm) {
    const JSONObjectReader object(json, dateForm);
    // Braced initialisation reads the keys in field order, so the first fault in that order is reported.
    return Holder{
        .id = object.string(holderIDKey),
        .kind = object.enumeration<HolderKind>(holderKindKey, "HolderKind"),
        .label = object.string(holderLabelKey),
        .start = object.date(holderStartKey),
        .expiry = object.dateIfPresent(holderExpiryKey),
        .wantsDisplay = object.boolean(holderWantsDisplayKey),
        .duration = readDuration(object),
    };
}

}  // namespace beamwisp

// Takes the same seven fields as operator==, so equal holders hash alike.
std::size_t std::hash<beamwisp::Holder>::operator()(const beamwisp::Holder& holder) const noexcept {
    return beamwisp::combinedHash(holder.id, holder.kind, holder.label, holder.start, holder.expiry,
                                  holder.wantsDisplay, holder.duration);
}
