// The conventions of the older form interface: its credentials, its reply check and its error
// texts.
#include "weibo/net/YbNetReqWeibo.h"

#include "weibo/net/detail/WeiboReplyText.h"

#include "foundation/category/JsonExt.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "platform/Bundle.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

const QString kStatusKeyPrefix = u"YbQXCmObjEntpWbBase_errMsg_"_s;

// The statuses of the form interface and their string-table keys; a name without the prefix
// stands for the prefix and the name, a name with an underscore is a whole key.
const QHash<qint64, QString>& statusKeys()
{
    static const QHash<qint64, QString> keys = [] {
        QHash<qint64, QString> table{
            {-6, u"EmailAlreadyExists"_s},  {-5, u"EmailNotAllowedRegister"_s},
            {-4, u"EmailIllegal"_s},        {0, u"UserNameAlreadyExists"_s},
            {1, u"ModuleError"_s},          {10, u"ContentInputEmpty"_s},
            {11, u"DatabaseConnectWrong"_s}, {12, u"RequestIPNoAccess"_s},
            {13, u"App"_s},                 {14, u"AppReview"_s},
            {15, u"NameOrPwdWrong"_s},      {16, u"RequestTimesLimit"_s},
            {100, u"UserIDEmpty"_s},        {101, u"UserIDWrong"_s},
            {102, u"IDEmpty"_s},            {103, u"IDWrong"_s},
            {104, u"WeiboContentEmpty"_s},  {105, u"WeiboSendFailed"_s},
            {106, u"WeiboDeleteFailed"_s},  {107, u"IDEmpty"_s},
            {108, u"IDWrong"_s},            {109, u"IDEmpty"_s},
            {110, u"IDWrong"_s},            {111, u"MsgContentEmpty"_s},
            {112, u"MsgReceiverEmpty"_s},   {113, u"MsgReceiverWrong"_s},
            {114, u"LoginNet_notif_Msg_LoginFailed"_s},
            {115, u"YouHaveNoJoinOrg"_s},   {116, u"ReturnIDMismatch"_s},
            {117, u"UserIDTypeWrong"_s},    {118, u"PicUploadFailed"_s},
            {119, u"DeletePicIDWrong"_s},   {120, u"NoPermissionDelete"_s},
            {121, u"DeletePicFailed"_s},    {122, u"OverLoginTimes"_s},
            {123, u"SignFailed"_s},         {124, u"WeiboRegistFailed"_s},
            {125, u"CantGetUnitName"_s},    {132, u"OtherOperatWait"_s},
            {134, u"DatabaseUpFailed"_s},   {135, u"NoVersionInfo"_s},
            {142, u"BuyFlowerFailed"_s},    {143, u"GetDiscountsFailed"_s},
            {145, u"ContactModifyFailed"_s}, {148, u"PicCommentFailed"_s},
            {150, u"GetPicInfoFailed"_s},   {151, u"GetSigFailed"_s},
            {155, u"OrgDeleteMemberFailed"_s}, {156, u"OrgTransferFailed"_s},
            {157, u"OrgTransferFailed"_s},  {158, u"OrgQuitFailed"_s},
            {159, u"OrgQuitFailed"_s},      {160, u"OrgCreateFailed"_s},
            {161, u"DataGetFailed"_s},      {162, u"ParameterError"_s},
            {163, u"FriendNet_notif_Msg_AddFailed"_s},
            {164, u"ParameterIllegal"_s},   {165, u"YouCantOperate"_s},
            {166, u"RegistFailed"_s},       {167, u"InYourBlacklist"_s},
            {168, u"SpecifyMinOrMax"_s},    {169, u"AlreadySign"_s},
            {402, u"YouNoJoinOrg"_s},       {403, u"NoPermissionAccess"_s},
        };
        for (qint64 code : {126, 127, 128, 129, 130, 131, 133})
            table.insert(code, u"WeiboInitFailed"_s);
        for (qint64 code : {136, 137, 138, 144, 146, 147})
            table.insert(code, u"IncomeDataWrong"_s);
        for (qint64 code : {152, 153, 154})
            table.insert(code, u"AddMemberFailed"_s);
        return table;
    }();
    return keys;
}

QString formSetting(const QString& key)
{
    return ZqBaseFileConfigManager::shareManager().localSettings().value(key).toString();
}

} // namespace

QString YbNetReqWeibo::appKey()
{
    return formSetting(kFormApiKeySetting);
}

QString YbNetReqWeibo::appSecret()
{
    return formSetting(kFormApiSecretSetting);
}

QString YbNetReqWeibo::session()
{
    return sessionV2();
}

