#pragma once

#include "BeamwispKit/HotKeys/HotKeyMap.hpp"
#include "BeamwispKit/HotKeys/HotKeyTarget.hpp"
#include "Linux/Keys/KeyGrabbing.hpp"

#include <QObject>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace beamwisp {

// The global shortcuts: registers the bindings of the map last applied and reports which the
// desktop refused. It decides nothing about a press: `onPress` does, on the main thread, on a
// later turn of the main loop, never inside the key event's dispatch. Main thread only.
class HotKeyCenter final : public QObject {
    Q_OBJECT
public:
    using Failures = std::set<HotKeyTarget, HotKeyTarget::RawValueOrder>;

    explicit HotKeyCenter(std::unique_ptr<KeyGrabbing> grabs);
    ~HotKeyCenter() override;

    std::function<void(HotKeyTarget)> onPress = [](HotKeyTarget) {};

    // Nothing happens for the map already applied while at least one binding is registered;
    // otherwise the map is kept and, unless suspended, registered.
    void apply(const HotKeyMap& map);
    // Replaces every registration with those of the kept map, numbered 1, 2, … in the targets'
    // raw-text order, and updates `failures`.
    void registerMap();
    void unregisterAll();
    void handlePress(std::uint32_t number);

    // One recorder listens at a time. While one does, the centre is suspended: nothing is
    // grabbed, presses do nothing and a new map waits. A recorder that starts takes over from the
    // one listening before, which hears `recorderChanged` and stops; only the end of the listening
    // recorder resumes the centre and registers the kept map.
    void beginRecording(const QObject* recorder);
    void endRecording(const QObject* recorder);
    const QObject* recorder() const { return m_recorder; }
    bool suspended() const { return m_recorder != nullptr; }

    const Failures& failures() const { return m_failures; }
    // False where the desktop session offers no global shortcuts.
    bool isAvailable() const { return m_grabs->isAvailable(); }
    const HotKeyMap& map() const { return m_map; }
    std::size_t registeredCount() const { return m_targets.size(); }

Q_SIGNALS:
    void failuresChanged();
    void recorderChanged();

private:
    std::unique_ptr<KeyGrabbing> m_grabs;
    Failures m_failures;
    std::map<std::uint32_t, HotKeyTarget> m_targets;
    HotKeyMap m_map;
    const QObject* m_recorder = nullptr;
};

}  // namespace beamwisp
