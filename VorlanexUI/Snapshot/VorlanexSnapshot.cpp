/*
 * Draws a view in a window of its own and either saves the picture as a PNG or collects what is
 * cut in its layout. renderBoth() and renderThemed() go through render(), which switches the
 * application palette, builds the window around the view and hands it to settle(), then to check()
 * or capture(). All waiting goes through runUntil(), which runs the event loop, so the host's
 * other events are handled during a render. Palette, theme cache and m_themeID are shared state,
 * put back once a picture is done. m_failed and m_cut only grow, over all renders of one object.
 */
#include "VorlanexUI/Snapshot/VorlanexSnapshot.hpp"

#include "VorlanexUI/Qml/ThemeScope.hpp"
#include "VorlanexUI/Snapshot/AnimationClock.hpp"
#include "VorlanexUI/Snapshot/TextFit.hpp"
#include "VorlanexUI/Theme/SystemPalette.hpp"
#include "VorlanexUI/Theme/ThemeCache.hpp"
#include "VorlanexUI/Theme/VorlanexThemeStore.hpp"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>

namespace vorlanex {
namespace {

constexpr double renderSettleSeconds = 0.6;
constexpr int smallestCapture = 10;
// How long a window may take to show, load or draw before the render gives up: a guard against
// one that never does, not a timing the picture depends on.
constexpr int patienceMilliseconds = 60000;
// A window is laid out again after a frame in which its texts took new sizes: two frames settle it.
constexpr int checkedFrames = 2;

// Runs the event loop until `done` holds (looked at after each batch of events, and at least
// every 20 ms); whether it came to hold.
bool runUntil(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    // Without this timer a quiet event queue would leave processEvents() blocked, and neither
    // `done` nor the time limit would be looked at again.
    QTimer wake;
    wake.start(20);
    while (!done()) {
        if (waited.elapsed() > patienceMilliseconds) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Whether an image or a loader below `item` is still loading.
bool loading(const QQuickItem* item) {
    // Read through the property system as a plain number, so no private Qt Quick header is needed;
    // the class check comes first because other items may have a "status" that means something
    // else.
    constexpr int loadingStatus = 2;  // Image.Loading, Loader.Loading
    if ((item->inherits("QQuickImageBase") || item->inherits("QQuickLoader")) &&
        item->property("status").toInt() == loadingStatus)
        return true;
    const auto children = item->childItems();
    return std::any_of(children.begin(), children.end(), [](const QQuickItem* child) { return loading(child); });
}

// Asks the window for a frame and runs the event loop until that frame has been drawn and shown.
bool drawFrame(QQuickWindow& window) {
    bool swapped = false;
    // Connected before the update is asked for, so the swap cannot be missed. With the window as
    // context the lambda runs on the window's thread, even when the render thread emits the
    // signal.
    const auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] { swapped = true; });
    window.update();
    const bool drawn = runUntil([&] { return swapped; });
    // The lambda writes to a local variable, so it must be disconnected before returning, also
    // after a timeout.
    QObject::disconnect(connection);
    return drawn;
}

// Whether every pixel has the same colour: a window drawn before its frame came, or not at all.
bool oneColour(const QImage& image) {
    // One 32-bit format lets whole pixels be compared as QRgb values. A null image stays null here
    // and counts as one colour, so capture() treats a failed grab like a blank one.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    if (pixels.isNull()) return true;
    const QRgb first = pixels.pixel(0, 0);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        if (std::any_of(line, line + pixels.width(), [first](QRgb pixel) { return pixel != first; })) return false;
    }
    return true;
}

std::string_view withoutSuffix(std::string_view text, std::string_view suffix) {
    if (text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix)
        text.remove_suffix(suffix.size());
    return text;
}

// Opacity leaves sizes and positions alone, so the layout that has just settled does not move.
// Nothing turns the bars back on, as the window is destroyed after the capture.
void hideScrollBars(QQuickItem* item) {
    if (QString::fromLatin1(item->metaObject()->className()).contains(QLatin1String("ScrollBar"))) item->setOpacity(0);
    for (QQuickItem* child : item->childItems()) hideScrollBars(child);
}

// The window server's picture of the window (X11 only), when it is larger than a sliver.
std::optional<QImage> windowServerCapture(QQuickWindow& window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window.screen()) return std::nullopt;
    const QImage image = window.screen()->grabWindow(window.winId()).toImage();
    if (image.width() <= smallestCapture || image.height() <= smallestCapture) return std::nullopt;
    return image;
}

