/*
 * Turns a type spec into a QFont and, for QML, looks the spec up by style name first. The QML
 * calls multiply their scale by a process-wide text scale; the free functions use only the scale
 * they are given.
 */
#include "VorlanexUI/Type/VorlanexFont.hpp"

#include <QFontDatabase>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace vorlanex {
namespace {

double textScaleSetting = 1;

VorlanexTypeSpec specNamed(const QString& name, bool tabular) {
    const auto style = VorlanexType::style(name.toStdString()).value_or(VorlanexType::Style::body);
    return VorlanexType::spec(style, tabular);
}

}  // namespace

QFont font(const VorlanexTypeSpec& spec, double scale) {
    QFont result = spec.design == VorlanexFontDesign::monospaced ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                                                                 : QFont(QString::fromLatin1(interfaceFontFamily));
    // Qt needs a pixel size above 0, hence the floor of 1. Body at 1.25 is 13 × 1.25 = 16.25, so
    // 16 pixels, while the tracking below keeps its fraction.
    result.setPixelSize(std::max(1, static_cast<int>(std::lround(spec.size * scale))));
    result.setWeight(static_cast<QFont::Weight>(css(spec.weight)));
    result.setLetterSpacing(QFont::AbsoluteSpacing, spec.tracking * scale);
    return result;
}

QFont font(VorlanexType::Style style, double scale) { return font(VorlanexType::spec(style), scale); }

double naturalLineHeight(const VorlanexTypeSpec& spec, double scale) {
    const QFontMetricsF metrics(font(spec, scale));
    return std::ceil(metrics.ascent() + metrics.descent() + std::max(0.0, metrics.leading()));
}

QFont VorlanexTypography::font(const QString& style, bool tabular, double scale) const {
    return vorlanex::font(specNamed(style, tabular), scale * textScale());
}

double VorlanexTypography::lineHeight(const QString& style, double scale) const {
    // Not rounded, unlike the font size: body at a text scale of 1.25 gives 18 × 1.25 = 22.5.
    return specNamed(style, false).lineHeight * scale * textScale();
}

double VorlanexTypography::textScale() { return textScaleSetting; }

void VorlanexTypography::setTextScale(double scale) { textScaleSetting = scale; }

}  // namespace vorlanex