quint64 YbNetReqWeibo::loginUserID()
{
    return loginUserIDV2();
}

QString YbNetReqWeibo::reqMessage()
{
    return u"&__API__[output]=json&__API__[app_key]=%1&__API__[app_secret]=%2&__API__[sid]=%3&__API__[uid]=%4"_s.arg(
        appKey(), appSecret(), session(), QString::number(loginUserID()));
}

bool YbNetReqWeibo::returnFromServerCorrectForResponeHeader(const std::optional<HTTPResponse>& response,
                                                            const QByteArray& responseData, QString* errorMsg, bool)
{
    return weibo_net_detail::checkJsonReply(response, responseData, errorMsg, [](int status, const QByteArray& body) {
        if (status != 400)
            return getErrMsgByCode(status);
        const QVariant result = JSONValueExt(QString::fromUtf8(body)).toMap().value(u"result"_s);
        if (result.typeId() == QMetaType::QString && !result.toString().isEmpty())
            return changeErrorMessage(result.toString());
        return platform::localizedString(weibo_net_detail::kConnectionFailedKey);
    });
}

bool YbNetReqWeibo::returnFromServerCorrectForResponeHeader(const std::optional<HTTPResponse>& response,
                                                            const QByteArray& responseData, QString* errorMsg)
{
    return returnFromServerCorrectForResponeHeader(response, responseData, errorMsg, true);
}

bool YbNetReqWeibo::returnFromServerInterfCorrectForResponeHeader(const std::optional<HTTPResponse>& response,
                                                                  const QByteArray& responseData, QString* errorMsg)
{
    return returnFromServerCorrectForResponeHeader(response, responseData, errorMsg, false);
}

QString YbNetReqWeibo::getErrMsgByCode(qint64 statusCode)
{
    const auto found = statusKeys().constFind(statusCode);
    if (found == statusKeys().cend())
        return u""_s;
    const QString& name = *found;
    return platform::localizedString(name.contains(u'_') ? name : kStatusKeyPrefix + name);
}

QString YbNetReqWeibo::changeErrorMessage(const QString& serverText)
{
    static const QHash<QString, QString> keys{
        {u"tid指定的微博不存在"_s, u"YbQXEntpWeboOtherTopic_errMsg_WeiboAlreadyDelete"_s},
        {u"id is invalid"_s, u"YbQXEntpWeboOtherTopic_errMsg_WeiboAlreadyDelete"_s},
        {u"对不起,由于原始微博已删除,不能转发"_s, u"YbQXEntpWeboOtherTopic_errMsg_WeiboAlreadyDelete"_s},
        {u"对不起,由于原微博已删除,不能评论"_s, u"YbQXEntpWeboOtherTopic_errMsg_WeiboAlreadyDelete"_s},
        {u"对不起,由于原始微博已删除,不能评论"_s, u"YbQXEntpWeboOtherTopic_errMsg_WeiboAlreadyDelete"_s},
        {u"您发布的太快了，请在<b>5</b>秒后再发布"_s, u"YbQXEntpWeboOtherTopic_errMsg_SendTooFast"_s},
        {u"content is empty"_s, u"YbQXCmObjEntpWbBase_errMsg_ContenCantEmpty"_s},
    };
    if (serverText == u"id is empty"_s)
        return u"请求的内容为空"_s;
    const auto found = keys.constFind(serverText);
    return found == keys.cend() ? serverText : platform::localizedString(*found);
}

QString YbNetReqWeibo::getCodeFromReturnJson_api(const QVariantMap& reply)
{
    const QVariant code = reply.value(u"code"_s);
    switch (code.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(code.toLongLong());
    case QMetaType::Double:
        return QString::number(code.toDouble());
    default:
        return u""_s;
    }
}

QString YbNetReqWeibo::getErrMsgFromReturnJson_api(const QVariantMap& reply)
{
    QString text = reply.value(u"message"_s).toString();
    if (text.isEmpty())
        text = reply.value(u"msg"_s).toString();
    return text.isEmpty() ? platform::localizedString(weibo_net_detail::kMalformedReplyKey) : text;
}

QString YbNetReqWeibo::getCodeFromReturnJson_interf(const QVariantMap& reply)
{
    const QVariant code = reply.value(u"code"_s);
    if (!code.isValid() || code.isNull())
        return u""_s;
    return QString::number(code.toInt());
}

QString YbNetReqWeibo::getErrMsgFromReturnJson_interf(const QVariantMap& reply)
{
    const QString text = reply.value(u"msg"_s).toString();
    return text.isEmpty() ? platform::localizedString(weibo_net_detail::kMalformedReplyKey) : text;
}
