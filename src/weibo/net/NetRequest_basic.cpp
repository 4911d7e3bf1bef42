#include "weibo/net/NetRequest_basic.h"

#include "weibo/net/YbNetReqWeibo.h"
#include "weibo/net/detail/WeiboReplyText.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "platform/Bundle.h"

using namespace Qt::StringLiterals;

QString NetRequest_basic::appKey()
{
    return YbNetReqWeibo::appKeyV2();
}

QString NetRequest_basic::appSecret()
{
    return YbNetReqWeibo::appSecretV2();
}

QString NetRequest_basic::getServerHost()
{
    return zq_fileConfigWeiboMainUrlV2(ZqBaseFileConfigManager::shareManager().weiboApiAttributes()).toString();
}

QString NetRequest_basic::failMsgOfHttpOperation(const HTTPRequestOperation::Ptr& operation, qint64 code)
{
    return YbNetReqWeibo::failMsgOfHttpOperation(operation, code);
}

bool NetRequest_basic::returnFromServerCorrectForResponeHeader(const std::optional<HTTPResponse>& response,
                                                               const QByteArray& responseData, QString* errorMsg)
{
    return weibo_net_detail::checkJsonReply(response, responseData, errorMsg, &getErrMsgFromCode);
}

bool NetRequest_basic::returnFromServerCorrectForResponeHeader(const std::optional<HTTPResponse>& response,
                                                               QString* errorMsg)
{
    return YbNetReqWeibo::returnFromServerCorrectForV2ResponeHeader(response, errorMsg);
}

QString NetRequest_basic::getErrMsgFromCode(int, const QByteArray& responseData)
{
    const QString serverText = weibo_net_detail::replyMessage(responseData);
    return serverText.isEmpty() ? u"网络连接失败"_s : serverText;
}
