#pragma once

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QString>

#include <memory>

namespace beamwisp::test {

// An HTTPS server on 127.0.0.1 on the test's own event loop, with the fixture certificate (its own
// authority): each GET is answered with the body set for its path, or 404, and the connection
// closed. Requested paths are kept in order.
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
            const auto found = m_bodies.constFind(path);
            const QByteArray status = found == m_bodies.constEnd() ? "404 Not Found" : "200 OK";
            const QByteArray body = found == m_bodies.constEnd() ? QByteArray() : *found;
            socket->write("HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size()) +
                          "\r\nConnection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
    }

    QSslServer m_server;
    QMap<QString, QByteArray> m_bodies;
    QStringList m_requested;
};

}  // namespace beamwisp::test
