/*
 * Shows files and folders without blocking: showItem asks the file manager over the session bus,
 * and each way that can fail, from a missing bus to an error reply, ends in openFolder, which
 * launches xdg-open.
 */
#include "Beamwisp/Services/SystemServices/DesktopFileManager.hpp"

#include <QString>
#include <QUrl>

namespace beamwisp {

// m_log is declared before m_launcher, so it exists when the launcher is given it.
DesktopFileManager::DesktopFileManager(EventLoop& loop, Bus* session, std::string xdgOpen, Bus::Timeout timeout)
    : m_session(session),
      m_xdgOpen(std::move(xdgOpen)),
      m_timeout(timeout),
      m_launcher(loop, m_log) {}

DesktopFileManager::~DesktopFileManager() = default;

std::string DesktopFileManager::fileURI(const std::filesystem::path& path) {
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(path.string()));
    return url.toString(QUrl::FullyEncoded).toStdString();
}

void DesktopFileManager::showItem(const std::filesystem::path& file) {
    const auto folder = file.parent_path();
    if (!m_session) return openFolder(folder);
    auto call = m_session->newMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                         "org.freedesktop.FileManager1", "ShowItems");
    const std::string uri = fileURI(file);
    // In "ass", "as" takes a count, here 1, followed by that many URIs; the last "s" is the
    // startup ID.
    if (!call || call->append("ass", 1, uri.c_str(), "") < 0) return openFolder(folder);
    // Taken before the call, so that the callback can name its slot, which is stored only after
    // callAsync has returned.
    const std::uint64_t id = m_nextCall++;
    auto pending = m_session->callAsync(*call, m_timeout, [this, id, folder](Bus::Reply reply) {
        m_calls.erase(id);
        if (reply) return;
        m_log.info("No file manager showed the file ({}); opening its folder",
                   {LogValue::publicText(reply.error().description())});
        openFolder(folder);
    });
    if (!pending) return openFolder(folder);
    m_calls.emplace(id, std::move(*pending));
}

void DesktopFileManager::openFolder(const std::filesystem::path& folder) {
    m_launcher.launch(m_xdgOpen, {folder.string()});
}

}  // namespace beamwisp
