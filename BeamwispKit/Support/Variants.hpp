#pragma once

#include <type_traits>
#include <variant>

namespace beamwisp {

// One visitor for std::visit made of several lambdas, one per case (or a generic one for the rest).
template <typename... Cases>
struct Visitor : Cases... {
    using Cases::operator()...;
};
// clang 14 does not deduce an aggregate's template arguments by itself.
template <typename... Cases>
Visitor(Cases...) -> Visitor<Cases...>;

// Whether a type is exactly one of the variant's alternatives, so a value made from it can only be
// that case, never another one that a conversion would reach.
template <typename Case, typename Variant>
inline constexpr bool isAlternative = false;
template <typename Case, typename... Cases>
inline constexpr bool isAlternative<Case, std::variant<Cases...>> = (std::is_same_v<Case, Cases> || ...);

}  // namespace beamwisp
