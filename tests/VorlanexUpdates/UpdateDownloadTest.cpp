#include "VorlanexUpdates/Appcast/UpdateDownload.hpp"

#include "VorlanexUpdates/Appcast/Ed25519Verifier.hpp"
#include "support/Patience.hpp"
#include "support/TemporaryFolder.hpp"
#include "support/Updates/LocalHttpsServer.hpp"
#include "support/Updates/SigningKey.hpp"

#include <gtest/gtest.h>

#include <QFile>
#include <QSslConfiguration>
#include <QTest>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>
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
        running->setBeforeRename(beforeRename);
        if (verifier) running->setVerifier(*verifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, beamwisp::test::patienceMilliseconds));
        return outcome.value_or(tl::unexpected(QStringLiteral("no outcome")));
    }
    std::filesystem::path folder() const { return temporary.path() / "Downloads"; }
    std::vector<std::filesystem::path> filesInFolder() const {
        std::vector<std::filesystem::path> files;
        std::error_code missing;
        for (const auto& entry : std::filesystem::directory_iterator(folder(), missing)) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    beamwisp::test::LocalHttpsServer server;
    beamwisp::test::SigningKey key;
    beamwisp::test::TemporaryFolder temporary;
    QNetworkAccessManager network;
    std::unique_ptr<UpdateDownload> running;
    // What the next download runs just before its rename, and checks its signature with.
    std::function<void(const std::filesystem::path&)> beforeRename;
    const Ed25519Verifier* verifier = nullptr;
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

// Puts something at a name, as another program might: each leaves what it put there unchanged
// when the download takes another name.
struct Squatter {
    const char* name;
    std::function<void(const std::filesystem::path&)> take;
    std::filesystem::file_type made;
};

const Squatter squatters[] = {
    {"a file",
     [](const std::filesystem::path& at) { QFile(QString::fromStdString(at.string())).open(QIODevice::WriteOnly); },
     std::filesystem::file_type::regular},
    {"a folder", [](const std::filesystem::path& at) { std::filesystem::create_directory(at); },
     std::filesystem::file_type::directory},
    {"a link to a missing file",
     [](const std::filesystem::path& at) { std::filesystem::create_symlink(at.parent_path() / "missing", at); },
     std::filesystem::file_type::symlink},
    {"a link to itself", [](const std::filesystem::path& at) { std::filesystem::create_symlink(at.filename(), at); },
     std::filesystem::file_type::symlink},
};

// A link that leads nowhere takes its name as much as a file does.
TEST(UpdateDownloadNameTest, AnythingAtANameTakesIt) {
    for (const auto& squatter : squatters) {
        SCOPED_TRACE(squatter.name);
        beamwisp::test::TemporaryFolder folder;
        const QString name = QStringLiteral("beamwisp_2.0_amd64.deb");
        EXPECT_EQ(UpdateDownload::freeName(folder.path(), name), folder.path() / "beamwisp_2.0_amd64.deb");
        squatter.take(folder.path() / "beamwisp_2.0_amd64.deb");
        EXPECT_EQ(UpdateDownload::freeName(folder.path(), name), folder.path() / "beamwisp_2.0_amd64 (2).deb");
        squatter.take(folder.path() / "beamwisp_2.0_amd64 (2).deb");
        EXPECT_EQ(UpdateDownload::freeName(folder.path(), name), folder.path() / "beamwisp_2.0_amd64 (3).deb");
    }
}

// Something that takes the chosen name between the look and the rename is never replaced: the
// download moves on to the next name, and, when every name it tries is taken that way, gives up
// with a message after a bounded number of tries, leaving nothing of its own behind.
TEST_F(UpdateDownloadTest, ANameTakenJustBeforeTheRenameIsNeverReplaced) {
    const QByteArray file = "the new package";
    server.set(QStringLiteral("/beamwisp_2.0_amd64.deb"), file);
    for (const auto& squatter : squatters) {
        for (const bool always : {false, true}) {
            SCOPED_TRACE(std::string(squatter.name) + (always ? ", at every name" : ", once"));
            std::filesystem::remove_all(folder());
            std::vector<std::filesystem::path> taken;
            beforeRename = [&](const std::filesystem::path& at) {
                // Past ten times the bound, a download that never gives up is left to fail the test.
                if ((always || taken.empty()) && taken.size() < 10 * UpdateDownload::maxNameAttempts) {
                    squatter.take(at);
                    taken.push_back(at);
                }
            };
            const Outcome outcome = download(QStringLiteral("/beamwisp_2.0_amd64.deb"), file.size(), key.sign(file));
            std::sort(taken.begin(), taken.end());
            if (always) {
                ASSERT_FALSE(outcome);
                EXPECT_EQ(outcome.error(), UpdateDownload::noFreeNameReason);
                EXPECT_EQ(taken.size(), std::size_t(UpdateDownload::maxNameAttempts));
                EXPECT_EQ(filesInFolder(), taken);
            } else {
                ASSERT_TRUE(outcome) << outcome.error().toStdString();
                EXPECT_EQ(taken, std::vector{folder() / "beamwisp_2.0_amd64.deb"});
                EXPECT_EQ(*outcome, folder() / "beamwisp_2.0_amd64 (2).deb");
                EXPECT_EQ(filesInFolder(), (std::vector{*outcome, taken.front()}));
                QFile kept(QString::fromStdString(outcome->string()));
                ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
                EXPECT_EQ(kept.readAll(), file);
            }
            for (const auto& at : taken) EXPECT_EQ(std::filesystem::symlink_status(at).type(), squatter.made);
        }
    }
}

// The kernel fails writes past this size of file, and the signal it sends then is ignored: a write
// that stops part-way, as on a disk that fills, without a small disk to fill.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : m_signal(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &m_was);
        rlimit limit = m_was;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_was);
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    void (*m_signal)(int);
    rlimit m_was{};
};

