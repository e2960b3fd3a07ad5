#pragma once

#include "Beamwisp/Views/OnboardingWindow/OnboardingWindow.hpp"
#include "Beamwisp/Views/SettingsWindow/SettingsWindow.hpp"

#include <filesystem>
#include <functional>
#include <memory>

class QQmlEngine;

namespace vorlanex {
class VorlanexThemeStore;
}

namespace beamwisp {

class AgentServices;
class AutomationSettingsModel;
class Bus;
class CalendarStore;
class ClosedLidController;
struct ConditionEditorServices;
class HotKeyCenter;
class KeepAwakeModel;
class LoginItem;
class MainQueue;
struct Rule;
class RuleEditorSheet;
class UserDefaults;
class UserNotificationCenter;
class WallClock;

// The settings window with the view model of each of its tabs, made over the program's services,
// the About window and the welcome window. Made where the program can show windows. Main thread
// only.
class SettingsWindows {
public:
    struct Services {
        std::function<QQmlEngine&()> engine;
        UserDefaults& defaults;
        KeepAwakeModel& model;
        WallClock& clock;
        MainQueue& mainQueue;
        LoginItem* loginItem = nullptr;
        vorlanex::VorlanexThemeStore* themeStore = nullptr;  // absent: no appearance section
        // The global shortcuts, made after the windows; absent: no shortcut recorders.
        std::function<HotKeyCenter*()> hotKeys;
        AgentServices* agents = nullptr;           // absent: no activity tab and no agents' sections
        ClosedLidController* closedLid = nullptr;  // absent: no closed-lid section
        UserNotificationCenter* notifications = nullptr;
        Bus* shellBus = nullptr;    // the status item's session bus, for the quick rules
        Bus* sessionBus = nullptr;  // the services' session bus, for the rule editor's conditions
        std::function<std::unique_ptr<CalendarStore>()> calendarStore;
        std::filesystem::path agentTool;  // the beamwisp program
    };

    explicit SettingsWindows(Services services);
    ~SettingsWindows();
    SettingsWindows(const SettingsWindows&) = delete;
    SettingsWindows& operator=(const SettingsWindows&) = delete;

    // Open the window or bring it forward; nothing once closeSettingsAndAbout ran.
    void showSettings();
    void showAbout();
    // Lets go of the settings window while it is closed: what it kept for a quick reopening.
    void releaseClosedSettings();
    OnboardingWindow& welcome() { return *m_onboarding; }
    // At termination the settings and About windows go; the welcome window stays to the end.
    void closeSettingsAndAbout();

private:
    QObject* makeTabModel(SettingsTab tab, QObject* parent);
    QObject* makeGeneralTabModel(QObject* parent);
    QObject* makeAutomationTabModel(QObject* parent);
    bool presentRuleEditor(AutomationSettingsModel& pane, const Rule& rule, bool isNew);
    ConditionEditorServices& conditionEditors();
    QObject* makeSafetyTabModel(QObject* parent);
    QObject* makeAdvancedTabModel(QObject* parent);

    Services m_services;
    std::unique_ptr<ConditionEditorServices> m_conditionEditors;
    std::unique_ptr<RuleEditorSheet> m_ruleEditorSheet;
    std::unique_ptr<SettingsWindow> m_settingsWindow;
    std::unique_ptr<AboutWindow> m_aboutWindow;
    std::unique_ptr<OnboardingWindow> m_onboarding;
};

}  // namespace beamwisp
