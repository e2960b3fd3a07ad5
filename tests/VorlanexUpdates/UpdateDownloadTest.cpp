#include "VorlanexUpdates/Appcast/UpdateDownload.hpp"

#include "support/Patience.hpp"
#include "support/TemporaryFolder.hpp"
#include "support/Updates/LocalHttpsServer.hpp"
#include "support/Updates/SigningKey.hpp"

#include <gtest/gtest.h>

#include <QFile>
#include <QSslConfiguration>
#include <QTest>

#include <optional>

namespace vorlanex {
namespace {

using Outcome = tl::expected<std::filesystem::path, QString>;

constexpr qint64 mebibyte = 1 << 20;

// One download at a time from the local server into a fresh folder.
class UpdateDownloadTest : public ::testing::Test {
protected:
    Outcome download(const QString& path, qint64 statedLength, const QString& signature,
                     qint64 cap = UpdateDownload::maxBytes) {
        AppcastItem item;
        item.version = QStringLiteral("2.1");
        item.enclosureURL = QUrl(server.url(path));
        item.enclosureLength = statedLength;
        item.edSignature = signature;
        QNetworkRequest request(item.enclosureURL);
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.setCaCertificates({beamwisp::test::LocalHttpsServer::authority()});
        request.setSslConfiguration(ssl);
        std::optional<Outcome> outcome;
        running = std::make_unique<UpdateDownload>(
            network, request, item, key.publicKey(), folder(), [&](Outcome done) { outcome = std::move(done); }, cap);
        EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, beamwisp::test::patienceMilliseconds));
        return outcome.value_or(tl::unexpected(QStringLiteral("no outcome")));
    }
    std::filesystem::path folder() const { return temporary.path() / "Downloads"; }
    std::vector<std::filesystem::path> filesInFolder() const {
        std::vector<std::filesystem::path> files;
        std::error_code missing;
        for (const auto& entry : std::filesystem::directory_iterator(folder(), missing)) files.push_back(entry.path());
        return files;
    }

    beamwisp::test::LocalHttpsServer server;
    beamwisp::test::SigningKey key;
    beamwisp::test::TemporaryFolder temporary;
    QNetworkAccessManager network;
    std::unique_ptr<UpdateDownload> running;
};

struct EndlessCase {
    const char* name;
    std::optional<qint64> contentLength;  // the server's header
    qint64 statedLength;                  // the feed's
    qint64 cap;
};

// A server sending zeros without end is left as soon as the download passes what it may be; the
// server would stop by itself only at 16 MiB. Memory holds a small part of what arrived at a time.
TEST_F(UpdateDownloadTest, AnEndlessBodyIsAbandonedPastItsLimit) {
    const EndlessCase cases[] = {
        {"past the length the feed gives", std::nullopt, mebibyte, UpdateDownload::maxBytes},
        {"past the cap, the feed and server saying 4 GiB", qint64(4) << 30, qint64(4) << 30, 4 * mebibyte},
        {"past the cap, with no length given", std::nullopt, 0, 4 * mebibyte},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QStringLiteral("/endless-%1.deb").arg(++number);
        server.setEndless(path, {c.contentLength, 16 * mebibyte});
        const Outcome outcome = download(path, c.statedLength, key.sign("anything"), c.cap);
        ASSERT_FALSE(outcome);
        EXPECT_EQ(outcome.error(), UpdateDownload::sizeReason);
        EXPECT_TRUE(filesInFolder().empty());
        EXPECT_LT(running->peakBufferedBytes(), mebibyte);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return server.streamed(path).clientLeft; }, beamwisp::test::patienceMilliseconds))
            << server.streamed(path).sent << " bytes sent";
    }
}

// A file of many pieces is written out piece by piece and checked whole; only it is left.
TEST_F(UpdateDownloadTest, ALargeFileIsKeptWholeOnceChecked) {
    QByteArray file(3 * mebibyte + 7, '\0');
    for (qsizetype i = 0; i < file.size(); ++i) file[i] = static_cast<char>(i * 7 % 251);
    server.set(QStringLiteral("/beamwisp-2.1.deb"), file);
    const Outcome outcome = download(QStringLiteral("/beamwisp-2.1.deb"), file.size(), key.sign(file));
    ASSERT_TRUE(outcome) << outcome.error().toStdString();
    EXPECT_EQ(*outcome, folder() / "beamwisp-2.1.deb");
    EXPECT_EQ(filesInFolder(), std::vector{*outcome});
    QFile kept(QString::fromStdString(outcome->string()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll() == file);
    EXPECT_LT(running->peakBufferedBytes(), mebibyte);
}

struct NameCase {
    const char* name;
    const char* url;
    const char* kept;
};

// A download is kept under a plain, visible name; anything else is saved as "update".
TEST(UpdateDownloadNameTest, KeepsOnlyAPlainVisibleName) {
    const std::string longName(UpdateDownload::maxNameBytes + 1, 'a');
    const NameCase cases[] = {
        {"a plain name", "https://updates.example/get/beamwisp-2.1.deb", "beamwisp-2.1.deb"},
        {"letters beyond ASCII", "https://updates.example/beamwisp-%C3%A9t%C3%A9.deb", "beamwisp-\u00e9t\u00e9.deb"},
        {"a hidden name", "https://updates.example/.bashrc", "update"},
        {"the parent folder, encoded", "https://updates.example/%2E%2E", "update"},
        {"a slash, encoded, ends the folder", "https://updates.example/a%2Fb.deb", "b.deb"},
        {"an option's dash", "https://updates.example/-rf.deb", "update"},
        {"a line break", "https://updates.example/a%0Ab.deb", "update"},
        {"a right-to-left override", "https://updates.example/%E2%80%AEbed.sh", "update"},
        {"no name", "https://updates.example/", "update"},
        {"a name too long", nullptr, "update"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QUrl url(c.url ? QString::fromLatin1(c.url)
                             : QStringLiteral("https://updates.example/") + QString::fromStdString(longName));
        EXPECT_EQ(UpdateDownload::fileName(url), QString::fromUtf8(c.kept));
    }
}

}  // namespace
}  // namespace vorlanex
