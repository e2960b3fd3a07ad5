#include "BeamwispKit/Sessions/AwakeDuration.hpp"

#include "BeamwispKit/Sessions/AwakeFormat.hpp"
#include "Foundation/UserContext.hpp"

// The labels that may name a time of day, apart from the rest of the type, which the requests of
// the control socket carry without the calendar.
namespace beamwisp {

std::string AwakeDuration::label(Date now, const Calendar& calendar, const Locale& locale) const {
    switch (m_kind) {
    case Kind::minutes: return AwakeFormat::longDuration(m_minutes);
    case Kind::until: return "Until " + AwakeFormat::endTime(m_until, now, calendar, locale);
    case Kind::indefinitely: break;
    }
    return "Indefinitely";
}

std::string AwakeDuration::label() const {
    const UserContext& context = UserContext::current();
    return label(context.now(), context.calendar(), context.locale());
}

}  // namespace beamwisp
