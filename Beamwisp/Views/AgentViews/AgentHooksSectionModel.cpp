/*
 * Turns the state of the hook connections into the row maps that QML draws and passes the user's
 * actions back to the connections. The four change signals lead to updateRows, which rebuilds the
 * whole list and announces it when it differs from the previous one. The actions leave the rows
 * alone: they call the connections, and any new state comes back through those signals. The change
 * open in the sheet is a copy kept here, so it stays as it was when the connections replace or
 * drop their last change.
 */
#include "Beamwisp/Views/AgentViews/AgentHooksSectionModel.hpp"

#include "Beamwisp/Services/Agents/AgentHookConnections.hpp"
#include "Beamwisp/Views/AgentViews/AgentHookPresentation.hpp"
#include "Beamwisp/Views/Style/QtText.hpp"

#include <QGuiApplication>
#include <QTimer>
#include <QVariantMap>

namespace beamwisp {

namespace {

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a tint is added. The empty string after it is for a value outside the enumerators.
QString tintName(AgentHookTint tint) {
    switch (tint) {
    case AgentHookTint::secondary: return QStringLiteral("secondary");
    case AgentHookTint::tertiary: return QStringLiteral("tertiary");
    case AgentHookTint::green: return QStringLiteral("green");
    case AgentHookTint::orange: return QStringLiteral("orange");
    case AgentHookTint::systemOrange: return QStringLiteral("systemOrange");
    }
    return {};
}

// QML gets the action as a word. Whatever is not connect becomes "disconnect", so a third action
// would need its own case here.
QVariantList buttonMaps(const std::vector<AgentHookButton>& buttons) {
    QVariantList maps;
    for (const auto& button : buttons) {
        maps.append(QVariantMap{
            {"title", qt(button.title)},
            {"action", button.action == AgentHookButton::Action::connect ? "connect" : "disconnect"},
            {"enabled", button.enabled},
            {"help", qt(button.help)},
        });
    }
    return maps;
}

QVariant resultMap(const AgentHookChange& change) {
    const AgentHookResultLinks links = agentHookResultLinks(change);
    return QVariantMap{
        {"summary", qt(change.summary())}, {"show", links.show}, {"undo", links.undo}, {"backup", links.backup}};
}

// A linear search by id. The result points into the catalogue and is not the caller's to delete;
// null for an unknown id, which makes connectTarget and disconnectTarget do nothing.
const AgentHookTarget* targetNamed(const QString& id) {
    for (const auto& target : AgentHookTarget::all()) {
        if (qt(target.id) == id) return &target;
    }
    return nullptr;
}

}  // namespace

AgentHooksSectionModel::AgentHooksSectionModel(AgentHookConnections& hooks, QObject* parent)
    : QObject(parent),
      m_hooks(hooks) {
    // The braced list has to deduce a single type, so a signal added here must have the same
    // signature as the others. With this section as the receiver, the connections end when it is
    // destroyed.
    for (auto signal : {&AgentHookConnections::statusesChanged, &AgentHookConnections::workingChanged,
                        &AgentHookConnections::lastChangeChanged, &AgentHookConnections::lastErrorChanged}) {
        QObject::connect(&hooks, signal, this, &AgentHooksSectionModel::updateRows);
    }
    // The cast gives null when the program runs with a plain QCoreApplication or with no
    // application object; the section then works without refreshing on activation.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QObject::connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) refresh();
        });
    }
    // The zero timer puts the refresh off until control is back in the event loop, so the
    // constructor does not wait for it. Because the section is the timer's context, the call is
    // dropped if the section is destroyed first. Until then the rows built just below show
    // whatever statuses are already there.
    QTimer::singleShot(0, this, &AgentHooksSectionModel::refresh);
    updateRows();
}

QString AgentHooksSectionModel::footer() const {
    return QStringLiteral(
        "Connected agents tell Beamwisp when they work, finish or need you. Beamwisp adds only its own hooks, "
        "backs up the file first, and Disconnect removes just those.");
}

QString AgentHooksSectionModel::changesSummary() const {
    return m_shownChange ? qt(m_shownChange->summary()) : QString();
}

QString AgentHooksSectionModel::changesPath() const {
    return m_shownChange ? qt(m_shownChange->displayPath) : QString();
}

