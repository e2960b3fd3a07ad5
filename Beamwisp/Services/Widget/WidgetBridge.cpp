/*
 * Mirrors the keep-awake model into the suite shared with the widget, and applies the commands
 * found there to the model. State changes flow through `publish`, which drops a snapshot equal to
 * the last one, writes the others and signals both reload kinds. Commands flow through
 * `handleCommand`, which ends in a forced publish. Both paths share `m_last`. Work queued by the
 * bus signal holds a weak reference to `m_alive`, so it does nothing once the bridge is gone.
 */
#include "Beamwisp/Services/Widget/WidgetBridge.hpp"

#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"
#include "BeamwispKit/Remote/URLCommand.hpp"
#include "BeamwispKit/Widget/WidgetShared.hpp"

#include <QCoreApplication>

namespace beamwisp {
namespace {

WidgetBridge* s_currentBridge = nullptr;

}  // namespace

std::string WidgetBridge::interfaceName() { return WidgetShared::busInterface(); }

WidgetBridge::WidgetBridge(KeepAwakeModel& model, UserDefaults& defaults, Surroundings surroundings)
    : m_model(model),
      m_defaults(defaults),
      m_surroundings(surroundings) {
    // Only the first bridge registers; a second one made meanwhile doesn't replace it, and its
    // destructor leaves the pointer alone.
    if (!s_currentBridge) s_currentBridge = this;
    publish(WidgetSnapshot::from(m_model.state()));
    // Changes that arrive before the handling runs give one snapshot, of the state of that moment.
    m_stateObservation = std::make_unique<StateObservation>(model, m_surroundings.mainQueue,
                                                            [this] { publish(WidgetSnapshot::from(m_model.state())); });
    // The signal carries nothing: the command is read from the suite, on a later turn.
    if (auto slot = m_surroundings.sessionBus.subscribe({"", objectPath, interfaceName(), "Command"},
                                                        [alive = std::weak_ptr<const bool>(m_alive), this](Message&) {
                                                            m_surroundings.mainQueue.async([alive, this] {
                                                                if (alive.lock()) handleCommand();
                                                            });
                                                        }))
        m_commandSlot = std::move(*slot);
    if (QCoreApplication* application = QCoreApplication::instance())
        QObject::connect(application, &QCoreApplication::aboutToQuit, &m_context,
                         [this] { applicationWillTerminate(); });
    // Picks up a command left before the subscription stood, whose signal this bridge could not
    // hear.
    handleCommand();
}

WidgetBridge::~WidgetBridge() {
    if (s_currentBridge == this) s_currentBridge = nullptr;
}

WidgetBridge* WidgetBridge::current() { return s_currentBridge; }

void WidgetBridge::publish(const WidgetSnapshot& snapshot) {
    if (m_last == snapshot) return;
    m_last = snapshot;
    WidgetShared::write(snapshot, m_defaults);  // a snapshot that cannot be stored is not tried again
    emitReload(WidgetShared::widgetKind());
    emitReload(WidgetShared::controlKind());
}

void WidgetBridge::emitReload(const std::string& kind) {
    auto signal = m_surroundings.sessionBus.newSignal(objectPath, interfaceName(), "Reload");
    // A signal that can't be built or filled is dropped; the snapshot has been handed to the suite
    // before this.
    if (!signal || signal->append("s", kind.c_str()) < 0) return;
    (void)m_surroundings.sessionBus.send(*signal);
}

void WidgetBridge::handleCommand() {
    const auto command = WidgetShared::takeCommand(m_defaults, m_surroundings.clock.now());
    if (!command) return;
    const bool manual = m_model.manualHolder().has_value();
    // A start while a manual session runs, or a stop while none does, changes nothing in the model
    // but still gets an answer below.
    if (command->setAwake && !manual) m_model.applyURLCommand(URLCommand::start(std::nullopt, std::nullopt));
    if (!command->setAwake && manual) m_model.applyURLCommand(URLCommand::stop());
    // Written even when nothing changed: the widget waits for this answer.
    m_last.reset();
    // Sets `m_last` again, so a state observation that runs later with the same snapshot writes
    // nothing.
    publish(WidgetSnapshot::from(m_model.state()));
}

void WidgetBridge::applicationWillTerminate() { publish(WidgetSnapshot::notRunning()); }

}  // namespace beamwisp
