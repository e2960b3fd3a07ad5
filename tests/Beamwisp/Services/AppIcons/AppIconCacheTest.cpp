#include "Beamwisp/Services/AppIcons/AppIconCache.hpp"
#include "Beamwisp/Views/AppIcons/CachedAppIcon.hpp"

#include "support/Patience.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>

namespace beamwisp {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A data folder with two applications: "org.example.Player", whose icon is a 48 px PNG in
// hicolor, and "org.example.Draw", whose icon is a scalable SVG; and the generic executable icon.
class AppIconCacheTest : public ::testing::Test {
protected:
    AppIconCacheTest() {
        write(data() / "applications/org.example.Player.desktop", "[Desktop Entry]\nName=Player\nIcon=player\n");
        write(data() / "applications/org.example.Draw.desktop", "[Desktop Entry]\nName=Draw\nIcon=draw\n");
        write(data() / "icons/hicolor/index.theme",
              "[Icon Theme]\nDirectories=48x48/apps,scalable/apps\n[48x48/apps]\nSize=48\n"
              "[scalable/apps]\nSize=128\nType=Scalable\nMinSize=8\nMaxSize=512\n");
        fs::create_directories(data() / "icons/hicolor/48x48/apps");
        QImage png(48, 48, QImage::Format_ARGB32);
        png.fill(Qt::red);
        EXPECT_TRUE(png.save(QString::fromStdString((data() / "icons/hicolor/48x48/apps/player.png").string())));
        write(data() / "icons/hicolor/scalable/apps/draw.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128">)"
              R"(<rect width="128" height="128" fill="#0000ff"/></svg>)");
        png.fill(Qt::gray);
        EXPECT_TRUE(png.save(
            QString::fromStdString((data() / "icons/hicolor/48x48/apps/application-x-executable.png").string())));
    }
    ~AppIconCacheTest() override { AppIconCache::setShared(nullptr); }

    void write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    fs::path data() const { return folder.path() / "share"; }

    // The desktop's workspace over the fixture, counting the ids it is asked to locate; with
    // the gate closed, a lookup waits on the cache's queue until the test opens it.
    AppIconCache::Workspace countingWorkspace() {
        auto real = AppIconCache::desktopWorkspace({data()}, folder.path() / "home", "hicolor");
        return {
            [this, locate = real.locate](const std::string& id) {
                {
                    std::unique_lock lock(gateMutex);
                    gateChanged.wait(lock, [this] { return gateOpen; });
                }
                ++locates;
                return locate(id);
            },
            real.load,
        };
    }
    void setGate(bool open) {
        {
            const std::lock_guard lock(gateMutex);
            gateOpen = open;
        }
        gateChanged.notify_all();
    }
    // The icon of the id as the asynchronous lookup answers it, waiting on the queue.
    std::optional<QImage> await(const std::string& id) {
        std::promise<std::optional<QImage>> answer;
        auto future = answer.get_future();
        cache.icon(id, [&answer](std::optional<QImage> image) { answer.set_value(std::move(image)); });
        return future.get();
    }

    test::TemporaryFolder folder;
    std::mutex gateMutex;
    std::condition_variable gateChanged;
    bool gateOpen = true;
    std::atomic<int> locates = 0;
    AppIconCache cache{countingWorkspace()};
};

TEST_F(AppIconCacheTest, TwoQueuedRequestsShareOneResolution) {
    setGate(false);
    std::promise<std::optional<QImage>> first, second;
    cache.icon("org.example.Player", [&](std::optional<QImage> image) { first.set_value(std::move(image)); });
    cache.icon("org.example.Player", [&](std::optional<QImage> image) { second.set_value(std::move(image)); });
    EXPECT_EQ(cache.cachedIcon("org.example.Player"), std::nullopt);
    setGate(true);
    const auto a = first.get_future().get();
    const auto b = second.get_future().get();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->cacheKey(), b->cacheKey());
    EXPECT_EQ(locates, 1);
    ASSERT_TRUE(cache.cachedIcon("org.example.Player"));
    EXPECT_EQ(cache.cachedIcon("org.example.Player")->cacheKey(), a->cacheKey());
}

TEST_F(AppIconCacheTest, AMissingIdIsAnsweredAtOnceForTheRestOfTheRun) {
    EXPECT_EQ(await("org.example.Later"), std::nullopt);
    EXPECT_EQ(locates, 1);
    // Installed now: still none, and without asking the workspace, on the caller's own thread.
    write(data() / "applications/org.example.Later.desktop", "[Desktop Entry]\nName=Later\nIcon=player\n");
    setGate(false);  // a lookup that reached the queue would hang here
    bool answered = false;
    cache.icon("org.example.Later", [&](std::optional<QImage> image) {
        answered = true;
        EXPECT_EQ(image, std::nullopt);
    });
    EXPECT_TRUE(answered);
    setGate(true);
    EXPECT_EQ(locates, 1);
}

