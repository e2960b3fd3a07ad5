/*
 * Derives an appearance from a followed environment or the desktop value, lays any forced dark
 * setting over it and caches the result. Changes to these inputs go through update, which
 * recomputes and signals only on a difference, so a change travels down a chain of followers.
 */
#include "VorlanexUI/Appearance/AppearanceEnvironment.hpp"

namespace vorlanex {

AppearanceEnvironment::AppearanceEnvironment(QObject* parent) : QObject(parent) {}

AppearanceEnvironment::AppearanceEnvironment(const AppearanceEnvironment& source, std::optional<bool> forcedDark,
                                             QObject* parent)
    : QObject(parent),
      m_source(&source),
      m_forcedDark(forcedDark),
      m_current(computed()) {
    connect(&source, &AppearanceEnvironment::changed, this, [this] { update([] {}); });
    // Clearing m_source before the recompute makes computed fall back to m_desktop instead of
    // reading a destroyed object.
    connect(&source, &QObject::destroyed, this, [this] { update([this] { m_source = nullptr; }); });
}

void AppearanceEnvironment::setDesktop(const Appearance& appearance) {
    update([&] { m_desktop = appearance; });
}

void AppearanceEnvironment::forceDark(std::optional<bool> dark) {
    update([&] { m_forcedDark = dark; });
}

Appearance AppearanceEnvironment::computed() const {
    Appearance result = m_source ? m_source->appearance() : m_desktop;
    // Only dark is overridden: false over a dark, increased-contrast source gives light with the
    // contrast kept.
    if (m_forcedDark) result.dark = *m_forcedDark;
    return result;
}

void AppearanceEnvironment::update(const std::function<void()>& change) {
    change();
    const auto now = computed();
    if (now == m_current) return;
    m_current = now;
    Q_EMIT changed();
}

}  // namespace vorlanex
