#include "VorlanexUI/Snapshot/VorlanexSnapshot.hpp"

#include "VorlanexUI/Qml/ThemeScope.hpp"
#include "VorlanexUI/Snapshot/TextFit.hpp"
#include "VorlanexUI/Theme/SystemPalette.hpp"
#include "VorlanexUI/Theme/ThemeCache.hpp"
#include "VorlanexUI/Theme/VorlanexThemeStore.hpp"

#include <QBuffer>
#include <QDir>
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

#include <cstdlib>
#include <iostream>

namespace vorlanex {
namespace {

constexpr double flushSeconds = 0.1;
constexpr double renderSettleSeconds = 0.6;
constexpr int smallestCapture = 10;
// A window is laid out again after a frame in which its texts took new sizes: two frames settle it.
constexpr int checkedFrames = 2;
// Only for a window that is never exposed.
constexpr int frameTimeoutMilliseconds = 5000;

void runFor(double seconds) {
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

// The window's next frames, each drawn after the layout it needed.
void waitForFrames(QQuickWindow& window, int count) {
    for (int frame = 0; frame < count; ++frame) {
        QEventLoop loop;
        QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
        QTimer::singleShot(frameTimeoutMilliseconds, &loop, &QEventLoop::quit);
        window.update();
        loop.exec();
    }
}

std::string_view withoutSuffix(std::string_view text, std::string_view suffix) {
    if (text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix)
        text.remove_suffix(suffix.size());
    return text;
}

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

bool writePNG(const QImage& image, const QString& file) {
    QByteArray data;
    QBuffer buffer(&data);
    if (image.isNull() || !image.save(&buffer, "PNG") || data.isEmpty()) return false;
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) return false;
    QFile out(file);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(data) == data.size();
}

}  // namespace

VorlanexSnapshot::VorlanexSnapshot(const beamwisp::UserDefaults& defaults, VorlanexThemeStore& store,
                                   std::ostream* debug, ActiveQuery active)
    : m_defaults(defaults),
      m_store(store),
      m_debug(debug),
      m_active(std::move(active)) {}

bool VorlanexSnapshot::applicationActive() { return QGuiApplication::applicationState() == Qt::ApplicationActive; }

std::ostream* VorlanexSnapshot::debugStream(const char* variable) { return variable ? &std::cerr : nullptr; }

std::optional<std::string> VorlanexSnapshot::requestedDirectory() const { return m_defaults.string(directoryKey); }

std::optional<std::vector<std::string>> VorlanexSnapshot::onlyFilter() const {
    const auto text = m_defaults.string(onlyKey);
    if (!text) return std::nullopt;
    return parseFilter(*text);
}

std::vector<std::string> VorlanexSnapshot::parseFilter(std::string_view text) {
    std::vector<std::string> entries;
    while (!text.empty()) {
        const auto comma = text.find(',');
        std::string_view piece = text.substr(0, comma);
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
    const std::string_view base = withoutSuffix(withoutSuffix(name, "-light"), "-dark");
    for (const auto& entry : *filter) {
        if (!entry.empty() && entry.back() == '*') {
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
    if (!wants(info.completeBaseName().toStdString())) return false;

    const QPalette previousPalette = QGuiApplication::palette();
    QGuiApplication::setPalette(systemPalette(dark));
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

    bool written = false;
    // The view comes first: making it loads the QML module that the scope belongs to.
    if (QQuickItem* item = view(drawnIn)) {
        if (auto* scope = qobject_cast<ThemeScope*>(qmlAttachedPropertiesObject<ThemeScope>(window.get()))) {
            scope->setEnvironment(&drawnIn);
            if (m_themeID) scope->setThemeID(QString::fromStdString(*m_themeID));
        }
        item->setParent(window.get());
        item->setParentItem(window->contentItem());
        const auto fit = [](double implicit, int available) {
            return implicit > 0 ? std::min<double>(implicit, available) : available;
        };
        item->setSize(QSizeF(fit(item->implicitWidth(), size.width()), fit(item->implicitHeight(), size.height())));
        item->setPosition(QPointF((size.width() - item->width()) / 2, (size.height() - item->height()) / 2));
        window->show();
        if (activate) window->requestActivate();
        written = m_defaults.boolValue(checkKey) ? check(*window, info.fileName())
                                                 : capture(*window, info.fileName(), file, settleSeconds);
    }
    window->close();
    window.reset();
    QGuiApplication::setPalette(previousPalette);
    return written;
}

bool VorlanexSnapshot::check(QQuickWindow& window, const QString& name) const {
    waitForFrames(window, checkedFrames);
    for (const auto& problem : TextFit::problems(window.contentItem()))
        m_cut.push_back(name.toStdString() + ": " + problem);
    return true;
}

bool VorlanexSnapshot::capture(QQuickWindow& window, const QString& name, const QString& file,
                               double settleSeconds) const {
    runFor(settleSeconds);
    hideScrollBars(window.contentItem());
    window.update();
    runFor(flushSeconds);

    const auto captured = windowServerCapture(window);
    if (m_debug)
        *m_debug << "snapshot " << name.toStdString() << ": active=" << (m_active() ? "true" : "false")
                 << " windowserver=" << (captured ? "true" : "false") << "\n";
    return writePNG(captured ? *captured : window.grabWindow(), file);
}

void VorlanexSnapshot::renderBoth(const View& view, QSize size, const QString& name, const QString& folder,
                                  const QString& title) const {
    render(view, size, QDir(folder).filePath(name + QStringLiteral("-light.png")), false, title, renderSettleSeconds);
    render(view, size, QDir(folder).filePath(name + QStringLiteral("-dark.png")), true, title, renderSettleSeconds);
}

void VorlanexSnapshot::renderThemed(const View& view, QSize size, const QString& name, const std::string& themeID,
                                    const QString& folder, const QString& title) const {
    const VorlanexTheme& theme = VorlanexTheme::named(themeID);
    ThemeCache::publish(theme);
    m_themeID = theme.id;
    render(view, size, QDir(folder).filePath(name + QStringLiteral(".png")), !theme.light, title, renderSettleSeconds);
    m_themeID.reset();
    ThemeCache::publish(m_store.theme());
}

void VorlanexSnapshot::finish() { QCoreApplication::quit(); }

}  // namespace vorlanex
