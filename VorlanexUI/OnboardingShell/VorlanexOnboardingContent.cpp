/*
 * Turns the application's highlights into the list of maps that QML shows on the welcome page.
 */
#include "VorlanexUI/OnboardingShell/VorlanexOnboardingContent.hpp"

#include <QSet>
#include <QVariantMap>

namespace vorlanex {

QVariantList VorlanexOnboardingContent::highlightRows() const {
    QVariantList rows;
    QSet<QString> seen;
    for (const auto& highlight : highlights) {
        // The text is the identity, so the first highlight wins and a later one's differing
        // systemImage is dropped.
        if (seen.contains(highlight.id())) continue;
        seen.insert(highlight.id());
        rows.append(QVariantMap{{QStringLiteral("systemImage"), highlight.systemImage},
                                {QStringLiteral("text"), highlight.text}});
    }
    return rows;
}

}  // namespace vorlanex