TEST_F(AppIconCacheTest, OneImageForThePathAndTheId) {
    const fs::path entry = data() / "applications/org.example.Player.desktop";
    const QImage byPath = cache.icon(entry);
    EXPECT_EQ(cache.icon(entry).cacheKey(), byPath.cacheKey());
    const auto byID = await("org.example.Player");
    ASSERT_TRUE(byID);
    EXPECT_EQ(byID->cacheKey(), byPath.cacheKey());
    EXPECT_EQ(cache.cachedIcon("org.example.Player")->cacheKey(), byPath.cacheKey());
}

struct SizeCase {
    const char* name;
    fs::path file;
    QColor colour;
};

TEST_F(AppIconCacheTest, IconsAre32PixelsSquareWhateverTheirSource) {
    const SizeCase cases[] = {
        {"a 48 px PNG", data() / "applications/org.example.Player.desktop", Qt::red},
        {"an SVG", data() / "applications/org.example.Draw.desktop", Qt::blue},
        {"a plain executable gets the generic icon", "/usr/bin/true", Qt::gray},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = cache.icon(c.file);
        EXPECT_EQ(image.size(), QSize(32, 32));
        EXPECT_EQ(QColor(image.pixel(16, 16)), c.colour);
    }
    // With nothing to draw, still an image of the size, empty.
    AppIconCache bare({[](const std::string&) { return std::nullopt; }, [](const fs::path&) { return QImage(); }});
    const QImage empty = bare.icon(fs::path("/nowhere"));
    EXPECT_EQ(empty.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(empty.pixel(16, 16)), 0);
}

TEST_F(AppIconCacheTest, KeepsAtMost128IconsDroppingTheLeastRecentlyUsed) {
    AppIconCache small({[](const std::string&) { return std::nullopt; },
                        [](const fs::path&) {
                            QImage image(8, 8, QImage::Format_ARGB32);
                            image.fill(Qt::green);
                            return image;
                        }});
    const QImage first = small.icon(fs::path("/0"));
    for (int i = 1; i < 128; ++i) small.icon(fs::path("/" + std::to_string(i)));
    EXPECT_EQ(small.icon(fs::path("/0")).cacheKey(), first.cacheKey());  // used again: now the newest
    small.icon(fs::path("/128"));                                        // pushes out "/1"
    EXPECT_EQ(small.icon(fs::path("/0")).cacheKey(), first.cacheKey());
}

void processUntil(const std::function<bool()>& done) {
    test::turnUntil(done, [] {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(2ms);
    });
}

TEST_F(AppIconCacheTest, TheViewShowsACachedIconAtOnceAndThePlaceholderForNone) {
    const auto cached = await("org.example.Player");
    ASSERT_TRUE(cached);
    CachedAppIcon view(cache);
    QSignalSpy changes(&view, &AppIconImage::imageChanged);
    view.setBundleID("org.example.Player");
    EXPECT_TRUE(view.hasImage());  // no turn of the loop needed
    EXPECT_EQ(view.image().cacheKey(), cached->cacheKey());

    view.setBundleID("org.example.Draw");  // not cached: looked up, the old icon meanwhile
    processUntil([&] { return view.image().cacheKey() != cached->cacheKey(); });
    EXPECT_TRUE(view.hasImage());
    EXPECT_EQ(view.image().size(), QSize(32, 32));

    view.setBundleID("org.example.NotInstalled");
    processUntil([&] { return !view.hasImage(); });
    EXPECT_FALSE(view.hasImage());  // the placeholder's turn
    EXPECT_EQ(changes.count(), 3);
}

TEST_F(AppIconCacheTest, AnAnswerForAnEarlierIdIsDropped) {
    ASSERT_TRUE(await("org.example.Player"));
    setGate(false);
    CachedAppIcon view(cache);
    view.setBundleID("org.example.Gone");    // waits at the gate
    view.setBundleID("org.example.Player");  // cached: shown at once
    setGate(true);
    cache.drain();  // both answers are posted to this thread by now
    QCoreApplication::processEvents();
    EXPECT_TRUE(view.hasImage());  // the late "none" for the earlier id changed nothing
}

}  // namespace
}  // namespace beamwisp
