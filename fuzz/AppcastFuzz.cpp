// Reading an update feed never fails other than by an error, and gives only items with a version
// and an address. Versions are ordered: each the same as itself, the order of two the reverse of
// its reverse, and of three transitive; checked on the feed's versions and on the input's first
// three lines.
#include "FuzzCheck.hpp"
#include "VorlanexUpdates/Appcast/AppcastReader.hpp"
#include "VorlanexUpdates/Appcast/UpdateVersion.hpp"

#include <QGuiApplication>

#include <cstdint>
#include <vector>

using namespace vorlanex;

namespace {

int sign(int value) { return (value > 0) - (value < 0); }

void requireOrdered(const std::vector<QString>& versions) {
    for (const QString& a : versions) {
        require(UpdateVersion::compare(a, a) == 0, "a version is the same as itself");
        for (const QString& b : versions) {
            const int ab = sign(UpdateVersion::compare(a, b));
            require(ab == -sign(UpdateVersion::compare(b, a)), "antisymmetric");
            for (const QString& c : versions) {
                if (ab <= 0 && UpdateVersion::compare(b, c) <= 0)
                    require(UpdateVersion::compare(a, c) <= 0, "transitive");
            }
        }
    }
}

}  // namespace

// The feed's notes are HTML read as text, which needs a GUI application (never shown).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "AppcastFuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::vector<QString> versions;
    for (const QByteArray& line : input.split('\n').mid(0, 3)) versions.push_back(QString::fromUtf8(line));
    requireOrdered(versions);

    const auto items = AppcastReader::read(input);
    if (!items) return 0;
    require(items->size() <= AppcastReader::maxItems, "at most the most items");
    std::vector<QString> fromFeed;
    for (const AppcastItem& item : *items) {
        require(!item.version.isEmpty() && item.enclosureURL.isValid(), "an item has a version and an address");
        if (fromFeed.size() < 8) fromFeed.push_back(item.version);
    }
    requireOrdered(fromFeed);
    if (const auto newest = AppcastReader::newestNewerThan(*items, QStringLiteral("1.0")))
        require(UpdateVersion::compare(newest->version, QStringLiteral("1.0")) > 0, "the newest is newer");
    return 0;
}
