#pragma once

#include "updateclient.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// One GET of a small document, read into memory but never beyond a limit.
class SmallFetch : public QObject {
    Q_OBJECT

public:
    struct Result {
        UpdateProblem problem = UpdateProblem::none; // feedTooLarge beyond the limit
        QString detail;
        bool notFound = false; // the server said there is no such document
        QByteArray body;
    };

    // Starts at once; `done` is called once, unless this object is destroyed first.
    SmallFetch(QNetworkAccessManager& network, const QUrl& url, qint64 limit, int timeoutMs,
               std::function<void(Result)> done);
    ~SmallFetch() override;

private:
    void read();
    void finish();
    void report(Result result);

    QPointer<QNetworkReply> m_reply;
    qint64 m_limit;
    QByteArray m_body;
    std::function<void(Result)> m_done;
};
