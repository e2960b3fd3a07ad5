/*
 * Builds the settings, About and onboarding windows from one set of services and makes the view
 * models behind the settings tabs. `SettingsWindow` calls back into `makeTabModel` when it needs a
 * tab's model, and that picks the builder for the tab. The builders for General, Safety,
 * Automation and Advanced make the main model under the given parent, then hand it the models of
 * its sections, leaving out those whose optional service is null. The rule editor's sheet and the
 * services for its conditions are made on first use and kept for later edits.
 */
#include "Beamwisp/Views/SettingsWindow/SettingsWindows.hpp"

#include "Beamwisp/Services/Agents/AgentServices.hpp"
#include "Beamwisp/Services/ClosedLid/ClosedLidController.hpp"
#include "Beamwisp/Services/HotKeys/HotKeyCenter.hpp"
#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"
#include "Beamwisp/Services/LoginItem/LoginItem.hpp"
#include "Beamwisp/Views/ActivitySettings/ActivitySettingsTabModel.hpp"
#include "Beamwisp/Views/AdvancedSettings/AdvancedSettingsModel.hpp"
#include "Beamwisp/Views/AdvancedSettings/DriveChooser.hpp"
#include "Beamwisp/Views/AdvancedSettings/DriveKeepAliveSectionModel.hpp"
#include "Beamwisp/Views/AgentViews/AgentHooksSectionModel.hpp"
#include "Beamwisp/Views/AgentViews/AgentsSettingsSectionModel.hpp"
#include "Beamwisp/Views/AutomationSettings/AutomationSettingsModel.hpp"
#include "Beamwisp/Views/AutomationSettings/AutomationSettingsServices.hpp"
#include "Beamwisp/Views/ClosedLid/ClosedLidSettingsSectionModel.hpp"
#include "Beamwisp/Views/EventHooks/EventHooksSectionModel.hpp"
#include "Beamwisp/Views/GeneralSettings/GeneralSettingsModel.hpp"
#include "Beamwisp/Views/HotKeys/HotKeyRecorderModel.hpp"
#include "Beamwisp/Views/NotificationSettings/NotificationSettingsServices.hpp"
#include "Beamwisp/Views/RuleEditor/ConditionEditorServices.hpp"
#include "Beamwisp/Views/RuleEditor/RuleEditorModel.hpp"
#include "Beamwisp/Views/RuleEditor/RuleEditorSheet.hpp"
#include "Beamwisp/Views/SafetySettings/SafetySettingsModel.hpp"
#include "Beamwisp/Views/ScheduledRuns/ScheduledRunsSectionModel.hpp"
#include "Beamwisp/Views/SessionsSettings/DurationSettingsModel.hpp"
#include "Beamwisp/Views/Settings/SystemBeep.hpp"
#include "Beamwisp/Views/SettingsBackup/BackupSettingsSectionModel.hpp"
#include "Beamwisp/Views/SettingsBackup/SettingsFileDialogs.hpp"
#include "Beamwisp/Views/StatusItem/AppIcon.hpp"
#include "BuildInfo.hpp"
#include "Foundation/UserContext.hpp"
#include "VorlanexUI/Help/VorlanexAboutModel.hpp"
#include "VorlanexUI/Settings/VorlanexAppearanceSettingsModel.hpp"
#include "VorlanexUI/Theme/VorlanexThemeStore.hpp"
#include "VorlanexUpdates/Views/UpdatesSettingsModel.hpp"
#include "VorlanexUpdates/VorlanexUpdater.hpp"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace beamwisp {
namespace {

// Starts a desktop program and forgets it.
void launchDetached(const std::string& path, const std::vector<std::string>& arguments) {
    QStringList list;
    for (const auto& argument : arguments) list.append(QString::fromStdString(argument));
    QProcess::startDetached(QString::fromStdString(path), list);
}

}  // namespace

