#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>

#include <functional>

class QQmlEngine;
class QQuickItem;

namespace beamwisp {

class RuleEditorModel;

// The rule editor as a sheet: a window-modal dialog over the settings window, at least 420 × 380
// and 460 × 520 when it opens. The owner presents it with an editor model and dismisses it from
// the model's save and cancel actions; closing the window is a cancel. Main thread only.
class RuleEditorSheet final : public QObject {
    Q_OBJECT
public:
    explicit RuleEditorSheet(std::function<QQmlEngine&()> engine, QObject* parent = nullptr);
    ~RuleEditorSheet() override;

    // Shows `model` over `over` (nullptr: a window of its own) and takes the model; a sheet that
    // is open is let go first. Returns whether the view loaded.
    bool present(RuleEditorModel* model, QWindow* over);
    // Hides the sheet and lets it go on a later turn; nothing while none is open.
    void dismiss();
    QQuickWindow* window() const { return m_window; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<QQmlEngine&()> m_engine;
    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_root;
    QPointer<RuleEditorModel> m_model;
};

}  // namespace beamwisp