// Built anew on each read and not cached, so it follows both the open change and the contrast as
// long as shownChangeChanged is emitted for either.
QVariantList AgentHooksSectionModel::diffLines() const {
    QVariantList lines;
    if (!m_shownChange) return lines;
    for (const auto& line : m_shownChange->diff()) {
        const DiffLineLook look = diffLineLook(line, m_increasedContrast);
        const char* background = look.background == DiffLineLook::Background::green ? "green"
                                 : look.background == DiffLineLook::Background::red ? "red"
                                                                                    : "";
        lines.append(QVariantMap{{"text", qt(look.text)},
                                 {"secondary", look.secondary},
                                 {"background", background},
                                 {"opacity", look.backgroundOpacity},
                                 {"accessibleName", qt(look.accessibleName)}});
    }
    return lines;
}

// Contrast has no signal of its own: it shares the one of the open change, which also makes QML
// read diffLines again with the new opacities. The early return keeps a repeated value from
// rebuilding the diff.
void AgentHooksSectionModel::setIncreasedContrast(bool increased) {
    if (increased == m_increasedContrast) return;
    m_increasedContrast = increased;
    Q_EMIT shownChangeChanged();
}

// The connect called here is the connections' own operation on a target, not Qt's signal hookup.
void AgentHooksSectionModel::connectTarget(const QString& id) {
    if (const auto* target = targetNamed(id)) m_hooks.connect(*target);
}

void AgentHooksSectionModel::disconnectTarget(const QString& id) {
    if (const auto* target = targetNamed(id)) m_hooks.disconnect(*target);
}

// Without a last change an already open one stays open, and asking for the change that is already
// shown emits nothing.
void AgentHooksSectionModel::showChanges() {
    if (!m_hooks.lastChange() || m_shownChange == m_hooks.lastChange()) return;
    m_shownChange = m_hooks.lastChange();
    Q_EMIT shownChangeChanged();
}

// Drops just the copy held here; the connections keep their last change, so showChanges can open
// it again.
void AgentHooksSectionModel::closeChanges() {
    if (!m_shownChange) return;
    m_shownChange.reset();
    Q_EMIT shownChangeChanged();
}

void AgentHooksSectionModel::undo() { m_hooks.undoLastChange(); }

void AgentHooksSectionModel::revealBackup() {
    // The check matters because an empty optional is also a valid request: it is what showBackups
    // passes. Without it, a missing change would turn into that other call.
    if (m_hooks.lastChange()) m_hooks.revealBackups(m_hooks.lastChange());
}

void AgentHooksSectionModel::showBackups() { m_hooks.revealBackups(std::nullopt); }

void AgentHooksSectionModel::dismiss() { m_hooks.dismissResult(); }

void AgentHooksSectionModel::refresh() { m_hooks.refresh(); }

void AgentHooksSectionModel::updateRows() {
    QVariantList rows;
    for (const auto& target : AgentHookTarget::all()) {
        // A target missing from the map has no known status yet, which agentHookRowLook takes as
        // an empty optional and not as a status of its own.
        const auto found = m_hooks.statuses().find(target.id);
        const auto status =
            found == m_hooks.statuses().end() ? std::nullopt : std::optional<AgentHookStatus>(found->second);
        const bool working = m_hooks.working().contains(target.id);
        const AgentHookRowLook look = agentHookRowLook(target, status, working);
        const auto& error = m_hooks.lastError();
        const auto& change = m_hooks.lastChange();
        // There is one last error and one last change for all targets, so each is matched to its
        // row by id. The error wins: if both name target A, its row has the error text and a null
        // result. If the error names A and the change names B, A shows the error and B the result.
        const bool errorHere = error && error->agent == target.id;
        rows.append(QVariantMap{
            {"id", qt(target.id)},
            {"name", qt(target.name)},
            {"symbol", qt(look.symbol)},
            {"tint", tintName(look.tint)},
            {"detail", qt(look.detail)},
            {"statusWord", qt(look.statusWord)},
            {"toolTip", qt(look.toolTip)},
            {"working", working},
            {"buttons", buttonMaps(look.buttons)},
            {"error", errorHere ? qt(error->message) : QString()},
            {"result", !errorHere && change && change->agentID == target.id ? resultMap(*change) : QVariant()},
        });
    }
    // One operation can set off several of the signals. Comparing the lists by value keeps a pass
    // that changes nothing visible from making QML rebuild the rows.
    if (rows == m_rows) return;
    m_rows = rows;
    Q_EMIT rowsChanged();
}

}  // namespace beamwisp
