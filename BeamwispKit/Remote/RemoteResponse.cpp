/*
 * Converts the server's answer to and from a JSON object, with the status report nested as an
 * object of its own. A fault inside that report fails the whole answer, because the exception from
 * StatusReport::fromJSON is not caught here.
 */
#include "BeamwispKit/Remote/RemoteResponse.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"

namespace beamwisp {
namespace {

constexpr std::string_view responseOkKey = "ok";
constexpr std::string_view responseErrorKey = "error";
constexpr std::string_view responseStatusKey = "status";

// Hands on the reader's own date form, so the nested report's dates are read in the form the
// caller chose for the answer.
std::optional<StatusReport> readStatus(const JSONObjectReader& object) {
    const OrderedJSON* value = object.valueIfPresent(responseStatusKey);
    if (!value) return std::nullopt;
    return StatusReport::fromJSON(*value, object.dateForm());
}

}  // namespace

RemoteResponse RemoteResponse::failure(std::string message) {
    return RemoteResponse{.ok = false, .error = std::move(message), .status = std::nullopt};
}

OrderedJSON RemoteResponse::toJSON(JSONDateForm dateForm) const {
    JSONObjectWriter object(dateForm);
    object.boolean(responseOkKey, ok).stringIfPresent(responseErrorKey, error);
    if (status) object.value(responseStatusKey, status->toJSON(dateForm));
    return std::move(object).json();
}

RemoteResponse RemoteResponse::fromJSON(const OrderedJSON& json, JSONDateForm dateForm) {
    const JSONObjectReader object(json, dateForm);
    return RemoteResponse{
        .ok = object.boolean(responseOkKey),
        .error = object.stringIfPresent(responseErrorKey),
        .status = readStatus(object),
    };
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::RemoteResponse>::operator()(const beamwisp::RemoteResponse& response) const noexcept {
    // Covers the three fields that the defaulted == compares, so equal answers hash alike.
    return beamwisp::combinedHash(response.ok, response.error, response.status);
}
