// Signing in for coins through the older form interface.
#include "weibo/net/YbNetReqWeibo.h"

#include "weibo/core/YbQXPeopleHomePageInfo.h"
#include "weibo/net/CurWeiboInfo.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/HTTPRequestErrors.h"
#include "foundation/network/HTTPResponseSerializer.h"

using namespace Qt::StringLiterals;

namespace {

// "api.php" under the microblog's host, its path taken as a folder as every microblog request
// does ("127.0.0.1:PORT/api" answers at "/api/api.php").
QUrl signURL()
{
    QUrl base = CurWeiboInfo::baseURL();
    if (!base.path().endsWith(u'/'))
        base.setPath(base.path() + u'/');
    return base.resolved(QUrl(u"api.php?mod=alumnus_money&code=sign"_s));
}

} // namespace

YbNetReqWeibo::OperationPtr YbNetReqWeibo::netReqEntpWbSignWithOperationBlock(OperationBlock block)
{
    HTTPRequest request;
    request.method = u"POST"_s;
    request.url = signURL();
    request.timeoutInterval =
        double(zq_fileConfigNetworkingTimeout(ZqBaseFileConfigManager::shareManager().networkingConfigAttributes()));
    request.shouldHandleCookies = false;
    request.setValueForHTTPHeaderField(u"application/x-www-form-urlencoded"_s, u"Content-Type"_s);
    // The server reads the form as it stands: "mode" here where the query says "mod".
    const QString body = u"mode=alumnus_money&code=sign&__API__[app_key]=%1&__API__[app_secret]=%2"_s.arg(appKey(), appSecret())
                         + u"&__API__[sid]=%1&__API__[uid]=%2"_s.arg(session(), QString::number(loginUserID()))
                         + u"&__API__[output]=json"_s;
    request.body = body.toUtf8();

    auto operation = HTTPRequestOperation::create(std::move(request));
    operation->setResponseSerializer(std::make_shared<JSONResponseSerializer>());
    operation->setCompletionBlockWithSuccess(
        [block](const OperationPtr& done, const QVariant& reply) {
            QString errorText;
            if (!returnFromServerCorrectForResponeHeader(done->response(), done->responseData(), &errorText)) {
                if (block)
                    block(done, errorText, false, QVariant());
                return;
            }
            const auto result = YbQXPeopleSignResult::instanceFromJsonOfSignResult(reply.toMap().value(u"result"_s).toMap());
            if (block)
                block(done, u""_s, true, QVariant::fromValue(result));
        },
        [block](const OperationPtr& done, const platform::Error& error) {
            // The log masks the form's secret and session id.
            BaseHTTPRequestErrorLog(done);
            if (block && !isRequestCancelledError(error))
                block(done, getErrorMsg(done, error), false, QVariant());
        });
    // Not on a manager's queue: the operation holds itself until it has finished, so a caller
    // may drop what it is handed.
    operation->setCompletionBlock([operation] {});
    operation->start();
    return operation;
}
