#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <string>
#include <vector>

class QQuickItem;

namespace vorlanex {

// Whether a text may be cut short. No text is, unless its design says it elides (a long name the
// person chose, shortened in the middle with the whole of it as tooltip); such a text says so:
//
//     VorlanexText { elide: Text.ElideMiddle; TextFit.elides: true }
//
// The views' layout check reads it.
class TextFit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Attached to texts")
    QML_ATTACHED(TextFit)
    Q_PROPERTY(bool elides READ elides WRITE setElides NOTIFY changed)

public:
    using QObject::QObject;
    static TextFit* qmlAttachedProperties(QObject* object) { return new TextFit(object); }

    bool elides() const { return m_elides; }
    void setElides(bool elides);

    // What is cut in a laid-out tree, one line each: every shown text that is truncated without
    // saying it elides, every line that cannot be edited and is wider than its box, and every
    // shown control narrower than its implicit width.
    static std::vector<std::string> problems(QQuickItem* root);

Q_SIGNALS:
    void changed();

private:
    bool m_elides = false;
};

}  // namespace vorlanex
