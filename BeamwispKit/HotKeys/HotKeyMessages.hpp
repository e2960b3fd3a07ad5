#pragma once

#include <string_view>

// Texts about global shortcuts that the application shows.
namespace beamwisp::HotKeyMessages {

// Shown when the system refuses to register a shortcut.
inline constexpr std::string_view registrationFailed = "The system couldn't register this shortcut. Try another one.";

}  // namespace beamwisp::HotKeyMessages
