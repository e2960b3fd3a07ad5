/*
 * Works out the environment, theme id and liquid glass permission for one item or window and keeps
 * the results for QML. A setter stores the scope's own value, then refreshes this scope and those
 * below it, parents before children, because each takes what it lacks from the nearest scope
 * above. The same walk follows a change of parent or window and, from the top scopes, a newly
 * applied theme. A change inside an environment needs no walk, as each scope listens to the
 * environment it uses.
 */
#include "VorlanexUI/Qml/ThemeScope.hpp"

#include "VorlanexUI/Theme/SystemPalette.hpp"
#include "VorlanexUI/Theme/VorlanexThemeStore.hpp"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace vorlanex {
namespace {

// The false argument looks a scope up without making one, so walking the tree attaches nothing. A
// null object, such as the window of an item outside any window, gives null.
ThemeScope* existingScope(QObject* object) {
    return object ? qobject_cast<ThemeScope*>(qmlAttachedPropertiesObject<ThemeScope>(object, false)) : nullptr;
}

// The scope is visited before the item's children, so a child scope never inherits a value that is
// about to be replaced. Items without a scope are still walked, since there may be scopes deeper
// down.
void visitBelow(QQuickItem* item, const std::function<void(ThemeScope&)>& visit) {
    if (!item) return;
    for (QQuickItem* child : item->childItems()) {
        if (auto* scope = existingScope(child)) visit(*scope);
        visitBelow(child, visit);
    }
}

}  // namespace

ThemeScope::ThemeScope(QObject* owner) : QObject(owner), m_owner(owner) {
    if (auto* item = qobject_cast<QQuickItem*>(owner)) {
        connect(item, &QQuickItem::parentChanged, this, &ThemeScope::refreshSubtree);
        // A pop-up's items join a window (through its overlay) only when it opens; the items
        // hear it children first, so each scope takes its subtree with it.
        connect(item, &QQuickItem::windowChanged, this, &ThemeScope::refreshSubtree);
    }
    if (auto* store = VorlanexThemeStore::shared()) {
        // Only the top scopes hear the store, and take their subtrees with them in order.
        auto fromStore = [this] {
            // A scope with another above it would otherwise refresh in connection order, perhaps
            // before its parent, and take the old theme.
            if (!inherited()) refreshSubtree();
        };
        connect(store, &VorlanexThemeStore::applied, this, fromStore);
    }
    refresh();
}

void ThemeScope::setEnvironment(AppearanceEnvironment* environment) {
    if (m_setEnvironment == environment) return;
    m_setEnvironment = environment;
    refreshSubtree();
}

void ThemeScope::setThemeID(const QString& id) {
    if (m_setThemeID == id) return;
    m_setThemeID = id;
    refreshSubtree();
}

void ThemeScope::setSoftGlassAllowsLiquidGlass(bool allows) {
    if (m_setAllowsLiquidGlass == allows) return;
    m_setAllowsLiquidGlass = allows;
    refreshSubtree();
}

void ThemeScope::setThemedIfAdopted(bool ifAdopted) {
    if (ifAdopted == m_themedIfAdopted) return;
    m_themedIfAdopted = ifAdopted;
    // Adoption is read here and not followed: a program that adopts the themes later leaves this
    // subtree unthemed until the property is set again with another value.
    m_unthemed = ifAdopted && !VorlanexThemeStore::adoptedByApp;
    refreshSubtree();
}

VorlanexColors ThemeScope::colors() const {
    const std::string id = m_themeID.toStdString();
    const bool drawnDark = dark();
    const QPalette system = systemPalette(drawnDark);
    return VorlanexColors::of(
        [&](VorlanexThemeColor::Token token) { return VorlanexThemeColor::resolve(token, id, drawnDark, system); });
}

// The search starts at the parent item, so a scope never finds itself, and tries the window last.
// A window's own scope gets null and falls back to the store.
ThemeScope* ThemeScope::inherited() const {
    auto* item = qobject_cast<QQuickItem*>(m_owner);
    if (!item) return nullptr;
    for (QQuickItem* parent = item->parentItem(); parent; parent = parent->parentItem())
        if (auto* scope = existingScope(parent)) return scope;
    return existingScope(item->window());
}

void ThemeScope::refreshSubtree() {
    refresh();
    if (auto* window = qobject_cast<QQuickWindow*>(m_owner))
        visitBelow(window->contentItem(), [](ThemeScope& scope) { scope.refresh(); });
    else
        visitBelow(qobject_cast<QQuickItem*>(m_owner), [](ThemeScope& scope) { scope.refresh(); });
}

void ThemeScope::refresh() {
    const ThemeScope* above = inherited();
    auto* store = VorlanexThemeStore::shared();
    // A set environment that has been destroyed reads as null through its QPointer, so the next
    // refresh inherits again.
    AppearanceEnvironment* environment = m_setEnvironment ? m_setEnvironment.data()
                                         : above          ? above->environment()
                                         : store          ? &store->environment()
                                                          : nullptr;
    // An id set here wins even over the unthemed state; unthemed in turn comes before the scope
    // above, so an inherited "midnight" does not get through.
    const QString id = m_setThemeID ? *m_setThemeID
                       : m_unthemed ? QString::fromLatin1(VorlanexTheme::defaultID)
                       : above      ? above->themeID()
                       : store      ? QString::fromStdString(store->theme().id)
                                    : QString::fromLatin1(VorlanexTheme::defaultID);
    const bool allows = m_setAllowsLiquidGlass ? *m_setAllowsLiquidGlass
                        : above                ? above->softGlassAllowsLiquidGlass()
                                               : true;
    // This comparison must come before watch, which overwrites m_environment; after it a new
    // environment would look unchanged and no signal would go out.
    const bool same = environment == m_environment && id == m_themeID && allows == m_allowsLiquidGlass;
    watch(environment);
    m_themeID = id;
    m_allowsLiquidGlass = allows;
    if (!same) Q_EMIT changed();
}

void ThemeScope::watch(AppearanceEnvironment* environment) {
    if (environment == m_environment) return;
    // Without this the scope would still signal changes of an environment it has left.
    disconnect(m_environmentChanges);
    m_environment = environment;
    if (environment)
        m_environmentChanges = connect(environment, &AppearanceEnvironment::changed, this, &ThemeScope::changed);
}

}  // namespace vorlanex
