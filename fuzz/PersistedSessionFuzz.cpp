// Decoding the saved session never fails other than by giving nothing. Whatever decodes can be
// saved again (its dates came from JSON numbers, so they are finite), as one "session" member,
// and reads back equal and encodes to the same bytes. A restored session is a timed one with
// time left, and its holder is live and carries the session unchanged.
#include "BeamwispKit/KeepAwake/Holder.hpp"
#include "BeamwispKit/Sessions/PersistedSession.hpp"
#include "BeamwispKit/Storage/OrderedJSON.hpp"
#include "Foundation/Calendar.hpp"
#include "FuzzCheck.hpp"

#include <cstdint>
#include <vector>

using beamwisp::AwakeSession;
using beamwisp::Calendar;
using beamwisp::Date;
using beamwisp::Holder;
using beamwisp::Locale;
using beamwisp::OrderedJSON;
using beamwisp::PersistedSession;
using beamwisp::TimeZone;

namespace {

void requireRestoresSoundly(const PersistedSession& saved, Date at) {
    static const Calendar calendar(TimeZone::utc());
    static const Locale locale("en_US");
    const AwakeSession& session = saved.session;
    const auto restored = saved.restorable(at);
    if (!restored) {
        require(!session.duration.isTimed() || session.isExpired(at) || session.endsTooFarAhead(at),
                "a timed session with time left, ending within a week, is restored");
        return;
    }
    require(*restored == session, "a session is restored unchanged");
    require(session.duration.isTimed(), "an indefinite session is never restored");
    require(!session.isExpired(at), "a restored session has time left");
    const Holder holder = Holder::manual(*restored, at, calendar, locale);
    require(!holder.isExpired(at), "a restored session's holder is live");
    require(holder.expiry == session.endDate(), "the holder expires with the session");
    require(holder.session() == session, "the holder carries the session");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto saved = PersistedSession::decode(fuzzData(data, size));
    if (!saved) return 0;

    const auto encoded = saved->encoded();
    require(encoded.has_value(), "a decoded session encodes");
    const OrderedJSON document = OrderedJSON::parse(*encoded);
    require(document.objectValue() && document.objectValue()->size() == 1 && document["session"],
            "the session is the one member written");
    const auto again = PersistedSession::decode(encoded);
    require(again == saved, "encoded session decodes equal");
    require(again->encoded() == encoded, "encoding is stable");

    const AwakeSession& session = saved->session;
    std::vector<Date> instants = {session.start, session.start.adding(-60)};
    if (const auto end = session.endDate()) instants.insert(instants.end(), {*end, end->adding(-1)});
    for (const Date at : instants) requireRestoresSoundly(*saved, at);
    return 0;
}
