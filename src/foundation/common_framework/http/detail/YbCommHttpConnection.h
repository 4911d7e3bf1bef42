#pragma once

#include "foundation/common_framework/http/YbHttpURLResponse.h"

#include "platform/Error.h"

#include <QByteArray>
#include <QMap>
#include <QNetworkAccessManager>
#include <QSslError>
#include <QString>
#include <QUrl>

#include <atomic>
#include <functional>

class QNetworkReply;

// One HTTP transfer of YbCommHttp, living on its worker thread: it sends the request and
// reports the four events of a URL connection (response, data chunk, finish, failure) on that
// thread. A completed transfer is a finish whatever its HTTP status; a failure carries the
// request layer's URL-loading error. The server's certificate is verified as for every request.
class YbCommHttpConnection {
public:
    struct Events {
        std::function<void(const YbHttpURLResponse&)> response;
        std::function<void(const QByteArray&)> data;
        std::function<void()> finished;
        std::function<void(const platform::Error&)> failed;
    };

    explicit YbCommHttpConnection(Events events);
    ~YbCommHttpConnection();
    YbCommHttpConnection(const YbCommHttpConnection&) = delete;
    YbCommHttpConnection& operator=(const YbCommHttpConnection&) = delete;

    void start(const QUrl& url, const QString& method, const QMap<QString, QString>& headerFields, const QByteArray& body);

    // From any thread: stops the transfer; no event is reported afterwards. The abort itself
    // happens on the connection's thread and wakes its event loop.
    void cancel();

private:
    void abortNow();
    void onMetaDataChanged();
    void onReadyRead();
    void onFinished();

    Events m_events;
    QNetworkAccessManager m_manager;
    QNetworkReply* m_reply = nullptr; // owned; lives on the connection's thread
    QList<QSslError> m_sslErrors;     // of the current reply, for the failure's code
    std::atomic<bool> m_cancelled{false};
};
