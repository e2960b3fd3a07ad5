/*
 * Offers the picker model to a Qt view as variant rows and a change signal. It places its own
 * handlers between the model and the owner: a model change emits the signal and then reaches the
 * owner's handler, and a close request passes through this object to the owner's close.
 */
#include "Beamwisp/Views/KeepAwakeWhile/ProcessPickerViewModel.hpp"

#include <QVariantMap>

namespace beamwisp {

namespace {

// A process without a CPU figure still gets both CPU keys, as empty strings, so every row has the
// same shape.
QVariantMap row(std::int32_t pid, const std::string& name, const std::string& detail, std::optional<double> cpu) {
    return {{QStringLiteral("pid"), pid},
            {QStringLiteral("name"), QString::fromStdString(name)},
            {QStringLiteral("detail"), QString::fromStdString(detail)},
            {QStringLiteral("cpu"), cpu ? QString::fromStdString(ProcessPicker::cpuText(*cpu)) : QString()},
            {QStringLiteral("cpuLabel"),
             cpu ? QString::fromStdString(ProcessPicker::cpuAccessibilityLabel(*cpu)) : QString()}};
}

}  // namespace

ProcessPickerModel::Surroundings ProcessPickerViewModel::wired(ProcessPickerModel::Surroundings surroundings,
                                                               ProcessPickerViewModel* self) {
    // The owner's handler is moved into the new one before the assignment replaces it, so both get
    // called.
    surroundings.onChange = [self, told = std::move(surroundings.onChange)] {
        Q_EMIT self->changed();
        if (told) told();
    };
    surroundings.close = [self] { self->close(); };
    return surroundings;
}

// The owner's close must be taken out before wired overwrites it; otherwise close would end up
// calling itself.
ProcessPickerViewModel::ProcessPickerViewModel(ProcessPickerModel::Surroundings surroundings, QObject* parent)
    : QObject(parent),
      m_close(std::move(surroundings.close)),
      m_model(wired(std::move(surroundings), this)) {}

void ProcessPickerViewModel::setSelection(int pid) {
    // The view passes a plain int, so 0 or a negative number such as -1 clears the selection.
    m_model.setSelection(pid > 0 ? std::optional<std::int32_t>(pid) : std::nullopt);
}

QVariantList ProcessPickerViewModel::rows() const {
    QVariantList rows;
    // The typed process comes first and has no CPU figure, since that is known just for list
    // entries.
    if (const auto typed = m_model.typedPID())
        rows.append(row(*typed, m_model.typedName(*typed), anotherUsersProcess, std::nullopt));
    for (const auto& entry : m_model.filtered())
        rows.append(row(entry.pid, entry.name, entry.commandLine(), entry.cpuPercent));
    return rows;
}

void ProcessPickerViewModel::close() {
    if (m_close) m_close();
}

}  // namespace beamwisp
