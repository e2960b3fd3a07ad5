#pragma once

#include "BeamwispKit/Widget/WidgetCommand.hpp"
#include "BeamwispKit/Widget/WidgetSnapshot.hpp"
#include "Foundation/AppIdentity.hpp"
#include "Foundation/Date.hpp"
#include "Foundation/UserDefaults.hpp"

#include <optional>
#include <string>
#include <string_view>

// What the application and the widget share: the names both sides use and the operations on the
// shared defaults suite through which the application publishes its snapshot and the widget leaves
// its command. The two run in separate processes and meet only in that suite and on the bus.
//
// No operation throws: a store that cannot be read reads as empty, and a record that cannot be
// encoded or stored is not written.
namespace beamwisp::WidgetShared {

// The name of the defaults suite both processes open: the app identifier followed by ".group"
// ("org.beamwisp.Beamwisp.group"). The one place that forms it.
std::string appGroup(std::string_view appID = appIdentifier());
// The widget's kind: the app identifier followed by ".widget".
std::string widgetKind(std::string_view appID = appIdentifier());
// The on/off control's kind: the app identifier followed by ".control".
std::string controlKind(std::string_view appID = appIdentifier());
// The signal the widget sends after writing a command: the app identifier followed by
// ".widget.command".
std::string commandNotification(std::string_view appID = appIdentifier());

// Where the two meet on the session bus: the widget's signal "Command" and the application's
// "Reload" (carrying the kind to reload) go out from this object path on this interface, the app
// identifier followed by ".Widget".
inline constexpr std::string_view busObjectPath = "/org/beamwisp/Beamwisp/Widget";
std::string busInterface(std::string_view appID = appIdentifier());

inline constexpr std::string_view snapshotKey = "beamwisp.widget.snapshot";
inline constexpr std::string_view commandKey = "beamwisp.widget.command";
// How long the widget waits, after its signal, for a snapshot that acknowledges its command.
inline constexpr double acknowledgeTimeout = 1.5;
// How old a command may be and still be carried out, in seconds.
inline constexpr double commandLifetime = 10;

// The snapshot under snapshotKey; notRunning() when there is none or it does not decode.
WidgetSnapshot readSnapshot(const UserDefaults& defaults);
// Replaces the snapshot under snapshotKey with this one's JSON. False, with nothing written, when
// it cannot be encoded or stored.
bool write(const WidgetSnapshot& snapshot, UserDefaults& defaults);

// The command under commandKey, left in place; absent when there is none or it does not decode.
std::optional<WidgetCommand> readCommand(const UserDefaults& defaults);
// Replaces the command under commandKey with this one's JSON. False, with nothing written, when
// it cannot be encoded or stored.
bool write(const WidgetCommand& command, UserDefaults& defaults);

// Takes the pending command: a command that decodes is removed in the same step as it is read,
// so of several takers, in any processes, exactly one gets it; it is then returned only when
// fresh at `now` (a stale or future-dated one is dropped silently). Data that does not decode
// stays where it is until the next command replaces it. Absent, with the store unchanged, when
// the store cannot be changed.
std::optional<WidgetCommand> takeCommand(UserDefaults& defaults, Date now);

}  // namespace beamwisp::WidgetShared