// Encodes into memory first, so a picture that cannot be encoded leaves an existing file
// untouched. Missing parent folders are made, and a short write counts as failure.
bool writePNG(const QImage& image, const QString& file) {
    QByteArray data;
    QBuffer buffer(&data);
    if (image.isNull() || !image.save(&buffer, "PNG") || data.isEmpty()) return false;
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) return false;
    QFile out(file);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(data) == data.size();
}

}  // namespace

// The defaults, the store and the clock are held by reference and the stream by pointer, so they
// must outlive this object. A null stream means no debug lines.
VorlanexSnapshot::VorlanexSnapshot(const beamwisp::UserDefaults& defaults, VorlanexThemeStore& store,
                                   AnimationClock& clock, std::ostream* debug, ActiveQuery active)
    : m_defaults(defaults),
      m_store(store),
      m_clock(clock),
      m_debug(debug),
      m_active(std::move(active)) {}

bool VorlanexSnapshot::applicationActive() { return QGuiApplication::applicationState() == Qt::ApplicationActive; }

// Takes the variable's value, not its name, and only looks at whether it is null: an empty value
// also selects standard error.
std::ostream* VorlanexSnapshot::debugStream(const char* variable) { return variable ? &std::cerr : nullptr; }

std::optional<std::string> VorlanexSnapshot::requestedDirectory() const { return m_defaults.string(directoryKey); }

// Nothing when the setting is absent, an empty list when it holds only commas and blanks; wants()
// takes both as no filter.
std::optional<std::vector<std::string>> VorlanexSnapshot::onlyFilter() const {
    const auto text = m_defaults.string(onlyKey);
    if (!text) return std::nullopt;
    return parseFilter(*text);
}

// Blank pieces are dropped: " a, ,b*" gives "a" and "b*".
std::vector<std::string> VorlanexSnapshot::parseFilter(std::string_view text) {
    std::vector<std::string> entries;
    while (!text.empty()) {
        const auto comma = text.find(',');
        std::string_view piece = text.substr(0, comma);
        // After the last piece the rest becomes empty, which ends the loop.
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        const auto first = piece.find_first_not_of(" \t");
        if (first == std::string_view::npos) continue;
        piece = piece.substr(first, piece.find_last_not_of(" \t") - first + 1);
        entries.emplace_back(piece);
    }
    return entries;
}

bool VorlanexSnapshot::wants(std::string_view name) const {
    const auto filter = onlyFilter();
    if (!filter || filter->empty()) return true;
    // "-light" goes first, then "-dark": "panel-dark" becomes "panel", while "panel-light-dark"
    // becomes "panel-light".
    const std::string_view base = withoutSuffix(withoutSuffix(name, "-light"), "-dark");
    for (const auto& entry : *filter) {
        if (!entry.empty() && entry.back() == '*') {
            // For "set*" the first three characters are compared. A lone "*" leaves an empty
            // prefix, which begins every name.
            if (base.starts_with(std::string_view(entry).substr(0, entry.size() - 1))) return true;
        } else if (entry == base) {
            return true;
        }
    }
    return false;
}

bool VorlanexSnapshot::render(const View& view, QSize size, const QString& file, bool dark, const QString& title,
                              double settleSeconds) const {
    const QFileInfo info(file);
    // Left out by the filter: false is returned before anything is changed, and the file does not
    // count as failed.
    if (!wants(info.completeBaseName().toStdString())) return false;

    const QPalette previousPalette = QGuiApplication::palette();
    QGuiApplication::setPalette(systemPalette(dark));
    // The scope gets the address of this local, so it has to outlive the window.
    AppearanceEnvironment drawnIn(m_store.environment(), dark);
    auto window = std::make_unique<QQuickWindow>();
    window->setTitle(title);
    // Shown in front without taking the focus, unless the settings ask for an active window.
    const bool activate = m_defaults.boolValue(activeKey);
    window->setFlags(Qt::Window | Qt::WindowStaysOnBottomHint | Qt::WindowTransparentForInput |
                     (activate ? Qt::WindowFlags() : Qt::WindowDoesNotAcceptFocus));
    window->setColor(systemPalette(dark).color(QPalette::Window));
    window->resize(size);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window->setPosition(screen->geometry().topLeft() + QPoint(40, 40));

    // Stays false when the view function returns null; such a picture is not listed as failed
    // either.
    bool written = false;
    // The view comes first: making it loads the QML module that the scope belongs to.
    if (QQuickItem* item = view(drawnIn)) {
        if (auto* scope = qobject_cast<ThemeScope*>(qmlAttachedPropertiesObject<ThemeScope>(window.get()))) {
            scope->setEnvironment(&drawnIn);
            if (m_themeID) scope->setThemeID(QString::fromStdString(*m_themeID));
        }
        // Two parents with two roles: the QObject parent deletes the item along with the window,
        // the visual parent makes it appear in the scene.
        item->setParent(window.get());
        item->setParentItem(window->contentItem());
        // An item with an implicit size keeps it up to the window's, one without fills the window.
        // In a window 400 wide, 300 stays 300 and starts at x = 50, while 500 and 0 both become
        // 400.
        const auto fit = [](double implicit, int available) {
            return implicit > 0 ? std::min<double>(implicit, available) : available;
        };
        item->setSize(QSizeF(fit(item->implicitWidth(), size.width()), fit(item->implicitHeight(), size.height())));
        item->setPosition(QPointF((size.width() - item->width()) / 2, (size.height() - item->height()) / 2));
        // Must come before settle(), which waits for the window to be exposed.
        window->show();
        if (activate) window->requestActivate();
        if (settle(*window, settleSeconds))
            written = m_defaults.boolValue(checkKey) ? check(*window, info.fileName()) : capture(*window, file);
        else
            m_failed.push_back(file.toStdString());
    }
    // The window and its view are gone before the palette goes back, so they are not restyled by
    // that change.
    window->close();
    window.reset();
    QGuiApplication::setPalette(previousPalette);
    return written;
}

