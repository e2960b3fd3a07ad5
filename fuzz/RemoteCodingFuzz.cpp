// Reading a control-socket line never crashes, and whatever reads as a request or a response
// writes a line that reads back to an equal value and writes the same line again.
#include "BeamwispKit/Remote/RemoteCoding.hpp"
#include "BeamwispKit/Remote/RemoteRequest.hpp"
#include "BeamwispKit/Remote/RemoteResponse.hpp"
#include "FuzzCheck.hpp"

#include <cstdint>
#include <span>

namespace RemoteCoding = beamwisp::RemoteCoding;

template <typename Record>
void checkRoundTrip(std::span<const std::uint8_t> bytes) {
    const auto value = RemoteCoding::decode<Record>(bytes);
    if (!value) return;
    // A date read with an offset may lie outside the years a line can carry; then there is no line.
    const auto line = RemoteCoding::line(*value);
    if (!line) return;
    require(line->ends_with('\n') && line->find('\n') == line->size() - 1, "one line feed, at the end");
    const auto again = RemoteCoding::decode<Record>(*line);
    require(again == value, "the line reads back");
    require(RemoteCoding::line(*again) == line, "writing is stable");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span bytes(data, size);
    checkRoundTrip<beamwisp::RemoteRequest>(bytes);
    checkRoundTrip<beamwisp::RemoteResponse>(bytes);
    return 0;
}
