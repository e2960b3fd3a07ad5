/*
 * Presents the store's automation configuration as rows and option lists for QML, and turns each
 * user action into a new configuration. An edit copies the store's configuration, changes the copy
 * and passes it to setConfig, or returns early and leaves the store alone. Rows are built afresh
 * on every read, and the store's configChanged signal is what tells the views to read them again,
 * so the edit methods never emit rowsChanged themselves. The form for adding a process works apart
 * from that: its open flag and typed text live here and are announced through formChanged.
 */
#include "Beamwisp/Views/AutomationSettings/QuickRulesModel.hpp"

#include "Beamwisp/Views/AutomationSettings/AutomationStore.hpp"
#include "Beamwisp/Views/Style/QtText.hpp"
#include "BeamwispKit/Automation/FolderNames.hpp"
#include "BeamwispKit/Automation/ProcessMatch.hpp"
#include "BeamwispKit/Panel/Glossary.hpp"
#include "Foundation/PathText.hpp"
#include "Foundation/Text.hpp"

#include <QPointer>
#include <QVariantMap>

#include <algorithm>

namespace beamwisp {

namespace {

// Ids travel to QML as text and come back the same way. Text that doesn't parse gives nothing, and
// the callers then stop before they change the configuration.
std::optional<UUID> uuid(const QString& text) { return UUID::parse(text.toStdString()); }

// Removes every element with the id; true when one went.
template <typename Element>
bool removeID(std::vector<Element>& elements, const QString& id) {
    const auto wanted = uuid(id);
    if (!wanted) return false;
    const auto before = elements.size();
    std::erase_if(elements, [&](const Element& element) { return element.id == *wanted; });
    // The size tells whether anything matched, so the remove methods can skip setConfig for an
    // unknown id.
    return elements.size() != before;
}

}  // namespace

QuickRulesModel::QuickRulesModel(AutomationStore& store, Services services, QObject* parent)
    : QObject(parent),
      m_store(store),
      m_services(std::move(services)) {
    // Both signals are needed: showsFooter depends on the saved lists but notifies through
    // formChanged, so rowsChanged alone would leave the caption stale after the first rule is
    // added or the last one removed.
    connect(&m_store, &AutomationStore::configChanged, this, [this] {
        Q_EMIT rowsChanged();
        Q_EMIT formChanged();
    });
}

std::string QuickRulesModel::summary(const WatchedApp& app) {
    std::string text = app.mode == AppWatchMode::frontmost ? "While in front" : "While running";
    // A grace of 0 adds nothing; a running application with 1 minute reads "While running, +1
    // min".
    if (app.graceMinutes != 0) text += ", +" + std::to_string(app.graceMinutes) + " min";
    return text;
}

QVariantList QuickRulesModel::appRows() const {
    QVariantList rows;
    for (const auto& app : m_store.config().apps) {
        const auto& choices = WatchedApp::graceChoices;
        // The position in graceChoices is the index setAppGrace accepts. A saved value that is not
        // among the choices still gets its row, with -1 as the index.
        const auto grace = std::find(choices.begin(), choices.end(), app.graceMinutes);
        const QString name = qt(app.name);
        const QString text = qt(summary(app));
        // modeIndex has to agree with the order of AppWatchMode::allCases(), because modeOptions
        // lists the titles in that order and setAppMode looks the index up there.
        rows.append(QVariantMap{
            {"id", qt(app.id.uuidString())},
            {"bundleID", qt(app.bundleID)},
            {"name", name},
            {"summary", text},
            {"modeIndex", app.mode == AppWatchMode::frontmost ? 1 : 0},
            {"graceIndex", grace == choices.end() ? -1 : static_cast<int>(grace - choices.begin())},
            {"accessibleName", name + QStringLiteral(": ") + text},
            {"removeLabel", QStringLiteral("Remove ") + name},
        });
    }
    return rows;
}

QVariantList QuickRulesModel::processRows() const {
    QVariantList rows;
    for (const auto& process : m_store.config().processes) {
        const QString name = qt(process.name);
        rows.append(QVariantMap{{"id", qt(process.id.uuidString())},
                                {"symbol", QStringLiteral("terminal")},
                                {"title", name},
                                {"detail", QStringLiteral("While running")},
                                {"tooltip", name},
                                {"removeLabel", QStringLiteral("Remove ") + name}});
    }
    return rows;
}

QVariantList QuickRulesModel::folderRows() const {
    QVariantList rows;
    for (const auto& folder : m_store.config().folders) {
        // The shortened form serves the title and the remove label; the tooltip keeps the path as
        // saved.
        const QString display = qt(FolderNames::display(folder.path, m_services.home));
        rows.append(QVariantMap{{"id", qt(folder.id.uuidString())},
                                {"symbol", QStringLiteral("folder")},
                                {"title", display},
                                {"detail", QStringLiteral("While busy")},
                                {"tooltip", qt(folder.path)},
                                {"removeLabel", QStringLiteral("Remove ") + display}});
    }
    return rows;
}

bool QuickRulesModel::showsFooter() const {
    const auto& config = m_store.config();
    return config.apps.empty() && config.processes.empty() && config.folders.empty() && !m_addingProcess;
}

void QuickRulesModel::setTyped(const QString& typed) {
    // Setting the same text again emits nothing, so a text field bound both ways doesn't set off
    // another round of updates.
    if (typed == m_typed) return;
    m_typed = typed;
    Q_EMIT formChanged();
}

// Tests the text as typed, by its match key. addProcess works out the key again from the trimmed
// name, so it doesn't depend on this having been asked first.
bool QuickRulesModel::canAddProcess() const { return !ProcessMatch::key(m_typed.toStdString()).empty(); }

QString QuickRulesModel::processPlaceholder() const { return qt(Glossary::example("ffmpeg or rsync")); }

QStringList QuickRulesModel::modeOptions() const {
    QStringList options;
    for (const auto mode : AppWatchMode::allCases()) options.append(qt(mode.title()));
    return options;
}

QStringList QuickRulesModel::graceOptions() const {
    QStringList options;
    // The order must stay that of graceChoices, since the view hands back a position. 0 reads "No
    // Delay" and 5 would read "5 Min".
    for (const auto minutes : WatchedApp::graceChoices)
        options.append(minutes == 0 ? QStringLiteral("No Delay") : QStringLiteral("%1 Min").arg(minutes));
    return options;
}

QVariantList QuickRulesModel::appChoices() const {
    QVariantList choices;
    // Calling an empty std::function throws, so without this service the menu is just empty.
    if (!m_services.runningApps) return choices;
    const auto& saved = m_store.config().apps;
    for (const auto& app : m_services.runningApps()) {
        // Only the id counts: an application saved under another name is still left out of the
        // menu.
        const bool isSaved = std::any_of(saved.begin(), saved.end(),
                                         [&](const WatchedApp& kept) { return kept.bundleID == app.bundleID; });
        if (!isSaved) choices.append(QVariantMap{{"bundleID", qt(app.bundleID)}, {"name", qt(app.name)}});
    }
    return choices;
}

void QuickRulesModel::addApp(const QString& bundleID, const QString& name) {
    AutomationConfig config = m_store.config();
    const std::string id = bundleID.toStdString();
    // An application already saved keeps its mode and grace; adding it again changes nothing and
    // notifies nobody.
    if (std::any_of(config.apps.begin(), config.apps.end(), [&](const WatchedApp& app) { return app.bundleID == id; }))
        return;
    config.apps.push_back(WatchedApp{UUID::random(), id, name.toStdString(), AppWatchMode::running, 1});
    m_store.setConfig(std::move(config));
}

void QuickRulesModel::chooseApp() {
    if (!m_services.chooseApp) return;
    // The choice may arrive after this model is gone; the guarded pointer is null by then and the
    // choice is dropped.
    QPointer<QuickRulesModel> self(this);
    m_services.chooseApp([self](const App& app) {
        if (self) self->addApp(qt(app.bundleID), qt(app.name));
    });
}

// Clears what an earlier, cancelled form left behind, as cancelAddingProcess keeps the text. The
// fields are set directly so that one signal covers both.
void QuickRulesModel::startAddingProcess() {
    m_typed.clear();
    m_addingProcess = true;
    Q_EMIT formChanged();
}

void QuickRulesModel::cancelAddingProcess() {
    if (!m_addingProcess) return;
    m_addingProcess = false;
    Q_EMIT formChanged();
}

void QuickRulesModel::addProcess() {
    // Trimming comes first so that outer blanks don't end up in the last component: "
    // /usr/bin/rsync " becomes "/usr/bin/rsync", then "rsync".
    const std::string name = PathText::lastPathComponent(Text::trimmingWhitespace(m_typed.toStdString()));
    const std::string key = ProcessMatch::key(name);
    if (key.empty()) {
        if (m_services.beep) m_services.beep();
        return;
    }
    // The form closes before the search for a duplicate, so naming a process that is already saved
    // also ends the form, without a second entry. The text can be cleared here because the name
    // was copied out above.
    m_typed.clear();
    m_addingProcess = false;
    Q_EMIT formChanged();
    AutomationConfig config = m_store.config();
    // Both sides are compared by match key, so two names that share a key count as one process.
    // The entry saved below keeps the name, not the key.
    if (std::any_of(config.processes.begin(), config.processes.end(),
                    [&](const WatchedProcess& process) { return ProcessMatch::key(process.name) == key; }))
        return;
    config.processes.push_back(WatchedProcess{UUID::random(), name});
    m_store.setConfig(std::move(config));
}

void QuickRulesModel::chooseFolder() {
    if (!m_services.chooseFolder) return;
    QPointer<QuickRulesModel> self(this);
    m_services.chooseFolder(folderMessage, folderPrompt, [self](const std::string& path) {
        if (self) self->addFolder(qt(path));
    });
}

void QuickRulesModel::addFolder(const QString& path) {
    // Standardizing comes before the comparison because the paths added here are saved in that
    // form; comparing the raw text could let another spelling of a saved folder in twice.
    const std::string standardized = FolderNames::standardize(path.toStdString(), m_services.home);
    AutomationConfig config = m_store.config();
    if (std::any_of(config.folders.begin(), config.folders.end(),
                    [&](const WatchedFolder& folder) { return folder.path == standardized; }))
        return;
    config.folders.push_back(WatchedFolder(UUID::random(), standardized));
    m_store.setConfig(std::move(config));
}

void QuickRulesModel::removeApp(const QString& id) {
    AutomationConfig config = m_store.config();
    if (removeID(config.apps, id)) m_store.setConfig(std::move(config));
}

void QuickRulesModel::removeProcess(const QString& id) {
    AutomationConfig config = m_store.config();
    if (removeID(config.processes, id)) m_store.setConfig(std::move(config));
}

void QuickRulesModel::removeFolder(const QString& id) {
    AutomationConfig config = m_store.config();
    if (removeID(config.folders, id)) m_store.setConfig(std::move(config));
}

void QuickRulesModel::setAppMode(const QString& id, int index) {
    const auto modes = AppWatchMode::allCases();
    const auto wanted = uuid(id);
    // The index comes from the view and may be -1 when nothing is selected. It is checked while
    // still signed, since the cast to size_t below would turn -1 into a huge position.
    if (!wanted || index < 0 || index >= static_cast<int>(modes.size())) return;
    AutomationConfig config = m_store.config();
    for (auto& app : config.apps)
        if (app.id == *wanted) app.mode = modes[static_cast<std::size_t>(index)];
    m_store.setConfig(std::move(config));
}

void QuickRulesModel::setAppGrace(const QString& id, int index) {
    const auto& choices = WatchedApp::graceChoices;
    const auto wanted = uuid(id);
    if (!wanted || index < 0 || index >= static_cast<int>(choices.size())) return;
    AutomationConfig config = m_store.config();
    // The minutes are saved rather than the index, so a later change to the order of graceChoices
    // leaves saved rules as they were.
    for (auto& app : config.apps)
        if (app.id == *wanted) app.graceMinutes = choices[static_cast<std::size_t>(index)];
    m_store.setConfig(std::move(config));
}

}  // namespace beamwisp
