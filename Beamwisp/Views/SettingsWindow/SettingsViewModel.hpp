#pragma once

#include "Beamwisp/Views/SettingsWindow/SettingsTab.hpp"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <limits>

namespace beamwisp {

// The settings window's content: the tab bar's selection, the keyboard's steps through it, the
// height the window asks for, and the view model of the tab on show, made anew each time its tab
// is selected (a tab whose view is not made here has none). Remembers the last tab for the rest
// of the run. Main thread only.
class SettingsViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window")
    Q_PROPERTY(int tab READ tabIndex NOTIFY tabChanged)
    Q_PROPERTY(QString tabName READ tabName NOTIFY tabChanged)
    Q_PROPERTY(QObject* tabModel READ tabModel NOTIFY tabChanged)
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)
    Q_PROPERTY(double idealHeight READ idealHeight NOTIFY tabChanged)
    Q_PROPERTY(QString accessibleName READ accessibleName CONSTANT)
public:
    // Makes the view model of a tab's view, owned by `parent`; nullptr for an empty tab.
    using TabModels = std::function<QObject*(SettingsTab, QObject* parent)>;
    using TabChange = std::function<void(SettingsTab)>;

    SettingsViewModel(SettingsTab start, TabModels models, TabChange onTabChange, QObject* parent = nullptr);

    // The last tab selected in this run; General at launch.
    static SettingsTab lastTab();
    static void resetLastTab();
    // The cap on the ideal height; unbounded until a window sets it.
    static double maxHeight();
    static void setMaxHeight(double height);

    SettingsTab tab() const { return m_tab; }
    int tabIndex() const { return SettingsTabs::position(m_tab); }
    QString tabName() const;
    QObject* tabModel() const { return m_tabModel; }
    QVariantList tabs() const;
    double idealHeight() const { return SettingsTabs::idealHeight(m_tab, maxHeight()); }
    QString accessibleName() const { return QStringLiteral("Settings Tabs"); }

    // The view came on screen: reports the tab shown once.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void select(int index);
    // Ctrl+digit: "1" to "6" pick a tab, anything else nothing.
    Q_INVOKABLE bool selectDigit(const QString& digit);
    // Ctrl+[ and Ctrl+] (-1, +1), and the arrows while a tab button has focus. No wrap-around.
    // Returns the tab to give keyboard focus to: the new one when a tab button had focus, else -1.
    Q_INVOKABLE int step(int delta, bool tabButtonFocused);

Q_SIGNALS:
    void tabChanged();

private:
    void setTab(SettingsTab tab);
    void makeTabModel();

    SettingsTab m_tab;
    TabModels m_models;
    TabChange m_onTabChange;
    QPointer<QObject> m_tabModel;
};

}  // namespace beamwisp
