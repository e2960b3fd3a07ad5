#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {

// The pieces in order with the separator between each two; empty for no pieces.
inline std::string joined(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string result;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        if (index > 0) result += separator;
        result += pieces[index];
    }
    return result;
}

}  // namespace beamwisp