SettingsWindows::SettingsWindows(Services services) : m_services(std::move(services)) {
    // The tab model callback holds `this`, so this object must outlive the window and stay at one
    // address. No tab model is made yet: that waits until the window is shown.
    m_settingsWindow = std::make_unique<SettingsWindow>(SettingsWindow::Environment{
        .engine = m_services.engine,
        .defaults = m_services.defaults,
        .tabModels = [this](SettingsTab tab, QObject* parent) { return makeTabModel(tab, parent); },
        .visibleHeight = []() -> std::optional<double> {
            // Asked each time the settings views are built, so a changed screen counts from the
            // next opening. The available geometry leaves out areas the desktop reserves, where
            // the platform reports them.
            if (QScreen* screen = QGuiApplication::primaryScreen()) return screen->availableGeometry().height();
            return std::nullopt;
        },
        .focused = [item = m_services.loginItem] { item->refresh(); },
    });
    m_aboutWindow = std::make_unique<AboutWindow>(m_services.engine, [](QObject* parent) -> QObject* {
        return new vorlanex::VorlanexAboutModel(QStringLiteral("Beamwisp"), QStringLiteral("Keep Awake"),
                                                {QString::fromUtf8(BuildInfo::shortVersion),
                                                 QString::fromUtf8(BuildInfo::build),
                                                 QString::fromUtf8(BuildInfo::copyright), AppIcon::url(192)},
                                                parent);
    });
    m_onboarding = std::make_unique<OnboardingWindow>(OnboardingWindow::Environment{
        .engine = m_services.engine,
        .defaults = m_services.defaults,
        .delay =
            [](double seconds, std::function<void()> work) {
                // The timer counts whole milliseconds: 0.25 seconds gives 250, and rounding keeps
                // a product just under a whole number from losing one. With the application object
                // as context, the work runs on its thread and not after it is gone.
                QTimer::singleShot(static_cast<int>(std::lround(seconds * 1000)), QCoreApplication::instance(),
                                   std::move(work));
            },
        .loginItem = m_services.loginItem,
        .shortcutRecorder = [this](QObject* parent) -> QObject* {
            // Looked up at each call, since the hot keys may be absent; the caller then gets
            // nullptr in place of a recorder.
            HotKeyCenter* hotKeys = m_services.hotKeys();
            if (!hotKeys) return nullptr;
            return new HotKeyRecorderModel(HotKeyTarget::toggle, true, m_services.defaults, *hotKeys, systemBeep(),
                                           parent);
        },
        .notifications =
            [this] {
                // This lambda is called on the spot, so what is stored is the pair of functions
                // and not a maker of them. Just these two are moved out of the notification
                // services.
                auto services = systemNotificationSettingsServices(m_services.notifications, launchDetached);
                return OnboardingNotificationsRowModel::Services{std::move(services.readPermission),
                                                                 std::move(services.openSettings)};
            }(),
    });
}

SettingsWindows::~SettingsWindows() = default;

void SettingsWindows::showSettings() {
    // Null after `closeSettingsAndAbout`, which makes a later call do nothing.
    if (m_settingsWindow) m_settingsWindow->show();
}

void SettingsWindows::showAbout() {
    if (m_aboutWindow) m_aboutWindow->show();
}

void SettingsWindows::releaseClosedSettings() {
    if (m_settingsWindow) m_settingsWindow->release();
}

void SettingsWindows::closeSettingsAndAbout() {
    // Only the constructor makes these two windows, so they do not come back after this. The
    // onboarding window and the rule editor's sheet are not touched.
    m_settingsWindow.reset();
    m_aboutWindow.reset();
}

