// Decoding never crashes or allocates without bound, and whatever decodes encodes to text that
// decodes back and encodes to the same text again (the encoding keeps every bit of a value).
#include "Foundation/PropertyListSerialization.hpp"
#include "FuzzCheck.hpp"

#include <cstdint>
#include <string_view>

namespace PropertyListSerialization = beamwisp::PropertyListSerialization;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto value = PropertyListSerialization::decode(fuzzText(data, size));
    if (!value) return 0;
    const std::string text = PropertyListSerialization::encode(*value);
    const auto again = PropertyListSerialization::decode(text);
    require(again.has_value(), "encoded text decodes");
    require(PropertyListSerialization::encode(*again) == text, "encoding is stable");
    return 0;
}
