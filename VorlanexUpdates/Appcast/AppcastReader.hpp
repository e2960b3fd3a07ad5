#pragma once

#include "VorlanexUpdates/AppcastItem.hpp"

#include <QByteArray>
#include <QString>
#include <tl/expected.hpp>

#include <optional>
#include <vector>

namespace vorlanex {

// Reads an update feed: an RSS channel whose items carry the release's versions in the update
// framework's namespace (as elements, or as attributes of the enclosure) and an enclosure with
// the file's address, size and Ed25519 signature. Items without a version or an enclosure are
// skipped; text that is not XML fails.
namespace AppcastReader {

inline constexpr const char* sparkleNamespace = "http://www.andymatuschak.org/xml-namespaces/sparkle";
// Larger feeds are refused before they are read.
inline constexpr qint64 maxFeedBytes = 1 << 20;
inline constexpr std::size_t maxItems = 1000;

tl::expected<std::vector<AppcastItem>, QString> read(const QByteArray& xml);

// The newest item whose version is newer than `current`; none when no item is.
std::optional<AppcastItem> newestNewerThan(const std::vector<AppcastItem>& items, const QString& current);

}  // namespace AppcastReader
}  // namespace vorlanex
