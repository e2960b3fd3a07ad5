/*
 * Prepares the texts and links of the About view. The link list is not stored: titles and
 * addresses are each rebuilt from aboutLinks(), which keeps them in the same order. The program's
 * id is read at that time, so VorlanexAppIdentity must be configured before.
 */
#include "VorlanexUI/Help/VorlanexAboutModel.hpp"

#include "VorlanexUI/Help/VorlanexAppIdentity.hpp"
#include "VorlanexUI/Help/VorlanexHelpLink.hpp"
#include "VorlanexUI/Help/VorlanexHelpMenu.hpp"
#include "VorlanexUI/Help/VorlanexLinks.hpp"

namespace vorlanex {
namespace {

std::vector<VorlanexHelpLink> aboutLinks(const QString& appName) {
    auto links = VorlanexHelpLink::all(VorlanexAppIdentity::appID(), appName.toStdString());
    // Matches by address rather than by title, so rewording the web site entry does not bring it
    // back.
    std::erase_if(links,
                  [](const VorlanexHelpLink& link) { return link.id() == VorlanexLinks::id(VorlanexLinks::home()); });
    return links;
}

}  // namespace

VorlanexAboutModel::VorlanexAboutModel(QString appName, QString descriptor, VorlanexBundleInfo bundle, QObject* parent)
    : QObject(parent),
      m_appName(std::move(appName)),
      m_descriptor(std::move(descriptor)),
      m_bundle(std::move(bundle)) {}

QString VorlanexAboutModel::versionText(const QString& shortVersion, const QString& build) {
    const QString version = shortVersion.isEmpty() ? QStringLiteral("1.0") : shortVersion;
    // Compared with the version after the fallback, so an empty short version with build "1.0"
    // gives just "Version 1.0".
    if (build.isEmpty() || build == version) return QStringLiteral("Version ") + version;
    // The two-argument arg() replaces both markers in one pass, so a "%2" inside the version text
    // is left alone.
    return QStringLiteral("Version %1 (%2)").arg(version, build);
}

QStringList VorlanexAboutModel::linkTitles() const {
    QStringList titles;
    for (const auto& link : aboutLinks(m_appName)) titles << link.shortTitle;
    return titles;
}

std::vector<QUrl> VorlanexAboutModel::linkAddresses() const {
    std::vector<QUrl> urls;
    for (const auto& link : aboutLinks(m_appName)) urls.push_back(link.url);
    return urls;
}

// The index is a row of linkTitles(); one outside the list, such as -1, does nothing.
void VorlanexAboutModel::openLink(int index) const {
    const auto urls = linkAddresses();
    if (index >= 0 && static_cast<std::size_t>(index) < urls.size()) VorlanexLinkOpener::open(urls[index]);
}

}  // namespace vorlanex
