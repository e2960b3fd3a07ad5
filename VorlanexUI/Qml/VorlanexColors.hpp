#pragma once

#include "VorlanexUI/Theme/VorlanexThemeColor.hpp"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace vorlanex {

// The nine token colours of one theme in one appearance, for QML ("Theme.colors.text"), and the
// colours drawn from them where text or a control's edge must stand off the theme's grounds (its
// background, surface and raised surface):
//   highlight, highlightedText  a chosen or pointed-at row and its text: the accent with white
//                               text; in a dark theme whose accent is too light for white, with
//                               the theme's background as text; else the accent deepened until
//                               white reads on it
//   accentText                  the accent as text (links), darkened (lightened in the dark) until
//                               it reads on every ground
//   textTertiary                the theme's faintest text (captions, and placeholders, so also in
//                               a field at rest), likewise
//   warningText, criticalText   orange and red text, likewise
//   controlBorder               a field's or an off switch's edge: from the raised surface toward
//                               the text colour until it stands off every ground
// Text reads at 4.5:1 and an edge stands off at 3:1 (Contrast).
class VorlanexColors {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor sidebar MEMBER sidebar CONSTANT)
    Q_PROPERTY(QColor surface MEMBER surface CONSTANT)
    Q_PROPERTY(QColor elevated MEMBER elevated CONSTANT)
    Q_PROPERTY(QColor text MEMBER text CONSTANT)
    Q_PROPERTY(QColor textSecondary MEMBER textSecondary CONSTANT)
    Q_PROPERTY(QColor textTertiary MEMBER textTertiary CONSTANT)
    Q_PROPERTY(QColor separator MEMBER separator CONSTANT)
    Q_PROPERTY(QColor accent MEMBER accent CONSTANT)
    Q_PROPERTY(QColor highlight MEMBER highlight CONSTANT)
    Q_PROPERTY(QColor highlightedText MEMBER highlightedText CONSTANT)
    Q_PROPERTY(QColor accentText MEMBER accentText CONSTANT)
    Q_PROPERTY(QColor warningText MEMBER warningText CONSTANT)
    Q_PROPERTY(QColor criticalText MEMBER criticalText CONSTANT)
    Q_PROPERTY(QColor controlBorder MEMBER controlBorder CONSTANT)

public:
    static VorlanexColors of(const std::function<QColor(VorlanexThemeColor::Token)>& color);
    friend bool operator==(const VorlanexColors&, const VorlanexColors&) = default;

    QColor background, sidebar, surface, elevated, text, textSecondary, textTertiary, separator, accent;
    QColor highlight, highlightedText, accentText, warningText, criticalText, controlBorder;
};

}  // namespace vorlanex
