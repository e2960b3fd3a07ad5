#pragma once

#include "Beamwisp/Services/LoginItem/LoginItem.hpp"
#include "Beamwisp/Views/OnboardingView/OnboardingNotificationsRowModel.hpp"
#include "BeamwispKit/MenuBar/MenuBarIconState.hpp"
#include "BeamwispKit/Onboarding/StartingSetup.hpp"

#include "VorlanexUI/Glass/SoftGlassValues.hpp"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace beamwisp {

class KeepAwakeModel;
class UserDefaults;

// What the welcome page's rows show; each may be absent, and its row stays out.
struct OnboardingRows {
    LoginItem* loginItem = nullptr;
    QObject* shortcut = nullptr;                               // a HotKeyRecorderModel; adopted
    OnboardingNotificationsRowModel* notifications = nullptr;  // adopted
};

// The welcome page: where the program lives and what its icon's states mean, the starting setups,
// and the rows for launch at login, the global shortcut and notifications. The legend and the
// subtitle follow the model while the page is open. A click on a setup card applies that setup
// at once, every time, also on the card already chosen. The page never marks onboarding as
// shown: its window does, when it closes. Main thread only.
class OnboardingViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the welcome window")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool hasArrow READ hasArrow CONSTANT)
    Q_PROPERTY(double arrowOffset READ arrowOffset CONSTANT)
    Q_PROPERTY(QString arrowLabel READ arrowLabel CONSTANT)
    // One cell per state of the status icon, in order: {state, caption, current}.
    Q_PROPERTY(QVariantList legend READ legend NOTIFY changed)
    Q_PROPERTY(QString helpTitle READ helpTitle CONSTANT)
    Q_PROPERTY(QString helpText READ helpText CONSTANT)
    Q_PROPERTY(bool showsHelp READ showsHelp NOTIFY showsHelpChanged)
    Q_PROPERTY(QString helpValue READ helpValue NOTIFY showsHelpChanged)
    Q_PROPERTY(QString setupsTitle READ setupsTitle CONSTANT)
    // One card per offered setup, in order: {title, detail, symbol, summary, selected}, the summary
    // being the line the page shows once that setup is chosen.
    Q_PROPERTY(QVariantList setups READ setups NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(QString summaryAccessibleName READ summaryAccessibleName NOTIFY changed)
    Q_PROPERTY(bool animatesEntrance READ animatesEntrance CONSTANT)
    Q_PROPERTY(LoginItem* loginItem READ loginItem CONSTANT)
    Q_PROPERTY(QString loginTitle READ loginTitle CONSTANT)
    Q_PROPERTY(QString loginApproval READ loginApproval CONSTANT)
    Q_PROPERTY(QObject* shortcut READ shortcut CONSTANT)
    Q_PROPERTY(OnboardingNotificationsRowModel* notifications READ notifications CONSTANT)
    Q_PROPERTY(QString footer READ footer CONSTANT)
    Q_PROPERTY(QString doneTitle READ doneTitle CONSTANT)
    Q_PROPERTY(QString closeLabel READ closeLabel CONSTANT)
public:
    using Rows = OnboardingRows;

    // The model and the store must outlive the page. `arrowX` is the status icon's centre from
    // the page's left edge, when known.
    OnboardingViewModel(KeepAwakeModel& model, UserDefaults& defaults, std::optional<double> arrowX,
                        std::function<void()> done, Rows rows = {}, QObject* parent = nullptr);

    // Where the arrow's left edge sits for an icon centred `arrowX` from the page's left edge: under
    // the icon, within the header's rounded corners.
    static double arrowOffset(double arrowX);
    static QString caption(MenuBarIconState state);

    static QString title() { return QStringLiteral("Beamwisp lives in your tray"); }
    QString subtitle() const;
    bool hasArrow() const { return m_arrowX.has_value(); }
    double arrowOffset() const { return m_arrowX ? arrowOffset(*m_arrowX) : 0; }
    static QString arrowLabel() { return QStringLiteral("The Beamwisp icon is in the tray above"); }
    MenuBarIconState current() const;
    QVariantList legend() const;
    static QString helpTitle() { return QStringLiteral("Can't see the icon?"); }
    static QString helpText();
    bool showsHelp() const { return m_showsHelp; }
    // The disclosure's accessible value.
    QString helpValue() const { return m_showsHelp ? QStringLiteral("Expanded") : QStringLiteral("Collapsed"); }
    static QString setupsTitle() { return QStringLiteral("How will you use it?"); }
    std::optional<StartingSetup> setup() const { return m_setup; }
    QVariantList setups() const;
    // Empty while no setup is chosen.
    QString summary() const;
    QString summaryAccessibleName() const;
    static bool animatesEntrance() { return true; }
    LoginItem* loginItem() const { return m_rows.loginItem; }
    static QString loginTitle() { return QStringLiteral("Launch at login"); }
    static QString loginApproval() { return QStringLiteral("Allow Beamwisp in your desktop's startup applications."); }
    QObject* shortcut() const { return m_rows.shortcut; }
    OnboardingNotificationsRowModel* notifications() const { return m_rows.notifications; }
    static QString footer() { return QStringLiteral("You can change all of this in Settings."); }
    static QString doneTitle() { return QStringLiteral("Done"); }
    // The title area's close button, for accessibility.
    static QString closeLabel() { return QStringLiteral("Close"); }

    // How the page moves when the advice opens or closes: a quick spring, or not at all under
    // reduce motion.
    Q_INVOKABLE vorlanex::SoftAnimationValue helpAnimation(bool reduceMotion) const;

    Q_INVOKABLE void toggleHelp();
    // The card at `index` of the offered setups.
    Q_INVOKABLE void choose(int index);
    Q_INVOKABLE void finish();

Q_SIGNALS:
    void changed();
    void showsHelpChanged();

private:
    KeepAwakeModel& m_model;
    UserDefaults& m_defaults;
    std::optional<double> m_arrowX;
    std::function<void()> m_done;
    Rows m_rows;
    std::optional<StartingSetup> m_setup;
    bool m_showsHelp;
};

}  // namespace beamwisp
