#pragma once

#include "Beamwisp/Views/HUD/HUDPresenter.hpp"
#include "Linux/Notifications/UserNotifications.hpp"

namespace beamwisp {

// The heads-up display as a desktop notification, where the program cannot place a window of its
// own (Wayland): one notification, replaced by each show and taken away when the display would
// fade, and transient, so that the desktop keeps none in its history. The desktop reads it out.
class HUDNotification final : public HUDSurface {
public:
    static constexpr const char* identifier = "beamwisp.hud";

    // The notifications must outlive this.
    explicit HUDNotification(UserNotificationCenter& notifications) : m_notifications(notifications) {}

    void show(const HUDContent& content, std::optional<HUDAnchor> near) override;
    void fadeOut(std::function<void()> faded) override;
    void hide() override {}

private:
    UserNotificationCenter& m_notifications;
};

}  // namespace beamwisp
