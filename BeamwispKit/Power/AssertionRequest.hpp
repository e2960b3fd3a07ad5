#pragma once

#include "BeamwispKit/Power/AssertionKind.hpp"

#include <cstddef>
#include <functional>
#include <string>

namespace beamwisp {

// The power assertion wanted at one moment. The name and details are what anyone listing the
// machine's power assertions sees.
struct AssertionRequest {
    AssertionKind kind;
    std::string name;
    std::string details;  // the labels of the holders behind it, joined with "; "

    friend bool operator==(const AssertionRequest&, const AssertionRequest&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::AssertionRequest> {
    std::size_t operator()(const beamwisp::AssertionRequest& request) const noexcept;
};
