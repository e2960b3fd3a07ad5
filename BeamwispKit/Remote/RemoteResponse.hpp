#pragma once

#include "BeamwispKit/Remote/StatusReport.hpp"
#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "BeamwispKit/Storage/OrderedJSON.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace beamwisp {

// The application's answer line: a carried-out command gives ok with the status of that moment,
// a refusal gives not ok with the reason. Compared and hashed field by field.
struct RemoteResponse {
    bool ok = false;
    std::optional<std::string> error;  // why the command was not carried out; text for the user
    std::optional<StatusReport> status;

    // A refusal: not ok, the message as error, no status.
    static RemoteResponse failure(std::string message);

    // Absent fields are left out; dates take the enclosing document's form.
    OrderedJSON toJSON(JSONDateForm dateForm) const;
    // Requires "ok" as a Boolean; null reads as absent, other keys are ignored. Throws
    // JSONDecodingError.
    static RemoteResponse fromJSON(const OrderedJSON& json, JSONDateForm dateForm);

    friend bool operator==(const RemoteResponse&, const RemoteResponse&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::RemoteResponse> {
    std::size_t operator()(const beamwisp::RemoteResponse& response) const noexcept;
};
