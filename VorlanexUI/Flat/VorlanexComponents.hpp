#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace vorlanex {

// What the flat kit's small components draw, decided apart from their QML: a section header's
// title, a pill's colours, the pulsing dot's halo, the check mark's pop, the appear effect and
// the rolling number's direction.
namespace VorlanexComponents {

// A section header's title: upper case by the full, locale-independent mapping ("ß" gives "SS").
QString sectionTitle(const QString& title);

struct PillColors {
    QColor foreground;
    QColor background;
};
// A tinted pill takes the accent, text and capsule at 0.12; an untinted one the secondary text
// on the primary colour at 0.12.
PillColors pill(bool tinted, const QColor& accent, const QColor& secondary, const QColor& primary);

// A scale about the centre and an opacity.
struct Look {
    double scale = 1;
    double opacity = 1;
    friend bool operator==(const Look&, const Look&) = default;
};
// The halo behind the dot: the dot's size and nearly opaque at rest, twice its size and gone when
// on. It only turns on, and repeats, without reduce motion.
Look pulseHalo(bool on);
// The check mark: full size when shown, a fifth and invisible when hidden.
Look checkPop(bool shown);

// The appear effect waits min(index, 12) × 0.04 s (an index below 0 counts as 0).
double appearDelay(int index);
// Its content: hidden and 10 down until shown; reduce motion shows it at once, where it stays.
struct AppearLook {
    double opacity = 1;
    double offset = 0;
    friend bool operator==(const AppearLook&, const AppearLook&) = default;
};
AppearLook appear(bool shown, bool reduceMotion);

// Which way a rolling number's digits move: up (1) when it grows, down (−1) when it shrinks.
int rollDirection(double from, double to);

}  // namespace VorlanexComponents

// The decisions above for QML, as "FlatKit.appearDelay(index)".
class VorlanexComponentRules : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(FlatKit)
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QString sectionTitle(const QString& title) const { return VorlanexComponents::sectionTitle(title); }
    Q_INVOKABLE QColor pillForeground(bool tinted, const QColor& accent, const QColor& secondary) const;
    Q_INVOKABLE QColor pillBackground(bool tinted, const QColor& accent, const QColor& primary) const;
    Q_INVOKABLE double haloScale(bool on) const { return VorlanexComponents::pulseHalo(on).scale; }
    Q_INVOKABLE double haloOpacity(bool on) const { return VorlanexComponents::pulseHalo(on).opacity; }
    Q_INVOKABLE double checkScale(bool shown) const { return VorlanexComponents::checkPop(shown).scale; }
    Q_INVOKABLE double checkOpacity(bool shown) const { return VorlanexComponents::checkPop(shown).opacity; }
    Q_INVOKABLE double appearDelay(int index) const { return VorlanexComponents::appearDelay(index); }
    Q_INVOKABLE double appearOpacity(bool shown, bool reduceMotion) const {
        return VorlanexComponents::appear(shown, reduceMotion).opacity;
    }
    Q_INVOKABLE double appearOffset(bool shown, bool reduceMotion) const {
        return VorlanexComponents::appear(shown, reduceMotion).offset;
    }
    Q_INVOKABLE int rollDirection(double from, double to) const { return VorlanexComponents::rollDirection(from, to); }
};

// The check mark's state: every change of the trigger once the view has appeared (not the value it
// starts with) shows it and hides it 1.2 s later. A hide once planned is never called off, so a second change within
// the 1.2 s does not keep it longer. The delay runs on `schedule` (a main-loop timer unless a test hands one in).
class VorlanexCheckPopState : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(CheckPopState)
    Q_PROPERTY(int trigger READ trigger WRITE setTrigger NOTIFY triggerChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)

public:
    static constexpr double hideAfterSeconds = 1.2;
    using Schedule = std::function<void(double seconds, std::function<void()> action)>;

    explicit VorlanexCheckPopState(QObject* parent = nullptr);
    VorlanexCheckPopState(Schedule schedule, QObject* parent = nullptr);

    int trigger() const { return m_trigger; }
    void setTrigger(int trigger);
    bool shown() const { return m_shown; }
    // The view is on screen: later changes of the trigger pop the mark.
    Q_INVOKABLE void appear() { m_appeared = true; }

Q_SIGNALS:
    void triggerChanged();
    void shownChanged();

private:
    void setShown(bool shown);

    Schedule m_schedule;
    int m_trigger = 0;
    bool m_appeared = false;
    bool m_shown = false;
};

}  // namespace vorlanex
