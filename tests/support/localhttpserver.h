#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

// A small HTTP/1.1 server on 127.0.0.1 for tests: answers GET with the documents it was given
// (404 for others), one request per connection, or stalls on purpose.
class LocalHttpServer : public QObject {
    Q_OBJECT

public:
    enum class Behaviour {
        answer,
        stall,       // accepts the request and never answers
        stallMidway, // sends the headers and half the body, then nothing more
    };
    struct Document {
        QByteArray body;
        int status = 200;
        Behaviour behaviour = Behaviour::answer;
    };

    // Port 0 picks a free one.
    explicit LocalHttpServer(quint16 port = 0, QObject* parent = nullptr);

    bool isListening() const { return m_server.isListening(); }
    QString errorString() const { return m_server.errorString(); }
    QUrl url(const QString& path) const;

    void serve(const QString& path, const QByteArray& body) { serve(path, Document{body}); }
    void serve(const QString& path, const Document& document) { m_documents[path] = document; }
    void remove(const QString& path) { m_documents.remove(path); }
    // The paths asked for so far, oldest first.
    QStringList requests() const { return m_requests; }

private:
    void accept();
    void answer(QTcpSocket* socket, const QString& path);

    QTcpServer m_server;
    QHash<QString, Document> m_documents;
    QStringList m_requests;
};
