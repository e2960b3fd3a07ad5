/*
 * Shows a rule editor model in a dialog window and takes that window down again. The window
 * becomes parent of both the model and the QML root item, so deleting it releases all three. A
 * request to close is turned into the model's cancel, and the window goes away only when dismiss
 * is called. The event filter is installed once the view has loaded and is removed before any
 * teardown.
 */
#include "Beamwisp/Views/RuleEditor/RuleEditorSheet.hpp"

#include "Beamwisp/Views/AutomationSettings/AutomationSettingsModel.hpp"
#include "Beamwisp/Views/RuleEditor/RuleEditorModel.hpp"

#include <QEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace beamwisp {

RuleEditorSheet::RuleEditorSheet(std::function<QQmlEngine&()> engine, QObject* parent)
    : QObject(parent),
      m_engine(std::move(engine)) {}

// Deletes at once instead of on a later turn. The filter goes first so that no event sent during
// the deletion reaches a half-destroyed sheet.
RuleEditorSheet::~RuleEditorSheet() {
    if (m_window) {
        m_window->removeEventFilter(this);
        delete m_window.data();
    }
}

bool RuleEditorSheet::present(RuleEditorModel* model, QWindow* over) {
    dismiss();
    auto* window = new QQuickWindow;
    // From here the window owns the model, so the failure path below deletes the model too and the
    // caller must not use it after a false result.
    model->setParent(window);
    // The title follows the name as it is typed.
    const auto title = [window, model] {
        window->setTitle(QString::fromStdString(AutomationSettingsModel::displayName(model->rule())));
    };
    // Called once by hand, because ruleChanged reports only later edits.
    title();
    connect(model, &RuleEditorModel::ruleChanged, window, title);
    window->setFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    if (over) {
        window->setTransientParent(over);
        window->setModality(Qt::WindowModal);
    } else {
        window->setModality(Qt::ApplicationModal);
    }
    window->setMinimumSize(QSize(RuleEditorModel::minimumWidth, RuleEditorModel::minimumHeight));
    window->resize(RuleEditorModel::idealWidth, RuleEditorModel::idealHeight);
    // Centres by subtracting half the size from the middle of the other window: with its middle at
    // (500, 400), a 460 × 520 sheet starts at (270, 140).
    if (over) window->setPosition(over->geometry().center() - QPoint(window->width() / 2, window->height() / 2));

    QQmlComponent component(&m_engine(), QUrl(QStringLiteral("qrc:/qt/qml/Beamwisp/RuleEditor.qml")));
    QObject* made = component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(model)}});
    auto* root = qobject_cast<QQuickItem*>(made);
    if (!root) {
        delete made;
        delete window;
        return false;
    }
    root->setParent(window);
    root->setParentItem(window->contentItem());
    root->setSize(window->size());
    // A root item placed in a plain QQuickWindow does not resize with it, so both dimensions are
    // followed by hand.
    const auto follow = [window, root] { root->setSize(window->size()); };
    connect(window, &QWindow::widthChanged, root, follow);
    connect(window, &QWindow::heightChanged, root, follow);
    root->forceActiveFocus();

    m_window = window;
    m_root = root;
    m_model = model;
    window->installEventFilter(this);
    window->show();
    window->requestActivate();
    return true;
}

void RuleEditorSheet::dismiss() {
    if (!m_window) return;
    QQuickWindow* window = m_window;
    window->removeEventFilter(this);
    // Cleared before hide, so a nested call to dismiss returns at its first check instead of
    // letting go of the window twice.
    m_window = nullptr;
    m_model = nullptr;
    window->hide();
    // Let go of it outside the event that dismissed it (the sheet's own button, say): the view
    // first, so that none of its bindings outlives the model that the window holds.
    if (m_root) m_root->deleteLater();
    m_root = nullptr;
    window->deleteLater();
}

bool RuleEditorSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::Close) {
        // Refusing the close keeps the window up while cancel runs; taking it down is left to the
        // owner's cancel action.
        event->ignore();
        if (m_model) m_model->cancel();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace beamwisp
