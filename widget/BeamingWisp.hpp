#pragma once

#include "BeamwispKit/Appearance/BeamwispPalette.hpp"
#include "BeamwispKit/Widget/WidgetDisplay.hpp"

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace beamwisp {

// The widget's wisp with its beam: a halo behind it while the computer is kept awake (in full
// colour only), the wings filled while awake and outlined otherwise, body and antennae filled.
// The item is the halo's square; the wisp sits in a 26-point square at `wispOrigin`, whose centre
// the halo shares. Hidden from accessibility.
class BeamingWisp : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int beam READ beam WRITE setBeam NOTIFY changed)
    Q_PROPERTY(bool filled READ filled WRITE setFilled NOTIFY changed)
    Q_PROPERTY(bool fullColor READ fullColor WRITE setFullColor NOTIFY changed)

public:
    static constexpr double haloSide = 36;
    static constexpr double wispSide = 26;
    static constexpr double wingsLineWidth = 1.6;

    explicit BeamingWisp(QQuickItem* parent = nullptr);

    // The halo for a beam, none when off or when not drawn in full colour.
    static std::optional<PaletteColor> halo(WidgetDisplay::Intensity beam, bool fullColor);
    // Wings, body and antennae: amber while filled, else white at 0.75.
    static PaletteColor wispColor(bool filled);

    int beam() const { return static_cast<int>(m_beam); }
    void setBeam(int beam);
    bool filled() const { return m_filled; }
    void setFilled(bool filled);
    bool fullColor() const { return m_fullColor; }
    void setFullColor(bool fullColor);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    WidgetDisplay::Intensity m_beam = WidgetDisplay::Intensity::off;
    bool m_filled = false;
    bool m_fullColor = true;
};

QColor toQColor(const PaletteColor& color);

}  // namespace beamwisp