// Shown, with its images and loaders done, its animations played for the settle time, and then
// loaded again for what they brought.
bool VorlanexSnapshot::settle(QQuickWindow& window, double settleSeconds) const {
    const auto settled = [&window] { return window.isExposed() && !loading(window.contentItem()); };
    if (!runUntil(settled)) return false;
    // Moves the animation clock, not the wall clock: 0.6 seconds become one step of 600 ms. It
    // comes after the first wait so that the loaded content is there to be animated.
    m_clock.advance(std::chrono::milliseconds(std::lround(settleSeconds * 1000)));
    return runUntil(settled);
}

// Finding cut texts is not a failure: they are added to m_cut and the result is still true. False
// means that a frame did not come.
bool VorlanexSnapshot::check(QQuickWindow& window, const QString& name) const {
    for (int frame = 0; frame < checkedFrames; ++frame)
        if (!drawFrame(window)) return false;
    for (const auto& problem : TextFit::problems(window.contentItem()))
        m_cut.push_back(name.toStdString() + ": " + problem);
    return true;
}

bool VorlanexSnapshot::capture(QQuickWindow& window, const QString& file) const {
    hideScrollBars(window.contentItem());
    const QString name = QFileInfo(file).fileName();
    // A frame that never came uses up an attempt just as a blank picture does.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!drawFrame(window)) continue;
        const auto captured = windowServerCapture(window);
        if (m_debug)
            *m_debug << "snapshot " << name.toStdString() << ": active=" << (m_active() ? "true" : "false")
                     << " windowserver=" << (captured ? "true" : "false") << "\n";
        // Qt's own grab of the scene stands in wherever the window server gives no picture, such
        // as on platforms other than X11.
        const QImage image = captured ? *captured : window.grabWindow();
        if (!oneColour(image)) return writePNG(image, file);
    }
    m_failed.push_back(file.toStdString());
    return false;
}

// The suffixes are the ones wants() strips, so a single filter entry "panel" selects both
// pictures.
void VorlanexSnapshot::renderBoth(const View& view, QSize size, const QString& name, const QString& folder,
                                  const QString& title) const {
    render(view, size, QDir(folder).filePath(name + QStringLiteral("-light.png")), false, title, renderSettleSeconds);
    render(view, size, QDir(folder).filePath(name + QStringLiteral("-dark.png")), true, title, renderSettleSeconds);
}

void VorlanexSnapshot::renderThemed(const View& view, QSize size, const QString& name, const std::string& themeID,
                                    const QString& folder, const QString& title) const {
    const VorlanexTheme& theme = VorlanexTheme::named(themeID);
    ThemeCache::publish(theme);
    // Taken from the theme found rather than from the argument, since an unknown id leads to
    // another theme. render() passes it to the window's scope.
    m_themeID = theme.id;
    render(view, size, QDir(folder).filePath(name + QStringLiteral(".png")), !theme.light, title, renderSettleSeconds);
    // Without this, later plain renders would be drawn in this theme too.
    m_themeID.reset();
    ThemeCache::publish(m_store.theme());
}

void VorlanexSnapshot::finish() { QCoreApplication::quit(); }

}  // namespace vorlanex
