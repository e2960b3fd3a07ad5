#pragma once

#include "Beamwisp/Services/LoginItem/LoginItem.hpp"
#include "Beamwisp/Views/Settings/StoredSetting.hpp"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace beamwisp {

class UserDefaults;

// The General tab: what a left click on the tray icon does, the countdown beside it, launch at
// login and the welcome window. The appearance, shortcut and update sections it shows have view
// models of their own, which the window hands over as `sections`. Main thread only.
class GeneralSettingsModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window")
    Q_PROPERTY(StoredSetting* leftClick READ leftClick CONSTANT)
    Q_PROPERTY(StoredSetting* showCountdown READ showCountdown CONSTANT)
    Q_PROPERTY(StoredSetting* countdownStyle READ countdownStyle CONSTANT)
    Q_PROPERTY(QVariantList leftClickChoices READ leftClickChoices CONSTANT)
    Q_PROPERTY(int leftClickIndex READ leftClickIndex NOTIFY changed)
    Q_PROPERTY(QString leftClickDescription READ leftClickDescription NOTIFY changed)
    Q_PROPERTY(QVariantList countdownChoices READ countdownChoices CONSTANT)
    Q_PROPERTY(int countdownIndex READ countdownIndex NOTIFY changed)
    Q_PROPERTY(bool showsCountdownPicker READ showsCountdownPicker NOTIFY changed)
    Q_PROPERTY(LoginItem* loginItem READ loginItem CONSTANT)
    Q_PROPERTY(QString loginTitle READ loginTitle CONSTANT)
    Q_PROPERTY(bool canShowWelcome READ canShowWelcome CONSTANT)
    // The models of the sections other parts of the program own, by name: "appearance",
    // "toggleShortcut", "panelShortcut", "updates". A missing one leaves its place empty.
    Q_PROPERTY(QVariantMap sections READ sections CONSTANT)
public:
    GeneralSettingsModel(UserDefaults& defaults, LoginItem* loginItem, QVariantMap sections,
                         std::function<void()> showWelcome, QObject* parent = nullptr);

    StoredSetting* leftClick() const { return m_leftClick; }
    StoredSetting* showCountdown() const { return m_showCountdown; }
    StoredSetting* countdownStyle() const { return m_countdownStyle; }
    QVariantList leftClickChoices() const;
    int leftClickIndex() const;
    // Only while a left click toggles.
    QString leftClickDescription() const;
    QVariantList countdownChoices() const;
    int countdownIndex() const;
    bool showsCountdownPicker() const { return m_showCountdown->boolValue(); }
    LoginItem* loginItem() const { return m_loginItem; }
    QString loginTitle() const;
    bool canShowWelcome() const { return static_cast<bool>(m_showWelcome); }
    QVariantMap sections() const { return m_sections; }

    // Takes the sections' models (and their ownership) before the view is made.
    void adoptSections(QVariantMap sections);

    Q_INVOKABLE void chooseLeftClick(int index);
    Q_INVOKABLE void chooseCountdownStyle(int index);
    Q_INVOKABLE void showWelcomeWindow();

Q_SIGNALS:
    void changed();

private:
    StoredSetting* m_leftClick;
    StoredSetting* m_showCountdown;
    StoredSetting* m_countdownStyle;
    LoginItem* m_loginItem;
    QVariantMap m_sections;
    std::function<void()> m_showWelcome;
};

}  // namespace beamwisp
