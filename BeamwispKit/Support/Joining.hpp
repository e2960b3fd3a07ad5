#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {

// The text of each item, in order, with the separator between each two; empty for no items.
template <typename Range, typename TextOf>
std::string joined(const Range& items, std::string_view separator, TextOf textOf) {
    std::string result;
    bool first = true;
    for (const auto& item : items) {
        if (!first) result += separator;
        result += textOf(item);
        first = false;
    }
    return result;
}

// The pieces in order with the separator between each two; empty for no pieces.
inline std::string joined(const std::vector<std::string>& pieces, std::string_view separator) {
    return joined(pieces, separator, [](const std::string& piece) -> const std::string& { return piece; });
}

}  // namespace beamwisp
