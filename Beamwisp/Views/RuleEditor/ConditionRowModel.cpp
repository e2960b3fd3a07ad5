/*
 * Shows the condition held behind a binding as values for QML and turns edits back into whole
 * conditions. The constructor picks a child editor or note by the condition's kind; the editors
 * keep no condition of their own but read and write through lambdas that come back to this row.
 * Getters copy the condition, look at it as the one type they serve and fall back to an empty or
 * zero value when it is another. Edits, from QML or from a child, end in write(), which sets the
 * binding and then signals conditionChanged.
 */
#include "Beamwisp/Views/RuleEditor/ConditionRowModel.hpp"

#include "Beamwisp/Views/Style/QtText.hpp"
#include "BeamwispKit/Automation/FolderNames.hpp"
#include "BeamwispKit/Panel/Glossary.hpp"

#include <algorithm>

namespace beamwisp {

namespace {

// The limits apply when a CPU value is edited, not when it is read: a stored 3 percent is shown as
// 3 until the percentage is set again.
constexpr std::int64_t minimumPercent = 5;
constexpr std::int64_t maximumPercent = 100;
constexpr std::int64_t minimumMinutes = 1;
constexpr std::int64_t maximumMinutes = 60;

// An empty name means any volume or device: stored as no name at all.
std::optional<std::string> nameOrNone(const QString& text) {
    // The getters turn a missing name back into empty text, so a cleared field also reads back as
    // empty.
    if (text.isEmpty()) return std::nullopt;
    return text.toStdString();
}

}  // namespace

// The children have this row as their parent, so Qt deletes them with it and their lambdas can
// capture a plain this. A child pointer whose kind doesn't match stays null.
ConditionRowModel::ConditionRowModel(Binding<Condition> condition, std::function<void()> remove,
                                     const ConditionEditorServices& services, QObject* parent)
    : QObject(parent),
      m_condition(std::move(condition)),
      m_remove(std::move(remove)),
      m_services(services) {
    // The kind is read once, here, so the binding must already hold a condition of the row's final
    // kind.
    switch (static_cast<ConditionKind::Case>(m_condition.get().kind())) {
    case ConditionKind::wifi:
        m_wifi =
            new WiFiEditorModel({[this] {
                                     // The copy needs a name: get() returns by value and as()
                                     // gives a pointer into that value, which would dangle if
                                     // taken from the temporary.
                                     const Condition held = m_condition.get();
                                     const auto* wifi = held.as<Condition::Wifi>();
                                     return wifi ? wifi->ssids : std::vector<std::string>{};
                                 },
                                 [this](std::vector<std::string> ssids) { write(Condition::Wifi{std::move(ssids)}); }},
                                m_services, this);
        break;
    case ConditionKind::schedule:
        m_schedule =
            new ScheduleEditorModel({[this] {
                                         const Condition held = m_condition.get();
                                         const auto* schedule = held.as<Condition::Schedule>();
                                         // Office hours stand in just when the held condition is
                                         // not a schedule.
                                         return schedule ? schedule->window : ScheduleWindow::officeHours();
                                     },
                                     [this](ScheduleWindow window) { write(Condition::Schedule{std::move(window)}); }},
                                    m_services, this);
        break;
    case ConditionKind::volumeMounted:
        m_volume = new VolumeNameFieldModel(
            {[this] {
                 const Condition held = m_condition.get();
                 const auto* volume = held.as<Condition::VolumeMounted>();
                 return volume && volume->name ? *volume->name : std::string();
             },
             [this](std::string name) { write(Condition::VolumeMounted{nameOrNone(QString::fromStdString(name))}); }},
            m_services, this);
        break;
    case ConditionKind::app:
        m_app = new AppChooserModel(
            [this] {
                // Another kind gives an empty choice, with neither bundle ID nor name.
                const Condition held = m_condition.get();
                const auto* app = held.as<Condition::App>();
                return app ? AppChoice{app->bundleID, app->name} : AppChoice{};
            },
            [this](const std::string& bundleID, const std::string& name) {
                // The condition is read again at the moment of choosing, so a mode set since the
                // row was made is kept. Running is the mode when no app condition is held.
                const Condition held = m_condition.get();
                const auto* app = held.as<Condition::App>();
                write(Condition::App{bundleID, name, app ? app->mode : AppWatchMode(AppWatchMode::running)});
            },
            m_services, this);
        break;
    case ConditionKind::calendarEvent:
        // The note gets the permissions alone, as it reports access and edits nothing in the
        // condition.
        m_calendarNote = new CalendarAccessNoteModel(m_services.permissions, this);
        break;
    case ConditionKind::bluetoothConnected:
        // The Bluetooth permission is optional. Without it the note pointer stays null, while the
        // device name can still be edited.
        if (m_services.bluetooth)
            m_bluetoothNote =
                new BluetoothAccessNoteModel(*m_services.bluetooth, m_services.permissions.openBluetoothSettings, this);
        break;
    default: break;
    }
}

// QML reads kind, title and symbol as constants, so a write must keep the kind or these three
// would go stale.
QString ConditionRowModel::kind() const { return qt(m_condition.get().kind().rawValue()); }
QString ConditionRowModel::title() const { return qt(m_condition.get().kind().title()); }
QString ConditionRowModel::symbol() const { return qt(m_condition.get().kind().symbol()); }

// The binding is set before the signal, so a slot that reads the row again gets the new value.
// Nothing is compared first: writing an equal condition signals too.
void ConditionRowModel::write(Condition condition) {
    m_condition.set(std::move(condition));
    Q_EMIT conditionChanged();
}

QString ConditionRowModel::processName() const {
    const Condition held = m_condition.get();
    const auto* process = held.as<Condition::Process>();
    return process ? qt(process->name) : QString();
}

// Unlike a device or volume name, an empty process name is stored as an empty string.
void ConditionRowModel::setProcessName(const QString& name) { write(Condition::Process{name.toStdString()}); }

QString ConditionRowModel::deviceName() const {
    const Condition held = m_condition.get();
    const auto* device = held.as<Condition::BluetoothConnected>();
    // A condition of another kind and a device condition without a name both read as empty text.
    return device && device->name ? qt(*device->name) : QString();
}

void ConditionRowModel::setDeviceName(const QString& name) { write(Condition::BluetoothConnected{nameOrNone(name)}); }

int ConditionRowModel::cpuPercent() const {
    const Condition held = m_condition.get();
    const auto* cpu = held.as<Condition::CPUAbove>();
    return cpu ? static_cast<int>(cpu->percent) : 0;
}

void ConditionRowModel::setCPUPercent(int percent) {
    // A condition is written whole, so the held minutes go along unchanged: setting 3 percent
    // while 10 minutes are held writes 5 percent and 10 minutes. The setter writes a CPU condition
    // whatever is held, so call it on a CPU row.
    write(Condition::CPUAbove{std::clamp<std::int64_t>(percent, minimumPercent, maximumPercent), cpuMinutes()});
}

int ConditionRowModel::cpuMinutes() const {
    const Condition held = m_condition.get();
    const auto* cpu = held.as<Condition::CPUAbove>();
    return cpu ? static_cast<int>(cpu->minutes) : 0;
}

void ConditionRowModel::setCPUMinutes(int minutes) {
    // The mirror case: the percentage is kept and 90 minutes become 60.
    write(Condition::CPUAbove{cpuPercent(), std::clamp<std::int64_t>(minutes, minimumMinutes, maximumMinutes)});
}

QString ConditionRowModel::cpuPercentLabel() const {
    return QStringLiteral("Above ") + QString::number(cpuPercent()) + QStringLiteral("%");
}

QString ConditionRowModel::cpuMinutesLabel() const {
    return QStringLiteral("For ") + QString::number(cpuMinutes()) + QStringLiteral(" min");
}

QStringList ConditionRowModel::appModes() const {
    QStringList titles;
    // The order of allCases() gives the menu its order, and setAppModeIndex() looks an index up in
    // the same list.
    for (const auto mode : AppWatchMode::allCases()) titles.append(qt(mode.title()));
    return titles;
}

int ConditionRowModel::appModeIndex() const {
    const Condition held = m_condition.get();
    const auto* app = held.as<Condition::App>();
    // The case's numeric value serves as the index, which relies on the cases counting from 0 in
    // the order of allCases().
    return app ? static_cast<int>(static_cast<AppWatchMode::Case>(app->mode)) : 0;
}

void ConditionRowModel::setAppModeIndex(int index) {
    const auto modes = AppWatchMode::allCases();
    // An index outside the list writes nothing, such as the -1 a combo box reports without a
    // selection.
    if (index < 0 || static_cast<std::size_t>(index) >= modes.size()) return;
    const Condition held = m_condition.get();
    const auto* app = held.as<Condition::App>();
    write(Condition::App{app ? app->bundleID : "", app ? app->name : "", modes[static_cast<std::size_t>(index)]});
    // write() signals for this row alone, so the chooser is told separately to have its bundle ID
    // and title read again.
    if (m_app) m_app->appChangedOutside();
}

QString ConditionRowModel::folderPath() const {
    const Condition held = m_condition.get();
    const auto* folder = held.as<Condition::FolderBusy>();
    return folder ? qt(folder->path) : QString();
}

QString ConditionRowModel::folderTitle() const {
    const Condition held = m_condition.get();
    const auto* folder = held.as<Condition::FolderBusy>();
    // An empty path counts as no choice, the same as a condition of another kind.
    if (!folder || folder->path.empty()) return QStringLiteral("No folder chosen");
    return qt(FolderNames::display(folder->path, m_services.user().homeFolder()));
}

// The property is constant for QML, so nothing in this map may depend on the condition.
QVariantMap ConditionRowModel::texts() const {
    return {{"remove", QStringLiteral("Remove Condition")},
            {"processField", QStringLiteral("Process Name")},
            {"processPlaceholder", qt(Glossary::example("ffmpeg or rsync"))},
            {"deviceField", QStringLiteral("Device Name")},
            {"devicePlaceholder", QStringLiteral("Any connected device")},
            {"cameraCaption", QStringLiteral("Any app using the camera or microphone. Beamwisp never turns them on.")},
            {"volumeField", QStringLiteral("Volume Name")},
            {"mode", QStringLiteral("When")},
            {"choose", QStringLiteral("Choose\u2026")}};
}

void ConditionRowModel::chooseFolder() {
    if (!m_services.chooseFolder) return;
    // The answer may come after the row is gone. The weak pointer expires with m_alive, so the
    // callback checks it before it touches this.
    m_services.chooseFolder(folderMessage, folderPrompt,
                            [this, alive = std::weak_ptr<bool>(m_alive)](const std::string& path) {
                                if (alive.lock()) write(Condition::FolderBusy{path});
                            });
}

void ConditionRowModel::remove() {
    if (m_remove) m_remove();
}

}  // namespace beamwisp
