/*
 * Fills a whole Qt palette from one of two constant colour tables, and turns one of two fixed
 * library colours into the accent. The dark flag alone decides both results and nothing is kept
 * between calls, so a caller can simply ask again when the appearance changes.
 */
#include "VorlanexUI/Theme/SystemPalette.hpp"

#include "BeamwispKit/Appearance/BeamwispPalette.hpp"

namespace vorlanex {
namespace {

struct Roles {
    QRgb window, windowText, base, alternateBase, button, light, midlight, mid, dark, shadow, highlight, link,
        disabledText;
};

// Values are positional, in the field order of Roles; QColor ignores the missing alpha byte and
// makes each colour opaque.
constexpr Roles lightRoles{0xefefef, 0x000000, 0xffffff, 0xf7f7f7, 0xefefef, 0xffffff, 0xcacaca,
                           0xb8b8b8, 0x9f9f9f, 0x767676, 0x308cc6, 0x0000ff, 0xbebebe};
constexpr Roles darkRoles{0x353535, 0xffffff, 0x2a2a2a, 0x424242, 0x353535, 0x5a5a5a, 0x474747,
                          0x5e5e5e, 0x232323, 0x141414, 0x2a82da, 0x6fb1ff, 0x7f7f7f};

QPalette make(const Roles& r, bool dark) {
    const QColor text(r.windowText), highlighted(Qt::white);
    // This constructor derives a full set of roles from two colours; the calls below replace the
    // derived ones with the table's.
    QPalette p(QColor(r.button), QColor(r.window));
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Base, QColor(r.base));
    p.setColor(QPalette::AlternateBase, QColor(r.alternateBase));
    p.setColor(QPalette::Light, QColor(r.light));
    p.setColor(QPalette::Midlight, QColor(r.midlight));
    p.setColor(QPalette::Mid, QColor(r.mid));
    p.setColor(QPalette::Dark, QColor(r.dark));
    p.setColor(QPalette::Shadow, QColor(r.shadow));
    p.setColor(QPalette::Highlight, QColor(r.highlight));
    p.setColor(QPalette::HighlightedText, highlighted);
    p.setColor(QPalette::Link, QColor(r.link));
    p.setColor(QPalette::BrightText, dark ? QColor(Qt::black) : QColor(Qt::white));
    p.setColor(QPalette::ToolTipBase, dark ? QColor(r.alternateBase) : QColor(0xffffdc));
    p.setColor(QPalette::ToolTipText, text);
    // Secondary text: strong enough to read on the window and on a card (4.5:1).
    QColor placeholder = text;
    // 153 of 255 is 60%: black over the 0xef light window comes out near 0x60, and the result
    // shifts with the ground.
    placeholder.setAlpha(153);
    p.setColor(QPalette::PlaceholderText, placeholder);
    // setColor without a group writes all groups, so the disabled overrides must come last or they
    // would be overwritten.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(r.disabledText));
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(r.window));
    return p;
}

}  // namespace

QPalette systemPalette(bool dark) { return dark ? make(darkRoles, true) : make(lightRoles, false); }

QColor systemAccent(bool dark) {
    const auto& colour = dark ? beamwisp::BeamwispPalette::periwinkle : beamwisp::BeamwispPalette::indigo;
    return QColor::fromRgbF(static_cast<float>(colour.red), static_cast<float>(colour.green),
                            static_cast<float>(colour.blue));
}

}  // namespace vorlanex
