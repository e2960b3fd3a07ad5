#pragma once

#include "Beamwisp/Views/AutomationSettings/CommandLineTool.hpp"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <string>

namespace beamwisp {

// The Command Line section: whether this copy's tool is linked into "~/.local/bin", the button
// that links or unlinks it, and the note under it (an error, or after an install a word on
// whether the login shell's PATH finds the link). Whether it is installed is read when the
// section is made and again after each press of the button, never otherwise. Main thread only.
class CommandLineSectionModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window")
    Q_PROPERTY(QString caption READ caption NOTIFY changed)
    Q_PROPERTY(QString buttonTitle READ buttonTitle NOTIFY changed)
    Q_PROPERTY(bool buttonEnabled READ buttonEnabled NOTIFY changed)
    Q_PROPERTY(bool installed READ installed NOTIFY changed)
    Q_PROPERTY(bool checking READ checking NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)
public:
    // Learns the login shell's PATH (absent when unknown) away from the main thread and calls
    // back on it.
    using ShellPathCheck = std::function<void(std::function<void(std::optional<std::string> path)> done)>;

    CommandLineSectionModel(CommandLineTool tool, ShellPathCheck check, QObject* parent = nullptr);

    bool installed() const { return m_installed; }
    bool checking() const { return m_checking; }
    QString note() const;
    // The row's second line: the tool missing, installed, or a hint of what to try.
    QString caption() const;
    QString buttonTitle() const;
    bool buttonEnabled() const;

    // The button: uninstalls while installed, else installs and then checks the login shell.
    Q_INVOKABLE void installOrUninstall();

Q_SIGNALS:
    void changed();

private:
    CommandLineTool m_tool;
    ShellPathCheck m_check;
    bool m_bundled;
    bool m_installed;
    bool m_checking = false;
    std::optional<std::string> m_note;
};

}  // namespace beamwisp
