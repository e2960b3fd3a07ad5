/*
 * Turns the presets and the running session into a cached list of chips, and passes the user's
 * choice of duration on to the model. A picked chip and both editors end in the model's start, and
 * the model's signals lead back to updateChips. Which editor is open is kept by the model alone,
 * as its panel focus; the disclosure combines that focus with two flags held here.
 */
#include "Beamwisp/Views/Panel/DurationSectionModel.hpp"

#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"
#include "Beamwisp/Views/Panel/PanelDurationTexts.hpp"
#include "BeamwispKit/Panel/PanelKeys.hpp"
#include "Foundation/UserContext.hpp"

namespace beamwisp {

DurationSectionModel::DurationSectionModel(KeepAwakeModel& model, WallClock& clock, const UserContext& context,
                                           QObject* parent)
    : QObject(parent),
      m_model(&model),
      m_clock(clock),
      m_context(context),
      m_until(context,
              [this](Date end) {
                  if (m_model) m_model->start(AwakeDuration::until(end));
              }),
      m_custom([this](long long minutes) {
          if (m_model) m_model->start(AwakeDuration::minutes(minutes));
      }) {
    connect(&model, &KeepAwakeModel::stateChanged, this, &DurationSectionModel::updateChips);
    connect(&model, &KeepAwakeModel::settingsChanged, this, &DurationSectionModel::updateChips);
    // A focus change sends both signals because an open editor also holds the disclosure open.
    connect(&model, &KeepAwakeModel::panelFocusChanged, this, [this] {
        Q_EMIT focusChanged();
        Q_EMIT changeDurationOpenChanged();
    });
    updateChips();
}

QString DurationSectionModel::focus() const {
    const auto focus = m_model ? m_model->panelFocus() : std::nullopt;
    if (!focus) return {};
    return *focus == PanelFocus::until ? QStringLiteral("until") : QStringLiteral("custom");
}

bool DurationSectionModel::changeDurationOpen() const {
    return m_open || m_snapshotOpen || (m_model && m_model->panelFocus());
}

void DurationSectionModel::setChangeDurationOpen(bool open) {
    // Compared as shown, not as stored: with the snapshot flag set, closing leaves the value true
    // before and after, so nothing is announced at the end.
    const bool was = changeDurationOpen();
    m_open = open;
    if (!open && m_model && m_model->panelFocus()) m_model->setPanelFocus(std::nullopt);
    if (changeDurationOpen() != was) Q_EMIT changeDurationOpenChanged();
}

void DurationSectionModel::setSnapshotOpen(bool open) {
    if (open == m_snapshotOpen) return;
    m_snapshotOpen = open;
    // The snapshotOpen property shares this signal, so it is sent even when the disclosure as
    // shown stays the same.
    Q_EMIT changeDurationOpenChanged();
}

void DurationSectionModel::pick(int index) {
    if (!m_model) return;
    const auto order = PanelKeys::chipOrder(m_model->settings().presets);
    if (index < 0 || static_cast<std::size_t>(index) >= order.size()) return;
    m_model->start(order[static_cast<std::size_t>(index)]);
}

void DurationSectionModel::setEditorOpen(const QString& editor, bool open) {
    if (!m_model) return;
    if (!open) {
        // Only the editor that has the focus can give it up. If "custom" has already taken over, a
        // late close of "until" leaves it open.
        if (focus() == editor) m_model->setPanelFocus(std::nullopt);
        return;
    }
    // An editor opens as it was made: the next 18:00, an empty field.
    if (editor == QLatin1String("until")) {
        m_until.setHour(18);
        m_until.setMinute(0);
        m_model->setPanelFocus(PanelFocus::until);
    } else if (editor == QLatin1String("custom")) {
        m_custom.setText({});
        m_model->setPanelFocus(PanelFocus::custom);
    }
}

void DurationSectionModel::updateChips() {
    if (!m_model) return;
    const std::optional<Holder> manual = m_model->manualHolder();
    const Date now = m_clock.now();
    QVariantList chips;
    for (const auto& chip :
         PanelDurationTexts::chips(m_model->settings().presets, manual ? manual->duration : std::nullopt, now,
                                   m_context.calendar(), m_context.locale()))
        chips.append(QVariantMap{{"title", QString::fromStdString(chip.title)},
                                 {"accessibleLabel", QString::fromStdString(chip.accessibilityLabel)},
                                 {"help", QString::fromStdString(chip.help)},
                                 {"selected", chip.selected}});
    // An equal list is dropped, so a state change that alters no chip does not make the view
    // rebuild its grid.
    if (chips == m_chips) return;
    m_chips = std::move(chips);
    Q_EMIT chipsChanged();
}

}  // namespace beamwisp
