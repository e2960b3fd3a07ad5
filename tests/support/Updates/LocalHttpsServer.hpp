#pragma once

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QString>

#include <map>
#include <memory>
#include <optional>

namespace beamwisp::test {

// An HTTPS server on 127.0.0.1 on the test's own event loop, with the fixture certificate (its own
// authority): each GET is answered with the body set for its path, or 404, and the connection
// closed; or, for an endless path, with zeros until the client hangs up. Requested paths are kept
// in order.
class LocalHttpsServer {
public:
    LocalHttpsServer() {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.setLocalCertificate(authority());
        ssl.setPrivateKey(key());
        m_server.setSslConfiguration(ssl);
        QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, [this] {
            while (auto* socket = qobject_cast<QSslSocket*>(m_server.nextPendingConnection())) serve(socket);
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }

    static QSslCertificate authority() {
        QFile file(QStringLiteral(BEAMWISP_FIXTURES "/updates/server.crt"));
        file.open(QIODevice::ReadOnly);
        return QSslCertificate(file.readAll(), QSsl::Pem);
    }

    QString url(const QString& path) const {
        return QStringLiteral("https://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }
    void set(const QString& path, QByteArray body) { m_bodies[path] = std::move(body); }
    const QStringList& requested() const { return m_requested; }

    // How an endless path is answered: its Content-Length header, if any (the body never ends
    // there), and how much the server sends at most before it closes the connection itself.
    struct Endless {
        std::optional<qint64> statedLength;
        qint64 limit = 0;
    };
    // What it sent, and whether the client hung up before the limit.
    struct Streamed {
        qint64 sent = 0;
        bool clientLeft = false;
    };
    void setEndless(const QString& path, Endless endless) { m_endless[path] = endless; }
    const Streamed& streamed(const QString& path) { return m_streamed[path]; }

private:
    static QSslKey key() {
        QFile file(QStringLiteral(BEAMWISP_FIXTURES "/updates/server.key"));
        file.open(QIODevice::ReadOnly);
        return QSslKey(file.readAll(), QSsl::Ec, QSsl::Pem);
    }

    void serve(QSslSocket* socket) {
        QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        auto request = std::make_shared<QByteArray>();
        QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket, request] {
            *request += socket->readAll();
            if (!request->contains("\r\n\r\n")) return;
            const QString path = QString::fromLatin1(request->split(' ').value(1));
            m_requested.append(path);
            if (const auto endless = m_endless.find(path); endless != m_endless.end())
                return stream(socket, endless->second, m_streamed[path]);
            const auto found = m_bodies.constFind(path);
            const QByteArray status = found == m_bodies.constEnd() ? "404 Not Found" : "200 OK";
            const QByteArray body = found == m_bodies.constEnd() ? QByteArray() : *found;
            socket->write("HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size()) +
                          "\r\nConnection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
    }

    // Tops the socket's queue up as it drains, so the server never holds much either.
    static void stream(QSslSocket* socket, const Endless& endless, Streamed& streamed) {
        QByteArray head = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
        if (endless.statedLength) head += "Content-Length: " + QByteArray::number(*endless.statedLength) + "\r\n";
        socket->write(head + "\r\n");
        const auto topUp = [socket, limit = endless.limit, &streamed] {
            static const QByteArray zeros(64 << 10, '\0');
            if (streamed.sent >= limit) return;
            while (streamed.sent < limit && socket->bytesToWrite() + socket->encryptedBytesToWrite() < (256 << 10)) {
                socket->write(zeros);
                streamed.sent += zeros.size();
            }
            if (streamed.sent >= limit) socket->disconnectFromHost();
        };
        QObject::connect(socket, &QSslSocket::encryptedBytesWritten, socket, topUp);
        QObject::connect(socket, &QSslSocket::disconnected, socket,
                         [&streamed, limit = endless.limit] { streamed.clientLeft = streamed.sent < limit; });
        topUp();
    }

    QSslServer m_server;
    QMap<QString, QByteArray> m_bodies;
    std::map<QString, Endless> m_endless;
    std::map<QString, Streamed> m_streamed;
    QStringList m_requested;
};

}  // namespace beamwisp::test