// The view model of a settings tab, made anew each time the tab is selected.
QObject* SettingsWindows::makeTabModel(SettingsTab tab, QObject* parent) {
    // With no default case, a compiler can warn when a new tab has no builder; the return at the
    // end serves values outside the enumeration.
    switch (tab) {
    case SettingsTab::general: return makeGeneralTabModel(parent);
    case SettingsTab::sessions: {
        auto* sessions = new DurationSettingsModel(m_services.defaults, systemBeep(), parent);
        sessions->adoptNotifications(new NotificationSettingsModel(
            m_services.defaults, systemNotificationSettingsServices(m_services.notifications, launchDetached)));
        return sessions;
    }
    case SettingsTab::activity:
        // Without agent services there is no activity to read, and the tab gets a null model.
        return m_services.agents ? new ActivitySettingsTabModel(m_services.agents->activity(), m_services.clock, parent)
                                 : nullptr;
    case SettingsTab::safety: return makeSafetyTabModel(parent);
    case SettingsTab::advanced: return makeAdvancedTabModel(parent);
    case SettingsTab::automation: return makeAutomationTabModel(parent);
    }
    return nullptr;
}

// The General tab with its sections: the theme, the two global shortcuts' recorders and updates.
QObject* SettingsWindows::makeGeneralTabModel(QObject* parent) {
    // The explicit `std::function` gives both branches of the choice one type, which a lambda and
    // nullptr do not have in common. Without an onboarding window the model is given an empty
    // function.
    auto* general = new GeneralSettingsModel(
        m_services.defaults, m_services.loginItem, {},
        m_onboarding ? std::function<void()>([this] { m_onboarding->showOnboardingWindow(); }) : nullptr, parent);
    // Taking a `QObject*` makes each variant hold that type, whatever model class goes in, so that
    // QML gets an object it can read.
    const auto section = [](QObject* model) { return QVariant::fromValue(model); };
    QVariantMap sections;
    // A key is present only when its service is: with neither a theme store nor hot keys, the map
    // holds just "updates".
    if (auto* themes = m_services.themeStore)
        sections.insert(QStringLiteral("appearance"),
                        section(new vorlanex::VorlanexAppearanceSettingsModel(*themes, themes->environment())));
    if (HotKeyCenter* hotKeys = m_services.hotKeys()) {
        const auto recorder = [this, hotKeys](HotKeyTarget target) {
            return new HotKeyRecorderModel(target, false, m_services.defaults, *hotKeys, systemBeep());
        };
        sections.insert(QStringLiteral("toggleShortcut"), section(recorder(HotKeyTarget::toggle)));
        sections.insert(QStringLiteral("panelShortcut"), section(recorder(HotKeyTarget::openPanel)));
    }
    sections.insert(QStringLiteral("updates"),
                    section(new vorlanex::UpdatesSettingsModel(vorlanex::VorlanexUpdater::shared())));
    general->adoptSections(std::move(sections));
    return general;
}

// The Safety tab with the closed-lid section, where the program has closed-lid mode.
QObject* SettingsWindows::makeSafetyTabModel(QObject* parent) {
    auto* safety = SafetySettingsModel::following(m_services.defaults, m_services.model, parent);
    if (m_services.closedLid)
        safety->adoptClosedLidSection(
            ClosedLidSettingsSectionModel::following(*m_services.closedLid, m_services.model));
    return safety;
}

// The Automation tab: its rule editor in a sheet over the settings window, and the agents' and
// scheduled runs' sections where the agent services run.
QObject* SettingsWindows::makeAutomationTabModel(QObject* parent) {
    // The pane does not present the editor itself: it calls back with itself as the owner and gets
    // what `presentRuleEditor` returns.
    auto* pane = new AutomationSettingsModel(
        m_services.defaults, systemQuickRulesServices(m_services.shellBus, m_services.engine), UserContext::current(),
        [this](AutomationSettingsModel& owner, const Rule& rule, bool isNew) {
            return presentRuleEditor(owner, rule, isNew);
        },
        parent);
    // The four sections are added together or not at all, "eventHooks" included, which itself
    // takes nothing from the agent services.
    if (AgentServices* agents = m_services.agents) {
        const auto section = [](QObject* model) { return QVariant::fromValue(model); };
        pane->adoptSections({
            {QStringLiteral("agents"),
             section(AgentsSettingsSectionModel::following(m_services.defaults, agents->agents()))},
            {QStringLiteral("agentHooks"), section(new AgentHooksSectionModel(agents->hooks()))},
            {QStringLiteral("eventHooks"),
             section(new EventHooksSectionModel(m_services.defaults, listSystemShortcuts))},
            {QStringLiteral("scheduledRuns"),
             section(ScheduledRunsSectionModel::following(agents->runs(), UserContext::current(), systemBeep()))},
        });
    }
    return pane;
}

