#pragma once

namespace vorlanex {

// The glass kit's entrance: a fade and a grow from 96 % when a view first appears or is inserted,
// a fade and a shrink to 97 % when it is removed; a plain fade under reduce motion.
struct SoftAppearLook {
    double opacity = 1;
    double scale = 1;
    friend bool operator==(const SoftAppearLook&, const SoftAppearLook&) = default;
};

// One direction of the appear transition: where opacity and scale start and where they end.
struct SoftAppearTransition {
    SoftAppearLook from;
    SoftAppearLook to;
    friend bool operator==(const SoftAppearTransition&, const SoftAppearTransition&) = default;
};

namespace SoftGlass {
// A view with the appear behaviour before (`shown` false) and after its entrance.
SoftAppearLook appearLook(bool shown, bool reduceMotion);
SoftAppearTransition appearTransition(bool removal, bool reduceMotion);
}  // namespace SoftGlass

}  // namespace vorlanex
