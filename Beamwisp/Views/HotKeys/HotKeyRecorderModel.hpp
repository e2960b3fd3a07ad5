#pragma once

#include "Beamwisp/Services/HotKeys/HotKeyCenter.hpp"
#include "BeamwispKit/HotKeys/HotKeyMap.hpp"
#include "BeamwispKit/HotKeys/HotKeyTarget.hpp"
#include "Foundation/NotificationCenter.hpp"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace beamwisp {

class UserDefaults;

// The recorder of one target's global shortcut: it edits "beamwisp.hotKeys" through HotKeyMap,
// and while it listens the global shortcuts are off, so pressing the current combination records
// it instead of firing it. Key presses reach it through an application-wide event filter that
// swallows them while recording. Main thread only.
class HotKeyRecorderModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool recording READ recording NOTIFY changed)
    Q_PROPERTY(QString recordButtonText READ recordButtonText NOTIFY changed)
    Q_PROPERTY(QString recordButtonToolTip READ recordButtonToolTip CONSTANT)
    Q_PROPERTY(bool showsClearButton READ showsClearButton NOTIFY changed)
    Q_PROPERTY(QString clearButtonText READ clearButtonText CONSTANT)
    Q_PROPERTY(bool showsSuggestion READ showsSuggestion NOTIFY changed)
    Q_PROPERTY(QString suggestionText READ suggestionText NOTIFY changed)
    // The suggestion's text whether or not it shows (empty where the recorder suggests nothing):
    // the row keeps to one shape as the suggestion comes and goes.
    Q_PROPERTY(QString offeredSuggestionText READ offeredSuggestionText CONSTANT)
    Q_PROPERTY(QString suggestionToolTip READ suggestionToolTip NOTIFY changed)
    Q_PROPERTY(QString warning READ warning NOTIFY changed)
public:
    HotKeyRecorderModel(HotKeyTarget target, bool suggests, UserDefaults& defaults, HotKeyCenter& center,
                        std::function<void()> beep, QObject* parent = nullptr);
    ~HotKeyRecorderModel() override;

    QString title() const;
    bool recording() const { return m_recording; }
    QString recordButtonText() const;
    QString recordButtonToolTip() const;
    bool showsClearButton() const;
    QString clearButtonText() const;
    bool showsSuggestion() const;
    QString suggestionText() const;
    QString offeredSuggestionText() const;
    QString suggestionToolTip() const;
    QString warning() const;

    Q_INVOKABLE void toggleRecording();
    Q_INVOKABLE void startRecording();
    // Also when the view goes away.
    Q_INVOKABLE void stopRecording();
    Q_INVOKABLE void useSuggestion();
    Q_INVOKABLE void clearShortcut();
    // One key press while recording, as Qt reports it.
    void handleKeyDown(int qtKey, int qtModifiers);

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HotKeyMap storedMap() const;
    void store(const HotKeyMap& map);
    std::optional<HotKeySpec> bound() const;
    // Stops listening for keys, leaving the centre as it is.
    void endListening();

    HotKeyTarget m_target;
    bool m_suggests;
    UserDefaults& m_defaults;
    HotKeyCenter& m_center;
    std::function<void()> m_beep;
    NotificationCenter::Token m_defaultsObservation = 0;
    bool m_recording = false;
    std::optional<std::string> m_rejected;
};

}  // namespace beamwisp
