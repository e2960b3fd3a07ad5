#pragma once

#include <QUrl>

#include <string>
#include <string_view>

namespace vorlanex {

// The maker's web pages: paths below the site root, which is a build setting (an HTTPS address
// ending in "/"). Addresses compare as their fully encoded text.
namespace VorlanexLinks {

const QUrl& base();
const QUrl& home();  // the site root itself
const QUrl& support();
const QUrl& terms();
const QUrl& privacy();
// Below the root: "docs/<slug>", "guides#<slug>" (the slug is the guides page's fragment) and
// "apps/<slug>". Letters and numbers outside ASCII are percent-encoded.
QUrl docs(std::string_view appID);
QUrl guides(std::string_view appID);
QUrl appPage(std::string_view appID);

// The app id fully lower-cased, keeping only Unicode letters, numbers and "-"; "vorlanex" when
// nothing is left.
std::string slug(std::string_view appID);
// The address as one compares it.
QString id(const QUrl& url);

}  // namespace VorlanexLinks
}  // namespace vorlanex
