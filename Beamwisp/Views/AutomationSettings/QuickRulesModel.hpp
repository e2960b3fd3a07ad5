#pragma once

#include "Beamwisp/Views/Settings/SystemBeep.hpp"
#include "BeamwispKit/Automation/WatchedItems.hpp"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <string>
#include <vector>

namespace beamwisp {

class AutomationStore;

// The Quick Rules section: the saved applications, processes and folders of the automation
// configuration, each keeping the computer awake on its own, and the ways to add and remove them.
// It keeps nothing of its own but the process form's state: every change goes to the store, which
// saves it. Main thread only; the choosers call back on it.
class QuickRulesModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the rules pane")
    // {id, bundleID, name, summary, modeIndex, graceIndex, accessibleName, removeLabel} per saved
    // application.
    Q_PROPERTY(QVariantList appRows READ appRows NOTIFY rowsChanged)
    // {id, symbol, title, detail, tooltip, removeLabel} per saved process, then per folder.
    Q_PROPERTY(QVariantList processRows READ processRows NOTIFY rowsChanged)
    Q_PROPERTY(QVariantList folderRows READ folderRows NOTIFY rowsChanged)
    Q_PROPERTY(bool showsFooter READ showsFooter NOTIFY formChanged)
    Q_PROPERTY(bool addingProcess READ addingProcess NOTIFY formChanged)
    Q_PROPERTY(QString typed READ typed WRITE setTyped NOTIFY formChanged)
    Q_PROPERTY(bool canAddProcess READ canAddProcess NOTIFY formChanged)
    Q_PROPERTY(QString processPlaceholder READ processPlaceholder CONSTANT)
    Q_PROPERTY(QStringList modeOptions READ modeOptions CONSTANT)
    Q_PROPERTY(QStringList graceOptions READ graceOptions CONSTANT)
public:
    // An application by its desktop-file id and the name it is shown by.
    struct App {
        std::string bundleID;
        std::string name;
    };
    struct Services {
        // The running applications as the menu offers them, asked afresh each time.
        std::function<std::vector<App>()> runningApps{};
        // Lets the user pick any application; calls back only on a choice.
        std::function<void(std::function<void(const App&)> chosen)> chooseApp{};
        // Lets the user pick a folder with the message and prompt; calls back only on a choice.
        std::function<void(const std::string& message, const std::string& prompt,
                           std::function<void(const std::string& path)> chosen)>
            chooseFolder{};
        Beep beep{};
        std::string home{};  // where "~" leads, for folder paths
    };

    static constexpr const char* folderMessage = "Choose a folder to watch for downloads and copies.";
    static constexpr const char* folderPrompt = "Watch Folder";

    QuickRulesModel(AutomationStore& store, Services services, QObject* parent = nullptr);

    QVariantList appRows() const;
    QVariantList processRows() const;
    QVariantList folderRows() const;
    // The section's caption shows while nothing is saved and the process form is closed.
    bool showsFooter() const;
    bool addingProcess() const { return m_addingProcess; }
    QString typed() const { return m_typed; }
    void setTyped(const QString& typed);
    bool canAddProcess() const;
    QString processPlaceholder() const;
    QStringList modeOptions() const;
    QStringList graceOptions() const;

    // "While running" or "While in front", then ", +N min" for a grace period.
    static std::string summary(const WatchedApp& app);

    // {bundleID, name} per running application not saved yet, for the "While an App Is Open" menu.
    Q_INVOKABLE QVariantList appChoices() const;
    // Adds the application unless one of that id is saved: running, one minute of grace.
    Q_INVOKABLE void addApp(const QString& bundleID, const QString& name);
    Q_INVOKABLE void chooseApp();
    Q_INVOKABLE void startAddingProcess();
    Q_INVOKABLE void cancelAddingProcess();
    // The typed name, trimmed of spaces and tabs and cut to its last path component: a beep and
    // the form kept when it is blank; else the form closes, and the process is added unless one
    // with the same match key is saved.
    Q_INVOKABLE void addProcess();
    Q_INVOKABLE void chooseFolder();
    // Adds the folder, standardized, unless that path is saved.
    Q_INVOKABLE void addFolder(const QString& path);
    Q_INVOKABLE void removeApp(const QString& id);
    Q_INVOKABLE void removeProcess(const QString& id);
    Q_INVOKABLE void removeFolder(const QString& id);
    // The options of modeOptions and graceOptions, by index.
    Q_INVOKABLE void setAppMode(const QString& id, int index);
    Q_INVOKABLE void setAppGrace(const QString& id, int index);

Q_SIGNALS:
    void rowsChanged();
    void formChanged();

private:
    AutomationStore& m_store;
    Services m_services;
    bool m_addingProcess = false;
    QString m_typed;
};

}  // namespace beamwisp
