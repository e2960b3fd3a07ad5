/*
 * Exports in one call but imports in two steps. importSettings reads the file, works out a plan
 * and parks it in m_review without writing a setting; review() renders it for QML, and then
 * applyReview writes it or cancelReview drops it. Whether m_review holds a value is the open state
 * they share. Import failures go to the error message, while export results and quiet import
 * results go to the status.
 */
#include "Beamwisp/Views/SettingsBackup/BackupSettingsSectionModel.hpp"

#include "Beamwisp/Views/Style/QtText.hpp"
#include "BeamwispKit/SettingsArchive/SettingsArchive.hpp"
#include "Foundation/FileIO.hpp"
#include "Foundation/FileReplacement.hpp"
#include "Foundation/UniqueFd.hpp"
#include "Foundation/UserContext.hpp"
#include "Foundation/UserDefaults.hpp"

#include <QVariantList>

#include <fcntl.h>

#include <algorithm>

namespace beamwisp {
namespace {

// The whole file, or absent when it cannot be read or is too large for a settings file.
std::optional<std::string> readFile(const std::filesystem::path& path) {
    auto fd = UniqueFd::open(path, O_RDONLY);
    if (!fd) return std::nullopt;
    try {
        return FileIO::readAll(fd->get(), BackupSettingsSectionModel::readLimit);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

BackupSettingsSectionModel::BackupSettingsSectionModel(UserDefaults& defaults, Surroundings surroundings,
                                                       QObject* parent)
    : QObject(parent),
      m_defaults(defaults),
      m_surroundings(std::move(surroundings)) {}

QString BackupSettingsSectionModel::description() const {
    return m_status.isEmpty() ? QStringLiteral("Moves your settings to another computer.") : m_status;
}

void BackupSettingsSectionModel::setStatus(QString status) {
    if (status == m_status) return;
    m_status = std::move(status);
    Q_EMIT statusChanged();
}

void BackupSettingsSectionModel::setErrorMessage(QString message) {
    // The same failure signals a second time only if dismissError has emptied the message in
    // between.
    if (message == m_errorMessage) return;
    m_errorMessage = std::move(message);
    Q_EMIT errorMessageChanged();
}

void BackupSettingsSectionModel::exportSettings() {
    const UserContext& user = UserContext::current();
    // Taken once, before the dialog opens, so the suggested name and the exported data carry the
    // same moment however long the user takes to choose.
    const Date now = user.now();
    if (!m_surroundings.chooseExport) return;
    const auto path = m_surroundings.chooseExport(SettingsArchive::suggestedFileName(now, user.calendar()));
    if (!path) return;
    try {
        const Data data =
            SettingsArchive::exportData(m_defaults, SettingsArchive::fields(), m_surroundings.appVersion, now);
        // The archive is complete before the destination is touched, so a failure in exportData
        // leaves an existing file as it was.
        FileReplacement::replace(data, *path, 0644);
    } catch (const std::exception&) {
        setStatus(QStringLiteral("Couldn't save the file."));
        return;
    }
    setStatus(QStringLiteral("Exported to %1.").arg(qt(path->filename().string())));
}

void BackupSettingsSectionModel::importSettings() {
    if (!m_surroundings.chooseImport) return;
    const auto path = m_surroundings.chooseImport();
    if (!path) return;
    const auto contents = readFile(*path);
    if (!contents) {
        setErrorMessage(QStringLiteral("The file couldn't be read."));
        return;
    }
    const auto fields = SettingsArchive::fields();
    SettingsImportPlan plan;
    try {
        // The span only views the bytes of contents, which therefore has to live through this
        // call.
        plan = SettingsArchive::read(
            std::span(reinterpret_cast<const std::uint8_t*>(contents->data()), contents->size()), fields);
    } catch (const SettingsArchiveError& error) {
        setErrorMessage(error.kind() == SettingsArchiveError::Kind::newerVersion
                            ? QStringLiteral("This file is from a newer version of Beamwisp. Update Beamwisp to "
                                             "import it.")
                            : QStringLiteral("This file isn't a Beamwisp settings file."));
        return;
    } catch (const std::exception&) {
        setErrorMessage(QStringLiteral("The file couldn't be read."));
        return;
    }
    auto changes = plan.changes(m_defaults, fields);
    // A file with no changes but some unreadable entries still opens the review, since its note is
    // where the user learns of them.
    if (changes.empty() && plan.unreadable.empty()) {
        setStatus(QStringLiteral("Already matches your settings."));
        return;
    }
    auto commands = plan.commandsToRun(m_defaults);
    // The changes and commands are worked out above because the plan is moved away here. A review
    // that is still open is replaced, and the new one gets its own id.
    m_review = ImportReview{UUID::random(), path->filename().string(), std::move(plan), std::move(changes),
                            std::move(commands)};
    Q_EMIT reviewChanged();
}

void BackupSettingsSectionModel::applyReview() {
    if (!m_review) return;
    // Moving the content out leaves m_review engaged, so reviewing() stays true until the reset
    // below. The local keeps the plan for apply and the changes for the count that follows the
    // reset.
    const ImportReview review = std::move(*m_review);
    SettingsArchive::apply(review.plan, m_defaults, SettingsArchive::fields());
    m_review.reset();
    Q_EMIT reviewChanged();
    // Counts the differences found at import, not the values written: a plan of 40 values of which
    // 3 differed reports 3.
    setStatus(qt(ImportReview::importedText(review.changes.size())));
}

void BackupSettingsSectionModel::cancelReview() {
    if (!m_review) return;
    m_review.reset();
    Q_EMIT reviewChanged();
}

void BackupSettingsSectionModel::dismissError() { setErrorMessage({}); }

QString BackupSettingsSectionModel::lineCountText(int lines) const {
    // A negative int would turn into a huge std::size_t, so it is raised to 0 first.
    return qt(ImportReview::lineCountText(static_cast<std::size_t>(std::max(lines, 0))));
}

QVariantMap BackupSettingsSectionModel::review() const {
    if (!m_review) return {};
    const UserContext& user = UserContext::current();
    QVariantList changes;
    for (const auto& change : m_review->changes)
        changes.append(QVariantMap{{"title", qt(change.title)},
                                   {"from", qt(change.from)},
                                   {"to", qt(change.to)},
                                   {"accessibleName", qt(ImportReview::accessibleChange(change))}});
    QVariantList commands;
    // The legible text is for showing only; applyReview writes from the plan, so nothing in this
    // map reaches the defaults.
    for (const auto& command : m_review->commands)
        commands.append(QVariantMap{{"heading", qt(ImportReview::commandHeading(command))},
                                    {"value", qt(ImportReview::legibleCommand(command.value))}});
    return {{"id", qt(m_review->id.uuidString())},
            // Return imports only while no command is listed: a command must be read, and its
            // import is a click on the button.
            {"importOnReturn", m_review->commands.empty()},
            {"fileName", qt(m_review->fileName)},
            {"summary", qt(m_review->summary(user.calendar(), user.locale()))},
            {"changes", changes},
            {"commands", commands},
            {"note", qt(m_review->unreadableNote().value_or(""))}};
}

}  // namespace beamwisp
