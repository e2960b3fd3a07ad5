/*
 * Turns one received line into a JSON value, so that a JSONDecodingError becomes an absent result
 * and does not reach the caller.
 */
#include "BeamwispKit/Remote/RemoteCoding.hpp"

namespace beamwisp::RemoteCoding {

std::optional<OrderedJSON> value(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) bytes = bytes.first(bytes.size() - 1);
    try {
        return JSONCoding::read(bytes);
    } catch (const JSONDecodingError&) {
        return std::nullopt;
    }
}

}  // namespace beamwisp::RemoteCoding
