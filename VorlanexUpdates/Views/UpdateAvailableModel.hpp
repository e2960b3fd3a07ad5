#pragma once

#include "VorlanexUpdates/VorlanexUpdater.hpp"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace vorlanex {

// The panel's row that announces a waiting update: shown only while a version is pending, its
// text names the version as the feed gave it, and "Update…" (never disabled) first runs the
// panel's open action (which closes the panel) and then the updater's check. Main thread only.
class UpdateAvailableModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the panel")
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString updateTitle READ updateTitle CONSTANT)
    Q_PROPERTY(QString symbol READ symbol CONSTANT)

public:
    UpdateAvailableModel(VorlanexUpdater& updater, std::function<void()> onOpen, QObject* parent = nullptr);

    bool shown() const { return m_updater.pendingUpdateVersion().has_value(); }
    // "Version 2.1 is available", the version unchanged; empty while none is pending.
    QString text() const;
    QString updateTitle() const { return QStringLiteral("Update\u2026"); }
    QString symbol() const { return QStringLiteral("arrow.down.circle.fill"); }

    Q_INVOKABLE void update();

Q_SIGNALS:
    void changed();

private:
    VorlanexUpdater& m_updater;
    std::function<void()> m_onOpen;
};

}  // namespace vorlanex
