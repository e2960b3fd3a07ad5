/*
 * Holds the type scale as a constant table and answers every style query from it: name, spec, and
 * style by name. A second table maps older free-form sizes to styles. Specs are plain values: the
 * methods that alter one return a changed copy, so the table stays as written and calls can be
 * chained.
 */
#include "VorlanexUI/Type/VorlanexType.hpp"

#include <algorithm>
#include <cmath>

namespace vorlanex {
namespace {

using W = VorlanexFontWeight;
using D = VorlanexFontDesign;
using S = VorlanexType::Style;

// The enumerator is stored beside its name so that a search by name can return it.
struct Row {
    S style;
    std::string_view name;
    VorlanexTypeSpec spec;
};

// The type scale, in the order of the styles.
constexpr std::array<Row, VorlanexType::styleCount> scale{{
    {S::display, "display", {32, W::bold, D::standard, 38, -0.6, false}},
    {S::largeTitle, "largeTitle", {26, W::semibold, D::standard, 32, -0.4, false}},
    {S::title, "title", {20, W::semibold, D::standard, 25, -0.25, false}},
    {S::title2, "title2", {17, W::semibold, D::standard, 22, -0.1, false}},
    {S::title3, "title3", {15, W::semibold, D::standard, 20, 0, false}},
    {S::headline, "headline", {13, W::semibold, D::standard, 18, 0, false}},
    {S::body, "body", {13, W::regular, D::standard, 18, 0, false}},
    {S::reading, "reading", {14, W::regular, D::standard, 21, 0, false}},
    {S::callout, "callout", {12, W::regular, D::standard, 16, 0, false}},
    {S::subheadline, "subheadline", {11, W::regular, D::standard, 14, 0, false}},
    {S::sectionLabel, "sectionLabel", {11, W::semibold, D::standard, 14, 0, false}},
    {S::footnote, "footnote", {10, W::regular, D::standard, 13, 0, false}},
    {S::caption, "caption", {10, W::medium, D::standard, 13, 0, false}},
    {S::mono, "mono", {12, W::regular, D::monospaced, 17, 0, false}},
    {S::monoSmall, "monoSmall", {11, W::regular, D::monospaced, 15, 0, false}},
    {S::numeral, "numeral", {22, W::semibold, D::standard, 26, -0.2, true}},
}};

// Indexes by the enumerator's number, so a style added or moved in the enum needs the same change
// in the table.
const Row& row(S style) { return scale[static_cast<std::size_t>(style)]; }

constexpr std::array<std::string_view, 3> designNames{"standard", "rounded", "monospaced"};

// Upper bounds (exclusive) of the legacy sizes, with the style for emphasised and plain text.
struct LegacyBound {
    double below;
    S emphasised;
    S plain;
};
// Bounds must ascend, because nearestStyle() takes the first one above the size. Where both styles
// are equal, emphasis makes no difference.
constexpr std::array<LegacyBound, 9> legacyBounds{{
    {10.75, S::caption, S::footnote},
    {11.75, S::sectionLabel, S::subheadline},
    {12.75, S::callout, S::callout},
    {13.75, S::headline, S::body},
    {14.75, S::headline, S::reading},
    {16.5, S::title3, S::title3},
    {18.5, S::title2, S::title2},
    {23.5, S::title, S::title},
    {29, S::largeTitle, S::largeTitle},
}};

}  // namespace

std::optional<VorlanexFontWeight> fontWeight(int rawValue) {
    for (auto weight : allFontWeights)
        if (css(weight) == rawValue) return weight;
    return std::nullopt;
}

std::string_view rawValue(VorlanexFontDesign design) { return designNames[static_cast<std::size_t>(design)]; }

std::optional<VorlanexFontDesign> fontDesign(std::string_view text) {
    for (auto design : allFontDesigns)
        if (rawValue(design) == text) return design;
    return std::nullopt;
}

VorlanexTypeSpec VorlanexTypeSpec::withWeight(VorlanexFontWeight value) const {
    auto copy = *this;
    copy.weight = value;
    return copy;
}

VorlanexTypeSpec VorlanexTypeSpec::withDesign(VorlanexFontDesign value) const {
    auto copy = *this;
    copy.design = value;
    return copy;
}

VorlanexTypeSpec VorlanexTypeSpec::tabular(bool value) const {
    auto copy = *this;
    copy.tabularDigits = value;
    return copy;
}

VorlanexTypeSpec VorlanexTypeSpec::scaled(double factor) const {
    // Written as a negation so that NaN, which fails every comparison, also returns the spec
    // unchanged.
    if (!(factor > 0) || factor == 1) return *this;
    auto copy = *this;
    copy.size = size * factor;
    // Doubling, rounding and halving lands on half points: title at 1.25 is 25 × 1.25 = 31.25,
    // doubled 62.5, rounded 63, so 31.5.
    copy.lineHeight = std::round(lineHeight * factor * 2) / 2;  // std::round takes halves away from zero
    copy.tracking = tracking * factor;
    return copy;
}

double VorlanexTypeSpec::lineSpacing(std::optional<double> naturalLineHeight, double scale) const {
    // A measured height is used as it is, so it must already be at `scale`. Without one, body at
    // scale 1 is estimated at 13 × 1.2 = 15.6, leaving 18 - 15.6 = 2.4 to add; a measured 20 would
    // leave 0.
    const double natural = naturalLineHeight.value_or(size * scale * estimatedNaturalLineHeightRatio);
    return std::max(0.0, lineHeight * scale - natural);
}

namespace VorlanexType {

std::array<Style, styleCount> allStyles() {
    std::array<Style, styleCount> styles{};
    // Reading the styles from the table keeps this list in the table's order.
    std::transform(scale.begin(), scale.end(), styles.begin(), [](const Row& r) { return r.style; });
    return styles;
}

std::string_view rawValue(Style style) { return row(style).name; }

std::optional<Style> style(std::string_view text) {
    for (const auto& r : scale)
        if (r.name == text) return r.style;
    return std::nullopt;
}

VorlanexTypeSpec spec(Style style) { return row(style).spec; }

VorlanexTypeSpec spec(Style style, bool tabular) {
    const auto base = spec(style);
    // The style's own flag wins over a false argument: "numeral" keeps tabular digits either way.
    return base.tabular(tabular || base.tabularDigits);
}

Style nearestStyle(double legacySize, bool emphasised) {
    // Plain 13 passes 12.75 and stops at 13.75, giving body; exactly 13.75 moves on to the next
    // row and gives reading. Sizes of 29 and above match no row and become display. The mono
    // styles and numeral are never returned.
    for (const auto& bound : legacyBounds)
        if (legacySize < bound.below) return emphasised ? bound.emphasised : bound.plain;
    return Style::display;
}

}  // namespace VorlanexType
}  // namespace vorlanex
