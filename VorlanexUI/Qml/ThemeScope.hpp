#pragma once

#include "VorlanexUI/Appearance/AppearanceEnvironment.hpp"
#include "VorlanexUI/Qml/VorlanexColors.hpp"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQuickItem;

namespace vorlanex {

// The appearance and theme a subtree draws in, attached to an item or a window:
//
//     Item { ThemeScope.environment: forcedDark; ThemeScope.themeID: "midnight" }
//     Rectangle { color: ThemeScope.colors.background }
//
// Each value set on an item holds for its whole subtree; unset, it comes from the nearest
// ancestor (item, then the window) that set it, and at the root from the shared theme store (its
// environment and its theme; liquid glass allowed). The colours are the subtree theme's, whatever ThemeCache holds.
//
// A library view that takes the program's theme only where the program adopted the library's
// themes sets `themedIfAdopted`: set while VorlanexThemeStore::adoptedByApp is false, its subtree
// stays unthemed (the default theme, in the environment it inherits) for as long as it lives.
class ThemeScope : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Attached to items and windows")
    QML_ATTACHED(ThemeScope)
    Q_PROPERTY(vorlanex::AppearanceEnvironment* environment READ environment WRITE setEnvironment NOTIFY changed)
    Q_PROPERTY(QString themeID READ themeID WRITE setThemeID NOTIFY changed)
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(bool increasedContrast READ increasedContrast NOTIFY changed)
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY changed)
    Q_PROPERTY(bool reduceTransparency READ reduceTransparency NOTIFY changed)
    Q_PROPERTY(vorlanex::VorlanexColors colors READ colors NOTIFY changed)
    // Whether glass surfaces below may use liquid glass where the system offers it; true unless
    // set false here or above.
    Q_PROPERTY(bool softGlassAllowsLiquidGlass READ softGlassAllowsLiquidGlass WRITE setSoftGlassAllowsLiquidGlass
                   NOTIFY changed)
    Q_PROPERTY(bool themedIfAdopted READ themedIfAdopted WRITE setThemedIfAdopted NOTIFY changed)

public:
    explicit ThemeScope(QObject* owner);
    static ThemeScope* qmlAttachedProperties(QObject* owner) { return new ThemeScope(owner); }

    AppearanceEnvironment* environment() const { return m_environment; }
    void setEnvironment(AppearanceEnvironment* environment);
    // The id as set or inherited; colours take VorlanexTheme::named of it.
    QString themeID() const { return m_themeID; }
    void setThemeID(const QString& id);

    bool dark() const { return m_environment && m_environment->dark(); }
    bool increasedContrast() const { return m_environment && m_environment->increasedContrast(); }
    bool reduceMotion() const { return m_environment && m_environment->reduceMotion(); }
    bool reduceTransparency() const { return m_environment && m_environment->reduceTransparency(); }
    VorlanexColors colors() const;
    bool softGlassAllowsLiquidGlass() const { return m_allowsLiquidGlass; }
    void setSoftGlassAllowsLiquidGlass(bool allows);
    bool themedIfAdopted() const { return m_themedIfAdopted; }
    // Decides once, from adoptedByApp as it is now, whether the subtree is themed.
    void setThemedIfAdopted(bool ifAdopted);

Q_SIGNALS:
    void changed();

private:
    ThemeScope* inherited() const;
    // Takes the inherited values again, here and in every scope below.
    void refreshSubtree();
    void refresh();
    void watch(AppearanceEnvironment* environment);

    QObject* m_owner;
    QPointer<AppearanceEnvironment> m_setEnvironment;
    std::optional<QString> m_setThemeID;
    QPointer<AppearanceEnvironment> m_environment;
    QString m_themeID;
    bool m_themedIfAdopted = false;
    bool m_unthemed = false;  // set while the program had not adopted the themes
    std::optional<bool> m_setAllowsLiquidGlass;
    bool m_allowsLiquidGlass = true;
    QMetaObject::Connection m_environmentChanges;
};

}  // namespace vorlanex
