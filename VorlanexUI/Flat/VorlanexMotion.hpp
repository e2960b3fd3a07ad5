#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vorlanex {

// A spring given as a response (seconds, the period of the undamped motion) and a damping
// fraction (1 is critically damped). Qt Quick's SpringAnimation steps every 16 ms with
//     velocity += spring × (target − position) − damping × velocity
// so the spring of stiffness (2π / response)² and damping 4π × fraction / response becomes
//     spring = stiffness × 0.016, damping = 4π × fraction / response × 0.016.
// This is the program's one mapping from springs to Qt Quick animations.
class VorlanexSpring {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(double spring READ spring CONSTANT)
    Q_PROPERTY(double damping READ damping CONSTANT)
    Q_PROPERTY(double response MEMBER response CONSTANT)
    Q_PROPERTY(double dampingFraction MEMBER dampingFraction CONSTANT)

public:
    static constexpr double step = 0.016;

    double response = 0.5;
    double dampingFraction = 1;

    double spring() const;
    double damping() const;
    friend bool operator==(const VorlanexSpring&, const VorlanexSpring&) = default;
};

// The flat kit's three springs, for QML as "Motion.snappy.spring" and so on.
class VorlanexMotion : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Motion)
    QML_SINGLETON
    Q_PROPERTY(vorlanex::VorlanexSpring snappy READ snappy CONSTANT)
    Q_PROPERTY(vorlanex::VorlanexSpring smooth READ smooth CONSTANT)
    Q_PROPERTY(vorlanex::VorlanexSpring bouncy READ bouncy CONSTANT)

public:
    using QObject::QObject;
    static VorlanexSpring snappy() { return {0.28, 0.72}; }
    static VorlanexSpring smooth() { return {0.42, 0.90}; }
    static VorlanexSpring bouncy() { return {0.50, 0.58}; }
};

}  // namespace vorlanex
