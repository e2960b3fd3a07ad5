// Parsing never crashes, and whatever parses prints in every layout to text that parses back to
// an equal value.
#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "BeamwispKit/Storage/OrderedJSON.hpp"
#include "FuzzCheck.hpp"

#include <cstdint>

using beamwisp::OrderedJSON;
using beamwisp::JSONCoding::write;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    OrderedJSON value;
    try {
        value = OrderedJSON::parse(std::span(data, size));
    } catch (const OrderedJSON::ParseError& error) {
        require(error.offset >= 0 && static_cast<std::size_t>(error.offset) <= size, "error offset inside the input");
        return 0;
    }
    for (const char* indent : {"", "  ", "\t"}) {
        const std::string text = value.serialized(indent);
        require(OrderedJSON::parse(text) == value, "serialized");
        require(OrderedJSON::parse(text).serialized(indent) == text, "printing is stable");
    }
    require(OrderedJSON::parse(write(value, {.pretty = true, .escapeSlashes = true})) == value, "coding layer");
    // Sorting changes the order but not what a second sorted print gives.
    const std::string sorted = write(value, {.sortedKeys = true});
    require(write(OrderedJSON::parse(sorted), {.sortedKeys = true}) == sorted, "sorted keys");
    return 0;
}
