#include "widget/KeepAwakeWidgetView.hpp"

#include "support/Qml/QmlWindow.hpp"
#include "support/Qml/QtWarningsFail.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace beamwisp {
namespace {

const Date kQmlNow = test::utcDate("2024-06-14T12:00:00Z");

QQuickItem* findNamed(QQuickItem* item, const QString& name) {
    for (auto* child : item->childItems()) {
        if (child->objectName() == name) return child;
        if (auto* found = findNamed(child, name)) return found;
    }
    return nullptr;
}

// The widget's file made in a window, in each state and under increased contrast, with no
// warning; the button shows exactly when the view offers one and asks for its target.
TEST(KeepAwakeWidgetQmlTest, LoadsInEveryStateWithoutWarnings) {
    test::QtWarningsFail warningsFail;
    WidgetSnapshot idle;
    idle.appRunning = true;
    WidgetSnapshot timed = idle;
    timed.status = WidgetSnapshot::Status::awake;
    timed.manualActive = true;
    timed.manualEnd = kQmlNow.adding(3600);
    for (const auto& snapshot : {WidgetSnapshot::notRunning(), idle, timed}) {
        for (const bool contrast : {false, true}) {
            KeepAwakeWidgetView view({kQmlNow, snapshot});  // outlives the window that draws it
            test::QmlWindow window;
            view.setIncreasedContrast(contrast);
            QQmlComponent component(&window.engine,
                                    QUrl(QStringLiteral("qrc:/qt/qml/BeamwispWidget/KeepAwakeWidget.qml")));
            QQuickItem* widget = window.make(component, {{QStringLiteral("view"), QVariant::fromValue(&view)}});
            ASSERT_NE(widget, nullptr);
            QQuickItem* button = findNamed(widget, QStringLiteral("toggleButton"));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->isVisible(), view.hasButton());
        }
    }
}

}  // namespace
}  // namespace beamwisp
