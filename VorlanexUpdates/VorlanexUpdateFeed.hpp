#pragma once

#include <QUrl>

#include <optional>
#include <string_view>

namespace vorlanex {

// Where the maker publishes the update feeds of its products.
namespace VorlanexUpdateFeed {

// The maker's feed base: an https address whose path is "/updates/" (a build setting).
const QUrl& baseURL();

// The base, the slug, "/" and "appcast.xml". A slug is non-empty, does not begin with "-" and holds
// only a–z, 0–9 and "-"; any other slug gives none.
std::optional<QUrl> appcastURL(std::string_view slug, const QUrl& base);

}  // namespace VorlanexUpdateFeed
}  // namespace vorlanex
