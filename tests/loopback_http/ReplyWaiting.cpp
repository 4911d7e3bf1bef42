#include "ReplyWaiting.h"

#include "testsupport/Wait.h"

#include <QNetworkProxy>

namespace loopback_http_test {

std::unique_ptr<QNetworkReply> sendAndWait(QNetworkAccessManager& manager, const QNetworkRequest& request,
                                           const QByteArray& verb, const QByteArray& body)
{
    // A custom "HEAD" would wait for the body its Content-Length announces.
    std::unique_ptr<QNetworkReply> reply(verb == "HEAD"  ? manager.head(request)
                                         : body.isNull() ? manager.sendCustomRequest(request, verb)
                                                         : manager.sendCustomRequest(request, verb, body));
    testsupport::waitUntil([&] { return reply->isFinished(); });
    return reply;
}

std::unique_ptr<QNetworkAccessManager> makeDirectManager()
{
    auto manager = std::make_unique<QNetworkAccessManager>();
    manager->setProxy(QNetworkProxy::NoProxy);
    return manager;
}

} // namespace loopback_http_test
