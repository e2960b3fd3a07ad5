/*
 * Gathers a theme's nine token colours through the caller's function, then adds the text,
 * highlight and edge colours that depend on their contrast with one another. All tokens must be
 * filled in before that second stage. Results are kept per thread and found again by the token
 * values alone, so themes with equal tokens share one entry.
 */
#include "VorlanexUI/Qml/VorlanexColors.hpp"

#include "VorlanexUI/Flat/VorlanexFlat.hpp"
#include "VorlanexUI/Theme/Contrast.hpp"

#include <algorithm>
#include <vector>

namespace vorlanex {
namespace {

// The orange and red of warnings and errors, as light and dark schemes draw them on their own.
constexpr HexColor warningOrange = 0xFF9500;
constexpr HexColor criticalRedLight = 0xD70015, criticalRedDark = 0xFF6961;

void deriveReadable(VorlanexColors& c) {
    using namespace Contrast;
    // Dark is judged from the colours themselves, with no flag passed in; equal luminance counts
    // as light. The ink is the end toward which unreadable text colours are moved.
    const bool dark = luminance(c.background) < luminance(c.text);
    const QColor ink = dark ? QColor(Qt::white) : QColor(Qt::black);
    const auto grounds = {c.background, c.surface, c.elevated};
    // Placeholders stand in a field at rest, too.
    c.textTertiary = reaching(c.textTertiary, ink,
                              {c.background, c.surface, c.elevated, VorlanexFlat::quiet(dark, false)}, textMinimum);
    c.accentText = reaching(c.accent, ink, grounds, textMinimum);
    c.warningText = reaching(hexColor(warningOrange), ink, grounds, textMinimum);
    c.criticalText = reaching(hexColor(dark ? criticalRedDark : criticalRedLight), ink, grounds, textMinimum);
    c.controlBorder = reaching(c.elevated, c.text, grounds, boundaryMinimum);

    const QColor white(Qt::white);
    c.highlight = c.accent;
    c.highlightedText = white;
    // The accent stays as it is where white reads on it. With white at 2:1 and the background at
    // 9:1, a dark theme keeps the accent too and writes on it in the background colour. In the
    // remaining cases the accent moves toward black and the text stays white.
    if (ratio(white, c.accent) >= textMinimum) return;
    if (dark && ratio(c.background, c.accent) >= textMinimum) {
        c.highlightedText = c.background;
        return;
    }
    c.highlight = reaching(c.accent, Qt::black, {white}, textMinimum);
}

// All nine tokens count, because a match copies the whole kept value over the caller's: one left
// out could come back from another palette.
bool sameTokens(const VorlanexColors& a, const VorlanexColors& b) {
    return a.background == b.background && a.sidebar == b.sidebar && a.surface == b.surface &&
           a.elevated == b.elevated && a.text == b.text && a.textSecondary == b.textSecondary &&
           a.textTertiary == b.textTertiary && a.separator == b.separator && a.accent == b.accent;
}

// Bindings read a theme's colours often and the palettes are few, so each is derived once.
void deriveOnce(VorlanexColors& colors) {
    struct Derived {
        VorlanexColors tokens;  // as the theme gave them
        VorlanexColors colors;
    };
    thread_local std::vector<Derived> derived;
    const auto known = std::find_if(derived.begin(), derived.end(),
                                    [&](const Derived& other) { return sameTokens(colors, other.tokens); });
    if (known != derived.end()) {
        colors = known->colors;
        return;
    }
    // The tokens are kept apart because deriving overwrites textTertiary, and a later lookup with
    // the theme's own value would then miss.
    Derived entry{colors, colors};
    deriveReadable(entry.colors);
    // The oldest entry goes first, however often it is used: a 33rd palette pushes out the first.
    if (derived.size() == 32) derived.erase(derived.begin());
    derived.push_back(entry);
    colors = entry.colors;
}

}  // namespace

VorlanexColors VorlanexColors::of(const std::function<QColor(VorlanexThemeColor::Token)>& color) {
    using T = VorlanexThemeColor::Token;
    VorlanexColors colors;
    colors.background = color(T::background);
    colors.sidebar = color(T::sidebar);
    colors.surface = color(T::surface);
    colors.elevated = color(T::elevated);
    colors.text = color(T::text);
    colors.textSecondary = color(T::textSecondary);
    colors.textTertiary = color(T::textTertiary);
    colors.separator = color(T::separator);
    colors.accent = color(T::accent);
    deriveOnce(colors);
    return colors;
}

}  // namespace vorlanex
