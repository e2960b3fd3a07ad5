/*
 * Saves one session as JSON data and decides whether a saved one may resume. Encoding and decoding
 * turn JSON errors into an absent result, so callers handle no exceptions. decode checks only the
 * form; restorable must then judge the session against the current time.
 */
#include "BeamwispKit/Sessions/PersistedSession.hpp"

#include "BeamwispKit/Storage/JSONCoding.hpp"

namespace beamwisp {
namespace {

// Used by the outer object and the nested session, for writing and reading alike; a different form
// on one side would misread saved dates.
constexpr JSONDateForm kDateForm = JSONDateForm::secondsSince2001;
constexpr char kSessionKey[] = "session";

}  // namespace

std::optional<Data> PersistedSession::encoded() const {
    try {
        const auto json = JSONObjectWriter(kDateForm).value(kSessionKey, session.toJSON(kDateForm)).json();
        return JSONCoding::writeData(json);
    } catch (const JSONEncodingError&) {
        return std::nullopt;
    }
}

std::optional<PersistedSession> PersistedSession::decode(const std::optional<Data>& data) {
    if (!data) return std::nullopt;
    try {
        const auto json = JSONCoding::read(*data);
        const JSONObjectReader object(json, kDateForm);
        return PersistedSession{AwakeSession::fromJSON(object.value(kSessionKey), kDateForm)};
    } catch (const JSONDecodingError&) {
        return std::nullopt;
    }
}

std::optional<AwakeSession> PersistedSession::restorable(Date at) const {
    // The too-far test lets endless sessions through, so they are refused separately here.
    if (!session.duration.isTimed() || session.endsTooFarAhead(at)) return std::nullopt;
    const auto remaining = session.remaining(at);
    if (!remaining || *remaining == 0) return std::nullopt;
    return session;
}

}  // namespace beamwisp
