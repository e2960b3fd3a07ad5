#pragma once

#include "VorlanexUI/Glass/SoftGlassValues.hpp"
#include "VorlanexUI/OnboardingShell/VorlanexOnboardingPager.hpp"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vorlanex {

// The onboarding shell's decisions: a pager built from the caller's page and count on every read,
// the direction of the last change (for the transition), the footer's texts and what a key or
// button does. QML lays out and binds; it writes the page that `step` returns.
class VorlanexOnboardingShellState : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(OnboardingShellState)
    Q_PROPERTY(int pageCount READ pageCount WRITE setPageCount NOTIFY changed)
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY changed)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY changed)
    Q_PROPERTY(int current READ current NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(bool isFirst READ isFirst NOTIFY changed)
    Q_PROPERTY(bool isLast READ isLast NOTIFY changed)
    Q_PROPERTY(int direction READ direction NOTIFY changed)
    Q_PROPERTY(double insertionOffset READ insertionOffset NOTIFY changed)
    Q_PROPERTY(vorlanex::SoftAnimationValue animation READ animation NOTIFY changed)
    Q_PROPERTY(QString positionText READ positionText NOTIFY changed)
    Q_PROPERTY(int leftAction READ leftAction NOTIFY changed)
    Q_PROPERTY(int rightAction READ rightAction NOTIFY changed)
    Q_PROPERTY(int escapeAction READ escapeAction NOTIFY changed)
    Q_PROPERTY(QString backTitle READ backTitle CONSTANT)
    Q_PROPERTY(QString continueTitle READ continueTitle CONSTANT)

public:
    // The pager's keys and actions, numbered as in C++.
    enum Key { LeftArrow, RightArrow, ReturnKey, Escape };
    Q_ENUM(Key)
    enum Action { Back, Next, Finish, Dismiss, None };
    Q_ENUM(Action)

    explicit VorlanexOnboardingShellState(QObject* parent = nullptr) : QObject(parent) {}

    int pageCount() const { return m_pageCount; }
    void setPageCount(int count);
    int page() const { return m_page; }
    void setPage(int page);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduce);

    VorlanexOnboardingPager pager() const { return {m_pageCount, m_page}; }
    int current() const { return pager().page; }
    int count() const { return pager().pageCount; }
    bool isFirst() const { return pager().isFirst(); }
    bool isLast() const { return pager().isLast(); }
    int direction() const { return static_cast<int>(m_direction); }
    double insertionOffset() const;
    SoftAnimationValue animation() const;
    // "Page 2 of 3"
    QString positionText() const;
    static QString backTitle() { return QStringLiteral("Back"); }
    static QString continueTitle() { return QStringLiteral("Continue"); }

    // What the key layer's `key` does on the current page.
    Q_INVOKABLE int keyAction(int key) const;
    int leftAction() const { return keyAction(LeftArrow); }
    int rightAction() const { return keyAction(RightArrow); }
    int escapeAction() const { return keyAction(Escape); }
    // For back and next away from the ends: stores the new direction and returns the page to
    // write; -1 for every other case.
    Q_INVOKABLE int step(int action);

Q_SIGNALS:
    void changed();

private:
    int m_pageCount = 1;
    int m_page = 0;
    bool m_reduceMotion = false;
    VorlanexOnboardingPager::Direction m_direction = VorlanexOnboardingPager::Direction::forward;
};

}  // namespace vorlanex
