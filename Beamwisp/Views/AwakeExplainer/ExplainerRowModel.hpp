#pragma once

#include "BeamwispKit/AwakeReport/AwakeReport.hpp"
#include "Foundation/Date.hpp"

#include <QImage>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <optional>

namespace beamwisp {

class AwakeExplainer;
class FileManagerActions;

// One row of the explainer's section: a process that keeps the computer awake, its name, what it
// does and for how long, what its assertions are, its icon (or the symbol that stands in) and
// whether the file manager can show where it lies. Main thread only.
class ExplainerRowModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the explainer's section")
    Q_PROPERTY(int ownerPID READ ownerPID CONSTANT)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString toolTip READ toolTip NOTIFY changed)
    Q_PROPERTY(QImage icon READ icon NOTIFY changed)
    Q_PROPERTY(bool hasIcon READ hasIcon NOTIFY changed)
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
    Q_PROPERTY(bool canReveal READ canReveal NOTIFY changed)
    Q_PROPERTY(QString revealHelp READ revealHelp CONSTANT)
    Q_PROPERTY(QString revealName READ revealName NOTIFY changed)
public:
    ExplainerRowModel(std::int32_t ownerPID, AwakeExplainer& explainer, FileManagerActions& files,
                      QObject* parent = nullptr);

    // Reads the entry, the explainer's `now`, icon and location again; notifies when any changed.
    void update(const AwakeReport::Entry& entry);

    int ownerPID() const { return m_ownerPID; }
    QString name() const { return m_name; }
    QString subtitle() const { return m_subtitle; }
    QString toolTip() const { return m_toolTip; }
    QImage icon() const { return m_icon; }
    bool hasIcon() const { return !m_icon.isNull(); }
    // Without an icon: "display" for an owner that keeps the display on, else "gearshape".
    QString symbol() const { return m_symbol; }
    bool canReveal() const { return m_canReveal; }
    QString revealHelp() const;
    // "Reveal Player in File Manager", for assistive tools.
    QString revealName() const;

    // Shows the owner's location in the file manager; nothing without one.
    Q_INVOKABLE void reveal();

Q_SIGNALS:
    void changed();

private:
    std::int32_t m_ownerPID;
    AwakeExplainer& m_explainer;
    FileManagerActions& m_files;
    QString m_name, m_subtitle, m_toolTip, m_symbol;
    QImage m_icon;
    bool m_canReveal = false;
};

}  // namespace beamwisp
