/*
 * Each connection is read until its request headers are complete, then the path from the request
 * line picks a document to send, or a deliberate stall. All of it runs from socket signals, so the
 * thread that owns the server needs a running event loop.
 */
#include "localhttpserver.h"

#include <QTcpSocket>

LocalHttpServer::LocalHttpServer(quint16 port, QObject* parent)
    : QObject(parent) {
    connect(&m_server, &QTcpServer::newConnection, this, &LocalHttpServer::accept);
    m_server.listen(QHostAddress::LocalHost, port);
}

QUrl LocalHttpServer::url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

void LocalHttpServer::accept() {
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Peeking leaves a partial head in the buffer, so the next readyRead sees it again from
        // its start.
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // Headers only: a GET has no body.
            const QByteArray head = socket->peek(socket->bytesAvailable());
            if (!head.contains("\r\n\r\n"))
                return;
            socket->readAll();
            const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
            answer(socket, QString::fromLatin1(requestLine.value(1)));
        });
    }
}

void LocalHttpServer::answer(QTcpSocket* socket, const QString& path) {
    // Recorded before the lookup, so stalled and unknown paths are listed too.
    m_requests << path;
    const Document document = m_documents.value(path, Document{"not found", 404});
    if (document.behaviour == Behaviour::stall)
        return;
    QByteArray response = QByteArrayLiteral("HTTP/1.1 ") + QByteArray::number(document.status) +
                          (document.status == 200 ? " OK" : " Error") +
                          "\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                          QByteArray::number(document.body.size()) +
                          "\r\nConnection: close\r\n\r\n";
    // Content-Length still gives the full size: of a 10-byte body 5 bytes arrive, and the client
    // keeps waiting for the rest.
    if (document.behaviour == Behaviour::stallMidway) {
        socket->write(response + document.body.left(document.body.size() / 2));
        return;
    }
    socket->write(response + document.body);
    socket->disconnectFromHost();
}
