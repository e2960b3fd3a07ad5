/*
 * Gives each kind the condition that a new entry of that kind starts from.
 */
#include "BeamwispKit/Automation/ConditionKind.hpp"

#include "BeamwispKit/Automation/Condition.hpp"

namespace beamwisp {

Condition ConditionKind::templateCondition() const {
    switch (static_cast<Case>(*this)) {
    case onACPower: return Condition::OnACPower{};
    case externalDisplay: return Condition::ExternalDisplay{};
    // Starts without networks, so isComplete is false until one is added.
    case wifi: return Condition::Wifi{};
    case schedule: return Condition::Schedule{ScheduleWindow::officeHours()};
    case app: return Condition::App{};
    case process: return Condition::Process{};
    case folderBusy: return Condition::FolderBusy{};
    case cameraOrMicrophone: return Condition::CameraOrMicrophone{};
    case volumeMounted: return Condition::VolumeMounted{};
    case cpuAbove: return Condition::CPUAbove{50, 5};
    case audioPlaying: return Condition::AudioPlaying{};
    case bluetoothConnected: return Condition::BluetoothConnected{};
    case vpnConnected: return Condition::VPNConnected{};
    // Leaves the switch for the return below, which gives the function a value on every path.
    // Without a default label, compilers can warn about a kind that has no case here.
    case calendarEvent: break;
    }
    return Condition::CalendarEvent{};
}

}  // namespace beamwisp
