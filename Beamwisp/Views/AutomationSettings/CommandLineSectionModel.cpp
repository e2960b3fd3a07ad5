/*
 * Drives the button that links or unlinks the command-line tool, and the texts around it. After
 * each attempt the link is looked up again instead of being inferred from the result. A successful
 * install has a second step, the PATH check, during which the button stays disabled; one signal
 * covers every property.
 */
#include "Beamwisp/Views/AutomationSettings/CommandLineSectionModel.hpp"

#include "Beamwisp/Views/Style/QtText.hpp"
#include "BeamwispKit/Settings/ShellPath.hpp"

#include <QPointer>

namespace beamwisp {

// The flags are read from m_tool, which is declared before them; the parameter `tool` has been
// moved from by then.
CommandLineSectionModel::CommandLineSectionModel(CommandLineTool tool, ShellPathCheck check, QObject* parent)
    : QObject(parent),
      m_tool(std::move(tool)),
      m_check(std::move(check)),
      m_bundled(m_tool.isCommandLineToolBundled()),
      m_installed(m_tool.isCommandLineToolInstalled()) {}

QString CommandLineSectionModel::note() const { return m_note ? qt(*m_note) : QString(); }

QString CommandLineSectionModel::caption() const {
    // Tested first, so a missing tool is reported even where a link is still installed.
    if (!m_bundled) return QStringLiteral("The tool is missing from this copy of Beamwisp.");
    if (m_installed) return QStringLiteral("Installed in ~/.local/bin.");
    return QStringLiteral("Then try beamwisp for 2h, or beamwisp run -- make.");
}

QString CommandLineSectionModel::buttonTitle() const {
    return m_installed ? QStringLiteral("Uninstall") : QStringLiteral("Install");
}

bool CommandLineSectionModel::buttonEnabled() const { return m_bundled && !m_checking; }

void CommandLineSectionModel::installOrUninstall() {
    // Repeats the button's own condition for direct calls, so a second check cannot start while
    // one is running.
    if (!buttonEnabled()) return;
    if (m_installed) {
        m_note = m_tool.uninstallCommandLineTool();
        m_installed = m_tool.isCommandLineToolInstalled();
        Q_EMIT changed();
        return;
    }
    if (auto message = m_tool.installCommandLineTool()) {
        m_note = std::move(message);
        m_installed = m_tool.isCommandLineToolInstalled();
        Q_EMIT changed();
        return;
    }
    m_installed = m_tool.isCommandLineToolInstalled();
    m_note.reset();
    // Set before m_check is called: a check that answered at once would otherwise have its false
    // overwritten, leaving the button disabled.
    m_checking = true;
    Q_EMIT changed();
    if (!m_check) {
        // Without a check the PATH counts as unknown, just as when a check answers with no path.
        m_note = ShellPath::installNote(std::nullopt, m_tool.home().string());
        m_checking = false;
        Q_EMIT changed();
        return;
    }
    // The section can be destroyed while the shell is being probed; the guard then turns the late
    // answer into nothing.
    QPointer<CommandLineSectionModel> self(this);
    m_check([self](std::optional<std::string> path) {
        if (!self) return;
        self->m_note = ShellPath::installNote(path ? std::optional<std::string_view>(*path) : std::nullopt,
                                              self->m_tool.home().string());
        self->m_checking = false;
        Q_EMIT self->changed();
    });
}

}  // namespace beamwisp
