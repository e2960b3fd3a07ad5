/*
 * Records a global shortcut for one target and supplies the texts around the record button. While
 * recording, an application-wide event filter takes key presses and passes them to handleKeyDown,
 * which clears, cancels, refuses or stores. The bindings are not cached: each text and edit reads
 * the map from the defaults again, and store writes the whole map back. The centre knows the one
 * active recorder, so starting one makes another stop listening.
 */
#include "Beamwisp/Views/HotKeys/HotKeyRecorderModel.hpp"

#include "Beamwisp/Services/HotKeys/HotKeyText.hpp"
#include "Beamwisp/Views/Style/QtText.hpp"
#include "BeamwispKit/HotKeys/HotKeyMessages.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "Foundation/UserDefaults.hpp"

#include <QCoreApplication>
#include <QKeyEvent>

namespace beamwisp {
namespace {

// These are codes as HotKeyText::keyCode returns them, not Qt key values.
constexpr std::uint16_t deleteKey = 51, forwardDeleteKey = 117, escapeKey = 53;

// "Use Ctrl+Alt+B"; empty for no suggestion.
QString suggestionTitle(const std::optional<HotKeySpec>& suggestion) {
    return suggestion ? QStringLiteral("Use ") + qt(HotKeyText::display(*suggestion)) : QString();
}

}  // namespace

HotKeyRecorderModel::HotKeyRecorderModel(HotKeyTarget target, bool suggests, UserDefaults& defaults,
                                         HotKeyCenter& center, std::function<void()> beep, QObject* parent)
    : QObject(parent),
      m_target(target),
      m_suggests(suggests),
      m_defaults(defaults),
      m_center(center),
      m_beep(std::move(beep)) {
    // Any write of the store may be the map; the texts are cheap to make again.
    m_defaultsObservation = m_defaults.notificationCenter().addObserver(
        std::string(UserDefaults::didChangeNotification), &m_defaults,
        [this](const auto&) { QMetaObject::invokeMethod(this, &HotKeyRecorderModel::changed, Qt::QueuedConnection); });
    connect(&m_center, &HotKeyCenter::failuresChanged, this, &HotKeyRecorderModel::changed);
    // Another recorder started: this one stops listening, leaving the centre to it.
    connect(&m_center, &HotKeyCenter::recorderChanged, this, [this] {
        if (m_recording && m_center.recorder() != this) endListening();
    });
}

HotKeyRecorderModel::~HotKeyRecorderModel() {
    // Takes the event filter off and gives up the centre if this recorder still holds it, so
    // neither is left with a pointer to a destroyed object.
    stopRecording();
    m_defaults.notificationCenter().removeObserver(m_defaultsObservation);
}

QString HotKeyRecorderModel::title() const { return qt(m_target.title()); }

QString HotKeyRecorderModel::recordButtonText() const {
    if (m_recording) return QStringLiteral("Press Keys…");
    const auto spec = bound();
    return spec ? qt(HotKeyText::display(*spec)) : QStringLiteral("Record Shortcut");
}

QString HotKeyRecorderModel::recordButtonToolTip() const {
    return QStringLiteral("Click, then press a shortcut. Esc cancels, Delete clears.");
}

bool HotKeyRecorderModel::showsClearButton() const { return !m_recording && bound().has_value(); }

QString HotKeyRecorderModel::clearButtonText() const { return QStringLiteral("Clear Shortcut"); }

bool HotKeyRecorderModel::showsSuggestion() const {
    return m_suggests && !m_recording && storedMap().suggestion(m_target).has_value();
}

QString HotKeyRecorderModel::suggestionText() const { return suggestionTitle(storedMap().suggestion(m_target)); }

QString HotKeyRecorderModel::offeredSuggestionText() const {
    // Asks HotKeyMap itself and not the stored map, so the text does not depend on what is bound
    // now.
    return m_suggests ? suggestionTitle(HotKeyMap::offeredSuggestion(m_target)) : QString();
}

QString HotKeyRecorderModel::suggestionToolTip() const {
    const auto suggestion = storedMap().suggestion(m_target);
    if (!suggestion) return {};
    return QStringLiteral("Sets ") + title() + QStringLiteral(" to ") + qt(HotKeyText::display(*suggestion));
}

QString HotKeyRecorderModel::warning() const {
    // A refused key press comes before any registration failure. A failure counts only while the
    // target has a shortcut, so clearing it also clears the warning.
    if (m_rejected) return qt(*m_rejected);
    if (!m_center.failures().contains(m_target) || !bound()) return {};
    if (!m_center.isAvailable()) return QStringLiteral("Global shortcuts aren't available in this desktop session.");
    return qt(HotKeyMessages::registrationFailed);
}

void HotKeyRecorderModel::toggleRecording() {
    if (m_recording) {
        stopRecording();
    } else {
        startRecording();
    }
}

void HotKeyRecorderModel::startRecording() {
    if (m_recording) return;
    // A refusal from an earlier recording would otherwise still show as the warning.
    m_rejected.reset();
    m_recording = true;
    m_center.beginRecording(this);
    // Installed on the application object, the filter sees a press before the object it is meant
    // for, whichever window has the focus.
    QCoreApplication::instance()->installEventFilter(this);
    Q_EMIT changed();
}

void HotKeyRecorderModel::stopRecording() {
    // Read before endListening resets it. Only a recorder that was recording ends it at the
    // centre, so stopping an idle one does not disturb another.
    const bool wasRecording = m_recording;
    endListening();
    if (wasRecording) m_center.endRecording(this);
}

void HotKeyRecorderModel::endListening() {
    // The application object may already be gone when the destructor comes through here. Removing
    // a filter that is not installed does nothing.
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
    if (!m_recording) return;
    m_recording = false;
    Q_EMIT changed();
}

void HotKeyRecorderModel::useSuggestion() {
    auto map = storedMap();
    const auto suggestion = map.suggestion(m_target);
    if (!suggestion) return;
    map.set(*suggestion, m_target);
    store(map);
}

void HotKeyRecorderModel::clearShortcut() {
    auto map = storedMap();
    map.set(std::nullopt, m_target);
    store(map);
}

// Delete and Esc are recognised before the modifiers are looked at, so Ctrl+Delete also clears and
// neither key can be bound. An accepted shortcut or a clear is stored before recording stops; a
// refused press keeps recording, so the user can try another.
void HotKeyRecorderModel::handleKeyDown(int qtKey, int qtModifiers) {
    auto map = storedMap();
    const auto keyCode = HotKeyText::keyCode(qtKey);
    if (keyCode == deleteKey || keyCode == forwardDeleteKey) {
        map.set(std::nullopt, m_target);
        store(map);
        stopRecording();
        return;
    }
    if (keyCode == escapeKey) {
        stopRecording();
        return;
    }
    // The 0xFFFF only fills the spec when the key has no code; the test below then refuses it, so
    // it is never stored.
    const HotKeySpec spec{keyCode.value_or(0xFFFF), HotKeyText::modifiers(qtModifiers)};
    if (!keyCode || !spec.isValid()) {
        m_beep();
        return;
    }
    if (auto rejection = map.rejection(spec, m_target)) {
        m_rejected = std::move(rejection);
        m_beep();
        // Nothing is stored on this path, so the warning would not appear without this signal.
        Q_EMIT changed();
        return;
    }
    // Cleared before store, which emits changed and so has the warning read again.
    m_rejected.reset();
    map.set(spec, m_target);
    store(map);
    stopRecording();
}

bool HotKeyRecorderModel::eventFilter(QObject* watched, QEvent* event) {
    if (!m_recording || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    // Taken here, the press goes no further: it neither reaches a window nor comes back.
    const auto* key = static_cast<QKeyEvent*>(event);
    // Repeats of a held key are swallowed but not handled, so holding a refused shortcut beeps
    // once, not over and over.
    if (!key->isAutoRepeat()) handleKeyDown(key->key(), static_cast<int>(key->modifiers()));
    return true;
}

HotKeyMap HotKeyRecorderModel::storedMap() const {
    return HotKeyMap::fromStoredString(m_defaults.string(BeamwispDefaults::hotKeys));
}

// Replaces the bindings of all targets, so the map must come from a fresh storedMap or another
// target's change is lost. The signal updates the texts at once, while the one from the store's
// notification arrives later through the event queue.
void HotKeyRecorderModel::store(const HotKeyMap& map) {
    m_defaults.set(BeamwispDefaults::hotKeys, map.storedString());
    Q_EMIT changed();
}

std::optional<HotKeySpec> HotKeyRecorderModel::bound() const { return storedMap().spec(m_target); }

}  // namespace beamwisp