// The rule editor's sheet over the settings window; its save and cancel go back to the pane while
// the pane is there.
bool SettingsWindows::presentRuleEditor(AutomationSettingsModel& pane, const Rule& rule, bool isNew) {
    // One sheet serves every edit, so the raw pointer held by the callbacks stays good as long as
    // this object keeps the sheet.
    if (!m_ruleEditorSheet) m_ruleEditorSheet = std::make_unique<RuleEditorSheet>(m_services.engine);
    RuleEditorSheet* sheet = m_ruleEditorSheet.get();
    // The pane goes when its tab is left or the window closes, and this pointer then turns null by
    // itself.
    QPointer<AutomationSettingsModel> owner(&pane);
    auto* editor = new RuleEditorModel(
        isNew,
        [sheet, owner](Rule edited) {
            // The sheet closes in either case; with the pane gone, the edited rule is dropped.
            sheet->dismiss();
            if (owner) owner->saveEdited(edited);
        },
        [sheet, owner] {
            sheet->dismiss();
            if (owner) owner->cancelEditing();
        },
        rule, RuleEditorModel::editable(rule), conditionEditors());
    // The sheet is given a null window when the settings window has been released or closed for
    // good.
    return sheet->present(editor, m_settingsWindow ? m_settingsWindow->window() : nullptr);
}

// What the rule editor's condition rows read and ask of the system, made when first asked for;
// it lives as long as the windows, so editors made over it never outlive it.
ConditionEditorServices& SettingsWindows::conditionEditors() {
    // Filled once and then kept, so the reference returned stays valid from one edit to the next.
    if (!m_conditionEditors)
        m_conditionEditors = std::make_unique<ConditionEditorServices>(
            systemConditionEditorServices(m_services.sessionBus, m_services.calendarStore, m_services.engine));
    return *m_conditionEditors;
}

// The Advanced tab: the drives over the mount table, the settings file through Qt's file dialogs,
// and the reset, after which automatic rules are on again.
QObject* SettingsWindows::makeAdvancedTabModel(QObject* parent) {
    auto* advanced = new AdvancedSettingsModel(
        m_services.defaults,
        [model = QPointer<KeepAwakeModel>(&m_services.model)] {
            if (model) model->setAutomaticEnabled(true);
        },
        parent);
    // The drives, command line and backup sections depend on no optional service, so they are
    // added without a check.
    advanced->adoptDrives(new DriveKeepAliveSectionModel(
        m_services.defaults, {.volumes = DriveVolumeAccess::over(VolumeTable()),
                              .choose = chooseDriveFolders,
                              .background = DriveKeepAliveSectionModel::pool(m_services.mainQueue),
                              .beep = systemBeep()}));
    advanced->adoptCommandLine(makeCommandLineSection(m_services.agentTool));
    // Both dialog functions return no path on cancel, and the version is copied into a string the
    // section can own.
    advanced->adoptBackup(
        new BackupSettingsSectionModel(m_services.defaults, {.chooseExport = chooseSettingsFileToExport,
                                                             .chooseImport = chooseSettingsFileToImport,
                                                             .appVersion = std::string(BuildInfo::shortVersion)}));
    return advanced;
}

}  // namespace beamwisp
