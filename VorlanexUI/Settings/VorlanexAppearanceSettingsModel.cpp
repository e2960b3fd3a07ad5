/*
 * Presents the store's theme and mode to QML as titles, an index, a footer and swatches, each
 * worked out when read. A choice goes only to the store, and the model learns the outcome from the
 * store's signals, so no second copy can drift from it. The store and the environment are held by
 * reference and must outlive the model.
 */
#include "VorlanexUI/Settings/VorlanexAppearanceSettingsModel.hpp"

#include "VorlanexUI/Theme/SystemPalette.hpp"
#include "VorlanexUI/Theme/VorlanexThemeColor.hpp"

#include <QVariantMap>

namespace vorlanex {

VorlanexAppearanceSettingsModel::VorlanexAppearanceSettingsModel(VorlanexThemeStore& store,
                                                                 const AppearanceEnvironment& drawnIn, QObject* parent)
    : QObject(parent),
      m_store(store),
      m_drawnIn(drawnIn) {
    connect(&store, &VorlanexThemeStore::themeIDChanged, this, &VorlanexAppearanceSettingsModel::changed);
    connect(&store, &VorlanexThemeStore::modeChanged, this, &VorlanexAppearanceSettingsModel::changed);
    connect(&drawnIn, &AppearanceEnvironment::changed, this, &VorlanexAppearanceSettingsModel::changed);
}

QStringList VorlanexAppearanceSettingsModel::modeTitles() const {
    QStringList titles;
    // The titles stand in the order of allAppearanceModes, which chooseMode indexes. modeIndex
    // casts the mode itself, so the enum's values must match the positions in that array.
    for (auto mode : allAppearanceModes) titles << QString::fromLatin1(title(mode));
    return titles;
}

QString VorlanexAppearanceSettingsModel::footer() const {
    const auto& theme = m_store.theme();
    if (!theme.isFixedAppearance()) return {};
    // Only fixed themes get this far, so testing light alone decides between the two wordings.
    return QString::fromStdString(theme.name) + QStringLiteral(" is a ") +
           (theme.light ? QStringLiteral("light") : QStringLiteral("dark")) + QStringLiteral("-only theme.");
}

QVariantList VorlanexAppearanceSettingsModel::swatches() const {
    using T = VorlanexThemeColor::Token;
    QVariantList list;
    for (const auto& theme : VorlanexTheme::catalog()) {
        const auto& palette = theme.palette(m_drawnIn.dark());
        // The system colours follow the palette picked, not the section: should a theme give a
        // dark palette in a light section, its swatch is dark throughout.
        const QPalette system = systemPalette(palette.isDark);
        const auto colour = [&](T token) { return VorlanexThemeColor::color(palette, token, system); };
        list.append(QVariantMap{
            {QStringLiteral("id"), QString::fromStdString(theme.id)},
            {QStringLiteral("name"), QString::fromStdString(theme.name)},
            {QStringLiteral("selected"), theme.id == m_store.themeID()},
            {QStringLiteral("background"), colour(T::background)},
            {QStringLiteral("surface"), colour(T::surface)},
            {QStringLiteral("lines"), colour(T::text)},
            {QStringLiteral("accent"), colour(T::accent)},
        });
    }
    return list;
}

void VorlanexAppearanceSettingsModel::chooseMode(int index) {
    // An index of -1 or one past the end changes nothing. The sign is tested before the cast,
    // which would turn -1 into a huge number.
    if (index >= 0 && index < static_cast<int>(allAppearanceModes.size()))
        m_store.setMode(allAppearanceModes[static_cast<std::size_t>(index)]);
}

void VorlanexAppearanceSettingsModel::chooseTheme(const QString& id) { m_store.setThemeID(id.toStdString()); }

}  // namespace vorlanex
