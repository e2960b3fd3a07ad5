/*
 * Holds a typed text apart from the stored list: setText writes the defaults on each new text that
 * parses, and commit reads the list back and puts its formatted form in place of the text.
 * m_invalid judges the current text and picks the description. One signal, textChanged, covers
 * text, flag and description, so it goes out after all of them are set.
 */
#include "Beamwisp/Views/SessionsSettings/StopInSettingsModel.hpp"

#include "BeamwispKit/Panel/Glossary.hpp"
#include "BeamwispKit/Panel/PanelDefaults.hpp"
#include "BeamwispKit/Panel/StopInList.hpp"
#include "Foundation/UserDefaults.hpp"

namespace beamwisp {
namespace {

// Spaces (any space separator) and tabs only, as the field's blank test asks; a line break is
// content.
bool isBlank(const QString& text) {
    for (const QChar c : text)
        if (c != u'\t' && c.category() != QChar::Separator_Space) return false;
    // Empty text skips the loop and counts as blank.
    return true;
}

}  // namespace

StopInSettingsModel::StopInSettingsModel(UserDefaults& defaults, QObject* parent)
    : QObject(parent),
      m_defaults(defaults),
      m_text(storedText()) {}

QString StopInSettingsModel::storedText() const {
    return QString::fromStdString(StopInList::format(StopInList::load(m_defaults)));
}

void StopInSettingsModel::setText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    if (const auto list = StopInList::parse(text.toStdString())) {
        m_invalid = false;
        m_defaults.set(PanelDefaults::stopIn, PropertyListValue::Array(list->begin(), list->end()));
    } else {
        // Nothing is written here, so the last list that parsed stays stored; blank text that ends
        // up here is not marked invalid.
        m_invalid = !isBlank(text);
    }
    Q_EMIT textChanged();
}

QString StopInSettingsModel::description() const {
    return m_invalid ? QStringLiteral("Use up to four durations, e.g. 15m, 30m, 1h.")
                     : QStringLiteral("Shown on a session with no end time.");
}

QString StopInSettingsModel::prompt() const { return QString::fromStdString(Glossary::example("15m, 30m, 1h")); }

void StopInSettingsModel::commit() {
    const QString stored = storedText();
    // A refused text stays in the field with its message, so it can be corrected instead of
    // vanishing.
    if (!StopInList::parse(m_text.toStdString()) && !isBlank(m_text)) return;
    // With text and flag already in their final state, a signal would announce nothing new.
    if (m_text == stored && !m_invalid) return;
    m_text = stored;
    m_invalid = false;
    Q_EMIT textChanged();
}

}  // namespace beamwisp
