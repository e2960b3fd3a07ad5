#pragma once

#include <QPointer>
#include <QQmlComponent>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace vorlanex {

// A feature line of the welcome page; two with the same text are one.
struct VorlanexOnboardingHighlight {
    QString systemImage;
    QString text;

    const QString& id() const { return text; }
};

// What the application puts into the standard onboarding: its name and texts, and optionally a
// view for the final page and an illustration in place of its icon (components it owns).
class VorlanexOnboardingContent {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString appName MEMBER appName CONSTANT)
    Q_PROPERTY(QString tagline MEMBER tagline CONSTANT)
    Q_PROPERTY(QVariantList highlightRows READ highlightRows CONSTANT)
    Q_PROPERTY(QString permissionsIntro MEMBER permissionsIntro CONSTANT)
    Q_PROPERTY(bool hasTip READ hasTip CONSTANT)
    Q_PROPERTY(QString tipText READ tipText CONSTANT)
    Q_PROPERTY(QQmlComponent* finalPageAccessory READ finalPageAccessoryComponent CONSTANT)
    Q_PROPERTY(QQmlComponent* illustration READ illustrationComponent CONSTANT)
    Q_PROPERTY(QString welcomeTitle READ welcomeTitle CONSTANT)
    Q_PROPERTY(QString finishTitle READ finishTitle CONSTANT)

public:
    QString appName;
    QString tagline;
    std::vector<VorlanexOnboardingHighlight> highlights;
    QString permissionsIntro;
    std::optional<QString> tip;
    QPointer<QQmlComponent> finalPageAccessory;
    QPointer<QQmlComponent> illustration;

    // "Welcome to Beamwisp"
    QString welcomeTitle() const { return QStringLiteral("Welcome to %1").arg(appName); }
    // "Start Using Beamwisp"
    QString finishTitle() const { return QStringLiteral("Start Using %1").arg(appName); }
    // {systemImage, text} in order, a repeated text once.
    QVariantList highlightRows() const;
    bool hasTip() const { return tip.has_value(); }
    QString tipText() const { return tip.value_or(QString()); }
    QQmlComponent* finalPageAccessoryComponent() const { return finalPageAccessory; }
    QQmlComponent* illustrationComponent() const { return illustration; }
};

}  // namespace vorlanex
