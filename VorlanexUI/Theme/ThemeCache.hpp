#pragma once

#include "VorlanexUI/Theme/VorlanexTheme.hpp"

namespace vorlanex {

// The process-wide current theme, which colours drawn on any thread read. It holds the "system"
// theme until something publishes another. The lock is held only to copy or replace the theme.
namespace ThemeCache {

VorlanexTheme current();
void publish(const VorlanexTheme& theme);

}  // namespace ThemeCache
}  // namespace vorlanex
