#pragma once

#include "VorlanexUI/Theme/VorlanexThemeStore.hpp"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace vorlanex {

// The "Appearance" settings section: the mode picker and one swatch per catalogue theme. Every
// choice goes straight to the store, which saves and applies it. Swatches show the palette of the
// appearance the section is drawn in.
class VorlanexAppearanceSettingsModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppearanceSettingsModel)
    QML_UNCREATABLE("Made by the settings window")
    Q_PROPERTY(QString header READ header CONSTANT)
    Q_PROPERTY(QStringList modeTitles READ modeTitles CONSTANT)
    Q_PROPERTY(int modeIndex READ modeIndex NOTIFY changed)
    Q_PROPERTY(bool pickerEnabled READ pickerEnabled NOTIFY changed)
    Q_PROPERTY(QString footer READ footer NOTIFY changed)
    // Each: id, name, selected, and the colours background, surface, lines, accent.
    Q_PROPERTY(QVariantList swatches READ swatches NOTIFY changed)

public:
    // `drawnIn` is the environment the section is drawn in (the store's, for the program).
    VorlanexAppearanceSettingsModel(VorlanexThemeStore& store, const AppearanceEnvironment& drawnIn,
                                    QObject* parent = nullptr);

    QString header() const { return QStringLiteral("Appearance"); }
    QStringList modeTitles() const;
    int modeIndex() const { return static_cast<int>(m_store.mode()); }
    bool pickerEnabled() const { return !m_store.theme().isFixedAppearance(); }
    // "Nord is a dark-only theme." for a fixed theme; empty otherwise.
    QString footer() const;
    QVariantList swatches() const;

    Q_INVOKABLE void chooseMode(int index);
    Q_INVOKABLE void chooseTheme(const QString& id);

Q_SIGNALS:
    void changed();

private:
    VorlanexThemeStore& m_store;
    const AppearanceEnvironment& m_drawnIn;
};

}  // namespace vorlanex
