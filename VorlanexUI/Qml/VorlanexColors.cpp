#include "VorlanexUI/Qml/VorlanexColors.hpp"

namespace vorlanex {

VorlanexColors VorlanexColors::of(const std::function<QColor(VorlanexThemeColor::Token)>& color) {
    using T = VorlanexThemeColor::Token;
    return {color(T::background),    color(T::sidebar),      color(T::surface),   color(T::elevated), color(T::text),
            color(T::textSecondary), color(T::textTertiary), color(T::separator), color(T::accent)};
}

}  // namespace vorlanex
