/*
 * Turns the away watch's optional recap into text and row maps that QML can bind to. The model
 * keeps no copy: each getter asks the watch afresh, and the watch's change signal, passed on as
 * the model's own, makes the bindings read again.
 */
#include "Beamwisp/Views/AgentViews/AwayRecapCardModel.hpp"

#include "Beamwisp/Services/Agents/AwayWatch.hpp"

#include <QVariantMap>

namespace beamwisp {

AwayRecapCardModel::AwayRecapCardModel(AwayWatch& away, QObject* parent) : QObject(parent), m_away(away) {
    QObject::connect(&away, &AwayWatch::recapChanged, this, &AwayRecapCardModel::recapChanged);
}

bool AwayRecapCardModel::visible() const { return m_away.recap().has_value(); }

QString AwayRecapCardModel::title() const {
    return m_away.recap() ? QString::fromStdString(m_away.recap()->title()) : QString();
}

QVariantList AwayRecapCardModel::entries() const {
    QVariantList entries;
    // The loop below dereferences the optional, so the empty case has to leave first.
    if (!m_away.recap()) return entries;
    for (const auto& run : m_away.recap()->agents) {
        entries.append(QVariantMap{{"id", QString::fromStdString(run.id)},
                                   {"title", QString::fromStdString(run.title())},
                                   {"detail", QString::fromStdString(run.detail())},
                                   {"needsYou", run.activity == AgentActivity::needsInput}});
    }
    return entries;
}

QString AwayRecapCardModel::facts() const {
    return m_away.recap() ? QString::fromStdString(m_away.recap()->facts()) : QString();
}

// Changes only the watch and emits nothing itself: the card hides once the watch reports the
// change.
void AwayRecapCardModel::dismiss() { m_away.setRecap(std::nullopt); }

}  // namespace beamwisp
