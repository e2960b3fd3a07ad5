#pragma once

#include "BeamwispKit/Widget/WidgetDisplay.hpp"
#include "widget/KeepAwakeEntry.hpp"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace beamwisp {

// What the widget shows for one entry of its timeline, decided here and drawn by
// KeepAwakeWidget.qml: the wisp, the title, the second line (a countdown while a timed session
// runs) and the button that asks the application to start or stop. The countdown is read at
// `now`, which the host moves on each second while one shows.
class KeepAwakeWidgetView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the widget's host")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString detailLine READ detailLine NOTIFY changed)
    Q_PROPERTY(double detailOpacity READ detailOpacity NOTIFY changed)
    Q_PROPERTY(QColor background READ background NOTIFY changed)
    Q_PROPERTY(int beam READ beam NOTIFY changed)
    Q_PROPERTY(bool filled READ filled NOTIFY changed)
    Q_PROPERTY(bool fullColor READ fullColor NOTIFY changed)
    Q_PROPERTY(bool hasButton READ hasButton NOTIFY changed)
    Q_PROPERTY(QString buttonTitle READ buttonTitle NOTIFY changed)
    Q_PROPERTY(QColor buttonText READ buttonText NOTIFY changed)
    Q_PROPERTY(QColor buttonFill READ buttonFill NOTIFY changed)
    Q_PROPERTY(bool buttonBorder READ buttonBorder NOTIFY changed)
    Q_PROPERTY(QString buttonAccessibleName READ buttonAccessibleName NOTIFY changed)
    Q_PROPERTY(QString accessibilityLabel READ accessibilityLabel NOTIFY changed)

public:
    // How the widget is rendered: in its own colours, or tinted by the desktop (no halo then).
    enum class RenderingMode { fullColor, accented, vibrant };

    explicit KeepAwakeWidgetView(KeepAwakeEntry entry, QObject* parent = nullptr);

    void setEntry(const KeepAwakeEntry& entry);
    void setNow(Date now);
    void setIncreasedContrast(bool increased);
    void setRenderingMode(RenderingMode mode);

    const KeepAwakeEntry& entry() const { return m_entry; }
    const WidgetDisplay& display() const { return m_display; }
    // A countdown shows: its end is later than the entry's date.
    bool showsCountdown() const;

    // The remaining time as H:MM:SS, whole seconds rounded up, so the last second reads
    // "0:00:01" and the end "0:00:00"; hours are not capped.
    static QString countdownText(double seconds);

    QString title() const;
    QString detailLine() const;
    double detailOpacity() const { return m_increasedContrast ? 0.95 : 0.72; }
    QColor background() const;
    int beam() const { return static_cast<int>(m_display.beam); }
    bool filled() const { return m_display.filled; }
    bool fullColor() const { return m_renderingMode == RenderingMode::fullColor; }
    bool hasButton() const { return m_display.toggleTarget && m_display.toggleTitle; }
    QString buttonTitle() const;
    QColor buttonText() const;
    QColor buttonFill() const;
    bool buttonBorder() const { return m_increasedContrast; }
    QString buttonAccessibleName() const;
    QString accessibilityLabel() const;

    // The button: asks for its target, when it shows.
    Q_INVOKABLE void toggle();
    // A click elsewhere on the widget.
    Q_INVOKABLE void open() { Q_EMIT opened(); }

Q_SIGNALS:
    void changed();
    void toggleRequested(bool setAwake);
    // The widget was clicked outside its button.
    void opened();

private:
    KeepAwakeEntry m_entry;
    WidgetDisplay m_display;
    Date m_now;
    bool m_increasedContrast = false;
    RenderingMode m_renderingMode = RenderingMode::fullColor;
};

}  // namespace beamwisp
