#include "BeamwispKit/Remote/RemoteResponse.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"

namespace beamwisp {
namespace {

constexpr std::string_view okKey = "ok";
constexpr std::string_view errorKey = "error";
constexpr std::string_view statusKey = "status";

std::optional<StatusReport> readStatus(const JSONObjectReader& object) {
    const OrderedJSON* value = object.valueIfPresent(statusKey);
    if (!value) return std::nullopt;
    return StatusReport::fromJSON(*value, object.dateForm());
}

}  // namespace

RemoteResponse RemoteResponse::failure(std::string message) {
    return RemoteResponse{.ok = false, .error = std::move(message), .status = std::nullopt};
}

OrderedJSON RemoteResponse::toJSON(JSONDateForm dateForm) const {
    JSONObjectWriter object(dateForm);
    object.boolean(okKey, ok).stringIfPresent(errorKey, error);
    if (status) object.value(statusKey, status->toJSON(dateForm));
    return std::move(object).json();
}

RemoteResponse RemoteResponse::fromJSON(const OrderedJSON& json, JSONDateForm dateForm) {
    const JSONObjectReader object(json, dateForm);
    return RemoteResponse{
        .ok = object.boolean(okKey),
        .error = object.stringIfPresent(errorKey),
        .status = readStatus(object),
    };
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::RemoteResponse>::operator()(const beamwisp::RemoteResponse& response) const noexcept {
    return beamwisp::combinedHash(response.ok, response.error, response.status);
}
