#include "Beamwisp/Services/HotKeys/HotKeyCenter.hpp"

namespace beamwisp {

HotKeyCenter::HotKeyCenter(std::unique_ptr<KeyGrabbing> grabs) : m_grabs(std::move(grabs)) {
    // The press arrives inside the grab's event dispatch; it is handled on a later turn, and not
    // at all when the centre is gone by then.
    m_grabs->setPressHandler([this](std::uint32_t number) {
        QMetaObject::invokeMethod(
            this, [this, number] { handlePress(number); }, Qt::QueuedConnection);
    });
}

HotKeyCenter::~HotKeyCenter() { m_grabs->releaseAll(); }

void HotKeyCenter::apply(const HotKeyMap& map) {
    if (map == m_map && !m_targets.empty()) return;
    m_map = map;
    if (!suspended()) registerMap();
}

void HotKeyCenter::registerMap() {
    unregisterAll();
    if (m_map.bindings.empty()) {
        m_failures.clear();
        Q_EMIT failuresChanged();  // told even when it was empty already
        return;
    }
    Failures failures;
    std::uint32_t number = 0;
    for (const auto& [target, spec] : m_map.bindings) {  // raw-text order: openPanel, then toggle
        ++number;
        if (m_grabs->grab(number, spec)) {
            m_targets.emplace(number, target);
        } else {
            failures.insert(target);
        }
    }
    if (failures == m_failures) return;
    m_failures = std::move(failures);
    Q_EMIT failuresChanged();
}

void HotKeyCenter::unregisterAll() {
    m_grabs->releaseAll();
    m_targets.clear();
}

void HotKeyCenter::beginRecording(const QObject* recorder) {
    if (recorder == m_recorder) return;
    m_recorder = recorder;
    unregisterAll();
    Q_EMIT recorderChanged();
}

void HotKeyCenter::endRecording(const QObject* recorder) {
    if (recorder != m_recorder) return;
    m_recorder = nullptr;
    registerMap();
    Q_EMIT recorderChanged();
}

void HotKeyCenter::handlePress(std::uint32_t number) {
    if (suspended()) return;
    const auto found = m_targets.find(number);
    if (found == m_targets.end()) return;  // released since the press was queued
    onPress(found->second);
}

}  // namespace beamwisp