// A write refused part-way through a piece says why, as one refused at the first byte does.
TEST_F(UpdateDownloadTest, AFailedWriteSaysWhy) {
    const QByteArray file(3 * mebibyte, 'x');
    server.set(QStringLiteral("/beamwisp-2.1.deb"), file);
    for (const rlim_t room : {rlim_t(0), rlim_t(mebibyte + 7)}) {
        SCOPED_TRACE(room);
        std::optional<Outcome> outcome;
        {
            const FileSizeLimit limit(room);
            outcome = download(QStringLiteral("/beamwisp-2.1.deb"), file.size(), key.sign(file));
        }
        ASSERT_FALSE(*outcome);
        EXPECT_EQ(outcome->error().toStdString(), UpdateDownload::failedPrefix + std::string(std::strerror(EFBIG)));
        EXPECT_TRUE(filesInFolder().empty());
    }
}

struct UncheckedCase {
    const char* name;
    const char* library;
    const char* why;
};

// A libcrypto that can't be loaded, or lacks what a check calls, is told as what it is: no
// signature could be checked, not a signature that doesn't match.
TEST_F(UpdateDownloadTest, ASignatureThatCantBeCheckedSaysWhy) {
    const QByteArray file = "the new package";
    server.set(QStringLiteral("/beamwisp-2.1.deb"), file);
    const UncheckedCase cases[] = {
        {"no such library", "libbeamwisp-absent-crypto.so.3",
         "libbeamwisp-absent-crypto.so.3: cannot open shared object file"},
        {"a library without OpenSSL's functions", "libc.so.6", "undefined symbol: EVP_PKEY_new_raw_public_key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Ed25519Verifier unloadable(c.library);
        verifier = &unloadable;
        const Outcome outcome = download(QStringLiteral("/beamwisp-2.1.deb"), file.size(), key.sign(file));
        ASSERT_FALSE(outcome);
        const std::string said = outcome.error().toStdString();
        EXPECT_TRUE(said.starts_with(UpdateDownload::uncheckedPrefix + std::string("OpenSSL's ") + c.library +
                                     " couldn't be loaded ("))
            << said;
        EXPECT_NE(said.find(c.why), std::string::npos) << said;
        EXPECT_TRUE(filesInFolder().empty());
    }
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
