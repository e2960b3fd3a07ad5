/*
 * Decides when a permission row offers its button and supplies the text and symbol for each state.
 */
#include "VorlanexUI/OnboardingShell/VorlanexOnboardingPermission.hpp"

namespace vorlanex {

bool showsAction(VorlanexOnboardingPermissionState state, bool hasAction) {
    // A row in askedOnFirstUse shows no button even if it has an action.
    return state == VorlanexOnboardingPermissionState::notYet && hasAction;
}

QString label(VorlanexOnboardingPermissionState state) {
    switch (state) {
    case VorlanexOnboardingPermissionState::granted: return QStringLiteral("Granted");
    case VorlanexOnboardingPermissionState::notYet: return QStringLiteral("Not yet");
    case VorlanexOnboardingPermissionState::askedOnFirstUse: return QStringLiteral("Asked on first use");
    }
    // Reached only by a value outside the enum, for instance from a cast; a new state needs its
    // own case here and in symbol().
    return {};
}

QString symbol(VorlanexOnboardingPermissionState state) {
    switch (state) {
    case VorlanexOnboardingPermissionState::granted: return QStringLiteral("checkmark.circle.fill");
    case VorlanexOnboardingPermissionState::notYet: return QStringLiteral("circle.dashed");
    case VorlanexOnboardingPermissionState::askedOnFirstUse: return QStringLiteral("clock");
    }
    return {};
}

}  // namespace vorlanex
