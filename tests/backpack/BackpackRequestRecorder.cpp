#include "BackpackRequestRecorder.h"

#include "backpack/core/BackpackCache.h"
#include "backpack/core/BackpackRequestOperationManager.h"

#include "user/core/CurUserInfo.h"

#include <gtest/gtest.h>

BackpackRequestRecorder::BackpackRequestRecorder()
{
    if (!server.listen())
        ADD_FAILURE() << "the recording server cannot listen";
    answer(QJsonObject{});
    CurUserInfo::instance().setQwUid(kMe);
    CurUserInfo::instance().setStrSid(kSid);
    auto manager = std::make_shared<BackpackRequestOperationManager>(server.baseUrl());
    manager->requestSerializer().setValueForHTTPHeaderField(QStringLiteral("7"), QStringLiteral("CLOUDID"));
    BackpackCache::instance().setNetRequestmanager(manager);
}

BackpackRequestRecorder::~BackpackRequestRecorder()
{
    BackpackCache::instance().deleteNetRequestmanager();
    CurUserInfo::instance().setStrSid(QString());
}

void BackpackRequestRecorder::answer(const loopback_http::HttpResponse& response)
{
    server.setFallback([response](const loopback_http::HttpRequest&) { return response; });
}

loopback_http::HttpRequest BackpackRequestRecorder::lastRequest() const
{
    const auto requests = server.requests();
    return requests.isEmpty() ? loopback_http::HttpRequest() : requests.last();
}

QList<loopback_http::HttpRequest> BackpackRequestRecorder::requestsTo(const QString& path) const
{
    QList<loopback_http::HttpRequest> found;
    for (const loopback_http::HttpRequest& request : server.requests()) {
        if (request.path() == path)
            found << request;
    }
    return found;
}
