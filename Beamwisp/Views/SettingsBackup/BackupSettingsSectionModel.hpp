#pragma once

#include "Beamwisp/Views/SettingsBackup/ImportReview.hpp"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace beamwisp {

class UserDefaults;

// The settings-file row of the Advanced tab: exports every archived setting to a file the user
// names, and imports one only after the user has reviewed what it would change. A quiet result
// (exported, nothing to import, imported, not saved) replaces the row's description; a file that
// cannot be imported raises an alert. The date, zone and locale come from the user context.
// Main thread only.
class BackupSettingsSectionModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Advanced tab")
    Q_PROPERTY(QString description READ description NOTIFY statusChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(bool reviewing READ reviewing NOTIFY reviewChanged)
    // The open review: id, fileName, summary, changes (title, from, to, accessibleName), commands
    // (heading, value as the review shows it), note (empty for none) and importOnReturn (whether
    // Return imports); empty while no review is open.
    Q_PROPERTY(QVariantMap review READ review NOTIFY reviewChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString importTitle READ importTitle CONSTANT)
    Q_PROPERTY(QString exportTitle READ exportTitle CONSTANT)
    Q_PROPERTY(QString errorTitle READ errorTitle CONSTANT)
    Q_PROPERTY(QString reviewTitle READ reviewTitle CONSTANT)
    Q_PROPERTY(QString commandsWarning READ commandsWarning CONSTANT)
public:
    struct Surroundings {
        // Where to save, proposing a name; absent when the user cancelled.
        std::function<std::optional<std::filesystem::path>(const std::string& suggestedName)> chooseExport;
        // Which file to read; absent when the user cancelled.
        std::function<std::optional<std::filesystem::path>()> chooseImport;
        // This program's version, written into the file.
        std::optional<std::string> appVersion;
    };

    // A settings file larger than this is not read.
    static constexpr std::size_t readLimit = 4 * 1024 * 1024;

    BackupSettingsSectionModel(UserDefaults& defaults, Surroundings surroundings, QObject* parent = nullptr);

    QString description() const;
    // The last result line; empty before any.
    const QString& status() const { return m_status; }
    QString errorMessage() const { return m_errorMessage; }
    bool reviewing() const { return m_review.has_value(); }
    const std::optional<ImportReview>& pendingReview() const { return m_review; }
    QVariantMap review() const;

    QString title() const { return QStringLiteral("Settings file"); }
    QString importTitle() const { return QStringLiteral("Import\u2026"); }
    QString exportTitle() const { return QStringLiteral("Export\u2026"); }
    QString errorTitle() const { return QStringLiteral("Couldn't Import Settings"); }
    QString reviewTitle() const { return QStringLiteral("Import Settings?"); }
    QString commandsWarning() const {
        return QStringLiteral("This file runs commands on your computer. Import only if you trust it.");
    }

    Q_INVOKABLE void exportSettings();
    Q_INVOKABLE void importSettings();
    // "Import" in the review: writes the plan (every value it holds) and closes the review.
    Q_INVOKABLE void applyReview();
    // "Cancel", Escape or any other dismissal: closes the review, writing nothing.
    Q_INVOKABLE void cancelReview();
    Q_INVOKABLE void dismissError();
    // The count over a command's box of the lines it takes there, wrapped lines counted: "82 lines",
    // empty for one.
    Q_INVOKABLE QString lineCountText(int lines) const;

Q_SIGNALS:
    void statusChanged();
    void errorMessageChanged();
    void reviewChanged();

private:
    void setStatus(QString status);
    void setErrorMessage(QString message);

    UserDefaults& m_defaults;
    Surroundings m_surroundings;
    QString m_status;
    QString m_errorMessage;
    std::optional<ImportReview> m_review;
};

}  // namespace beamwisp
