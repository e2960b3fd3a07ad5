/*
 * Caches what one row displays, so that QML bindings hear of a change only when a shown value
 * differs. Each update builds all the values afresh from the entry and the explainer, compares
 * them with the stored ones and stores them together. Revealing works outside that cache: it asks
 * the explainer for the location at the moment of the call.
 */
#include "Beamwisp/Views/AwakeExplainer/ExplainerRowModel.hpp"

#include "Beamwisp/Services/Agents/FileManagerActions.hpp"
#include "Beamwisp/Views/AwakeExplainer/AwakeExplainer.hpp"
#include "Beamwisp/Views/AwakeExplainer/ExplainerTexts.hpp"

namespace beamwisp {

ExplainerRowModel::ExplainerRowModel(std::int32_t ownerPID, AwakeExplainer& explainer, FileManagerActions& files,
                                     QObject* parent)
    : QObject(parent),
      m_ownerPID(ownerPID),
      m_explainer(explainer),
      m_files(files) {}

void ExplainerRowModel::update(const AwakeReport::Entry& entry) {
    const QString name = QString::fromStdString(entry.ownerName);
    const QString subtitle = QString::fromStdString(ExplainerTexts::subtitle(entry, m_explainer.now()));
    const QString toolTip = QString::fromStdString(ExplainerTexts::assertionLines(entry));
    const QString symbol = entry.keepsDisplayOn ? QStringLiteral("display") : QStringLiteral("gearshape");
    const QImage icon = m_explainer.icon(m_ownerPID).value_or(QImage());
    const bool canReveal = m_explainer.canReveal(m_ownerPID);
    // The icon is compared by cache key, not by pixels: a shared copy matches, as do two null
    // images, while an equal picture decoded again counts as a change.
    if (name == m_name && subtitle == m_subtitle && toolTip == m_toolTip && symbol == m_symbol &&
        icon.cacheKey() == m_icon.cacheKey() && canReveal == m_canReveal)
        return;
    m_name = name;
    m_subtitle = subtitle;
    m_toolTip = toolTip;
    m_symbol = symbol;
    m_icon = icon;
    m_canReveal = canReveal;
    // Sent once, after every field is stored, so a handler never reads a half-updated row.
    Q_EMIT changed();
}

QString ExplainerRowModel::revealHelp() const { return QString::fromLatin1(ExplainerTexts::revealHelp); }

QString ExplainerRowModel::revealName() const {
    return QString::fromStdString(ExplainerTexts::revealLabel(m_name.toStdString()));
}

// The location is looked up again rather than inferred from m_canReveal, which dates from the last
// update.
void ExplainerRowModel::reveal() {
    if (const auto location = m_explainer.location(m_ownerPID)) m_files.showItem(*location);
}

}  // namespace beamwisp
