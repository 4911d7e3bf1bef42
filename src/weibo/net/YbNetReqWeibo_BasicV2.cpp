// The credentials of the microblog's JSON interface, the checks of its replies and the failure
// text of a request.
#include "weibo/net/YbNetReqWeibo.h"

#include "weibo/net/detail/WeiboReplyText.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/HTTPRequestErrors.h"
#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"

#include "platform/Bundle.h"

using namespace Qt::StringLiterals;

QString YbNetReqWeibo::appKeyV2()
{
    return zq_fileConfigWeiboAppKeyV2(ZqBaseFileConfigManager::shareManager().weiboApiAttributes()).toString();
}

QString YbNetReqWeibo::appSecretV2()
{
    return zq_fileConfigWeiboAppSecretV2(ZqBaseFileConfigManager::shareManager().weiboApiAttributes()).toString();
}

QString YbNetReqWeibo::cloud_Id()
{
    return zq_fileConfigProductCloudID(ZqBaseFileConfigManager::shareManager().productConfigAttributes()).toString();
}

QString YbNetReqWeibo::sessionV2()
{
    return UserInterface::curUserSession();
}

quint64 YbNetReqWeibo::loginUserIDV2()
{
    return CurUserInfo::instance().qwUid();
}

HTTPHeaderFields YbNetReqWeibo::httpHeaderField()
{
    return {{u"WEIBO-API-KEY"_s, appKeyV2()},
            {u"WEIBO-API-SECRET"_s, appSecretV2()},
            {u"WEM-SID"_s, sessionV2()},
            {u"CLOUD-ID"_s, cloud_Id()},
            {u"Content-Type"_s, u"application/json"_s}};
}

bool YbNetReqWeibo::returnFromServerCorrectForV2ResponeHeader(const std::optional<HTTPResponse>& response,
                                                              const QByteArray& responseData, QString* errorMsg)
{
    return weibo_net_detail::checkJsonReply(response, responseData, errorMsg, &getErrMsgFromCode);
}

bool YbNetReqWeibo::returnFromServerCorrectForV2ResponeHeader(const std::optional<HTTPResponse>& response,
                                                              QString* errorMsg)
{
    if (response && response->statusCode == 200)
        return true;
    if (errorMsg)
        *errorMsg = platform::localizedString(weibo_net_detail::kConnectionFailedKey);
    return false;
}

QString YbNetReqWeibo::getErrMsgFromCode(int statusCode, const QByteArray& responseData)
{
    const QString serverText = weibo_net_detail::replyMessage(responseData);
    if (!serverText.isEmpty())
        return serverText;
    const QString statusText = getErrMsgByCodeForV2(statusCode);
    if (!statusText.isEmpty())
        return statusText;
    return platform::localizedString(weibo_net_detail::kMalformedReplyKey);
}

QString YbNetReqWeibo::getErrMsgByCodeForV2(int statusCode)
{
    switch (statusCode) {
    case 500:
        return u"服务端错误"_s;
    case 405:
        return u"请求的方法不存在 "_s;
    default:
        return u""_s;
    }
}

QString YbNetReqWeibo::failMsgOfHttpOperation(const OperationPtr&, qint64 code)
{
    return HTTPRequestOperation::localizedStringForCode(code);
}

QString YbNetReqWeibo::getErrorMsg(const OperationPtr& operation, const std::optional<platform::Error>& error)
{
    const QVariant reply = operation ? operation->responseObject() : QVariant();
    if (reply.isValid() && !reply.isNull())
        return reply.toMap().value(u"msg"_s).toString();
    return requestErrorDisplayMessage(error);
}
