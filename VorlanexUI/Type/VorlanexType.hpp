#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace vorlanex {

// Weights by their CSS number, which is also Qt's QFont::Weight; ordered regular to bold.
enum class VorlanexFontWeight { regular = 400, medium = 500, semibold = 600, bold = 700 };
inline constexpr std::array<VorlanexFontWeight, 4> allFontWeights{
    VorlanexFontWeight::regular, VorlanexFontWeight::medium, VorlanexFontWeight::semibold, VorlanexFontWeight::bold};
constexpr int css(VorlanexFontWeight weight) { return static_cast<int>(weight); }
// Nothing for any number but 400, 500, 600 and 700.
std::optional<VorlanexFontWeight> fontWeight(int rawValue);

enum class VorlanexFontDesign { standard, rounded, monospaced };
inline constexpr std::array<VorlanexFontDesign, 3> allFontDesigns{
    VorlanexFontDesign::standard, VorlanexFontDesign::rounded, VorlanexFontDesign::monospaced};
std::string_view rawValue(VorlanexFontDesign design);
// Exact, case-sensitive.
std::optional<VorlanexFontDesign> fontDesign(std::string_view rawValue);

// One text style's metrics, in points (pixels on this platform).
struct VorlanexTypeSpec {
    double size = 0;
    VorlanexFontWeight weight = VorlanexFontWeight::regular;
    VorlanexFontDesign design = VorlanexFontDesign::standard;
    double lineHeight = 0;  // baseline to baseline
    double tracking = 0;    // extra letter spacing; negative tightens
    bool tabularDigits = false;

    static constexpr double estimatedNaturalLineHeightRatio = 1.2;

    double lineHeightRatio() const { return lineHeight / size; }
    double trackingEm() const { return tracking / size; }

    VorlanexTypeSpec withWeight(VorlanexFontWeight value) const;
    VorlanexTypeSpec withDesign(VorlanexFontDesign value) const;
    VorlanexTypeSpec tabular(bool value) const;
    // Size and tracking times the factor; the line height to the nearest half point, halves away
    // from zero. A factor that is not above 0, is NaN or is exactly 1 changes nothing.
    VorlanexTypeSpec scaled(double factor) const;
    // The spacing to add so lines stand `lineHeight` × scale apart, never negative; without a
    // measured natural height, size × scale × 1.2 stands in for it.
    double lineSpacing(std::optional<double> naturalLineHeight, double scale) const;

    friend bool operator==(const VorlanexTypeSpec&, const VorlanexTypeSpec&) = default;
};

namespace VorlanexType {

enum class Style {
    display,
    largeTitle,
    title,
    title2,
    title3,
    headline,
    body,
    reading,
    callout,
    subheadline,
    sectionLabel,
    footnote,
    caption,
    mono,
    monoSmall,
    numeral,
};
inline constexpr int styleCount = 16;
std::array<Style, styleCount> allStyles();
std::string_view rawValue(Style style);
// Exact, case-sensitive: "Body" is no style.
std::optional<Style> style(std::string_view rawValue);

inline constexpr double minimumSize = 10;

VorlanexTypeSpec spec(Style style);
// The style nearest to a size used before the scale existed; each bound is exclusive.
Style nearestStyle(double legacySize, bool emphasised);
// The style's metrics, with tabular digits when asked or when the style has them already.
VorlanexTypeSpec spec(Style style, bool tabular);

}  // namespace VorlanexType
}  // namespace vorlanex
