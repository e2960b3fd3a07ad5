#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace vorlanex {

struct Appearance {
    bool dark = false;
    bool increasedContrast = false;
    bool reduceMotion = false;
    bool reduceTransparency = false;
    friend bool operator==(const Appearance&, const Appearance&) = default;
};

// The appearance views draw in: dark, increased contrast, reduce motion, reduce transparency.
// The program has one that the desktop feeds (PortalAppearanceSource; tests set it themselves);
// every other environment follows another one and may force light or dark over it: the theme
// store's for a fixed theme or a chosen mode, a screenshot's, a subtree's. Main thread.
class AppearanceEnvironment : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the program")
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(bool increasedContrast READ increasedContrast NOTIFY changed)
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY changed)
    Q_PROPERTY(bool reduceTransparency READ reduceTransparency NOTIFY changed)

public:
    explicit AppearanceEnvironment(QObject* parent = nullptr);
    // Follows `source`, forcing dark or light when `forcedDark` holds a value.
    AppearanceEnvironment(const AppearanceEnvironment& source, std::optional<bool> forcedDark,
                          QObject* parent = nullptr);

    Appearance appearance() const { return m_current; }
    bool dark() const { return appearance().dark; }
    bool increasedContrast() const { return appearance().increasedContrast; }
    bool reduceMotion() const { return appearance().reduceMotion; }
    bool reduceTransparency() const { return appearance().reduceTransparency; }

    // What the desktop says; for an environment that follows none.
    void setDesktop(const Appearance& appearance);
    // Light, dark, or (nothing) whatever is followed.
    void forceDark(std::optional<bool> dark);
    std::optional<bool> forcedDark() const { return m_forcedDark; }

Q_SIGNALS:
    // Only when the appearance changed.
    void changed();

private:
    Appearance computed() const;
    // Makes the change and tells of it when the appearance is no longer what it was.
    void update(const std::function<void()>& change);

    const AppearanceEnvironment* m_source = nullptr;
    Appearance m_desktop;
    std::optional<bool> m_forcedDark;
    Appearance m_current;
};

}  // namespace vorlanex
