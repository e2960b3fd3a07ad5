#include "Beamwisp/Views/Panel/DisplayRowModel.hpp"

#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"

namespace beamwisp {

DisplayRowModel::DisplayRowModel(KeepAwakeModel& model, QObject* parent) : QObject(parent), m_model(&model) {
    connect(&model, &KeepAwakeModel::stateChanged, this, &DisplayRowModel::changed);
    connect(&model, &KeepAwakeModel::settingsChanged, this, [this] {
        m_written.reset();
        Q_EMIT changed();
    });
}

bool DisplayRowModel::on() const {
    if (!m_model) return false;
    if (const auto manual = m_model->controller().manual()) return manual->wantsDisplay;
    return m_written.value_or(m_model->settings().keepDisplayOn);
}

void DisplayRowModel::setOn(bool on) {
    if (!m_model || on == this->on()) return;
    // Without a session the setting is written now and read back by the model a little later;
    // until then the switch shows what was written.
    if (!m_model->controller().manual()) m_written = on;
    m_model->setKeepDisplayOn(on);
    Q_EMIT changed();
}

QString DisplayRowModel::help() const {
    if (m_model && m_model->manualHolder()) return QStringLiteral("Applies to this session.");
    return QStringLiteral("Applies to the next session.");
}

}  // namespace beamwisp
