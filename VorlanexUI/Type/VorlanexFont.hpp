#pragma once

#include "VorlanexUI/Type/VorlanexType.hpp"

#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vorlanex {

// The interface font is DejaVu Sans (fonts-dejavu-core), whose digits all share one width, so
// tabular digits need no font feature; a rounded design falls back to it too. The monospaced
// design is the system's fixed font. Sizes are whole pixels (size × scale, rounded); weights are
// Qt's CSS-numeric weights; tracking is absolute letter spacing.
inline constexpr const char* interfaceFontFamily = "DejaVu Sans";

QFont font(const VorlanexTypeSpec& spec, double scale = 1);
QFont font(VorlanexType::Style style, double scale = 1);
// The height the font takes by itself: ceil(ascent + descent + leading), Qt's descent being
// positive; a negative leading counts as none.
double naturalLineHeight(const VorlanexTypeSpec& spec, double scale = 1);

// The type scale for QML: a text's font (with its letter spacing) and its fixed line height by
// style name, both grown by the text scale. An unknown name takes the body style.
class VorlanexTypography : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Typography)
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QFont font(const QString& style, bool tabular = false, double scale = 1) const;
    Q_INVOKABLE double lineHeight(const QString& style, double scale = 1) const;

    // How much larger than the type scale texts are drawn: 1 unless set. A desktop's own DPI
    // setting scales the whole interface through Qt's device pixel ratio, this the texts alone,
    // as a "large text" setting does; the views' layout check lays them out at 1.25.
    static double textScale();
    static void setTextScale(double scale);
};

}  // namespace vorlanex
