#pragma once

namespace beamwisp {

// One visitor for std::visit made of several lambdas, one per alternative (or a generic one for
// the rest): std::visit(Visitor{[](const A&) {…}, [](const auto&) {…}}, value).
template <typename... Cases>
struct Visitor : Cases... {
    using Cases::operator()...;
};
// clang 14 does not deduce the aggregate's arguments by itself.
template <typename... Cases>
Visitor(Cases...) -> Visitor<Cases...>;

}  // namespace beamwisp
