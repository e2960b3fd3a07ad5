#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace vorlanex {

class VorlanexOnboardingModel;

enum class VorlanexOnboardingPermissionState { granted, notYet, askedOnFirstUse };

// Whether a row in `state` with an action offers it: only while not yet granted.
bool showsAction(VorlanexOnboardingPermissionState state, bool hasAction);
// "Granted", "Not yet", "Asked on first use".
QString label(VorlanexOnboardingPermissionState state);
// The symbol beside the label.
QString symbol(VorlanexOnboardingPermissionState state);

// One row of the permissions page. The application probes its state and supplies the action that
// starts the grant; the library knows no permission of its own.
struct VorlanexOnboardingPermission {
    using Action = std::function<void(VorlanexOnboardingModel&)>;

    QString id;
    QString title;
    QString detail;
    QString systemImage;
    VorlanexOnboardingPermissionState state = VorlanexOnboardingPermissionState::notYet;
    std::optional<QString> actionTitle;
    Action action;

    // A button, and one pending action, needs the state notYet, a title and an action.
    bool offersAction() const { return actionTitle && showsAction(state, static_cast<bool>(action)); }
};

}  // namespace vorlanex
