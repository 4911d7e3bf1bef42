#include "login/net/LoginRequestNet.h"

#include "login/net/ZqPassportInterface.h"
#include "login/kiv/LoginKivRoleRequests.h"
#include "login/role/RoleDao.h"
#include "login/session/LoginCurrentUser.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"

#include "platform/Bundle.h"
#include "platform/Format.h"
#include "platform/Log.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

std::optional<QJsonObject> replyObject(const HttpResult& result)
{
    const QJsonDocument document = QJsonDocument::fromJson(result.strRetContent().toUtf8());
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

// The reply's "msg" when it is a text; a null text otherwise.
QString replyMessage(const std::optional<QJsonObject>& reply)
{
    if (!reply)
        return QString();
    const QJsonValue message = reply->value(QStringLiteral("msg"));
    return message.isString() ? message.toString() : QString();
}

QList<RoleInfo> rolesOfReply(const QJsonObject& reply)
{
    QList<RoleInfo> roles;
    const QJsonValue users = reply.value(QStringLiteral("bind_users"));
    for (const QJsonValue& user : users.toArray()) {
        std::optional<RoleInfo> role = RoleInfo::roleInfoWithDictionary(
            user.isObject() ? std::optional(user.toObject().toVariantMap()) : std::nullopt);
        if (role && role->dwUnitId != 0)
            roles.append(std::move(*role));
    }
    return roles;
}

QString withStatus(const QString& message, std::int64_t status)
{
    return platform::format(u"%@(%tu)", message, status);
}

} // namespace

LoginRequestNet& LoginRequestNet::instance()
{
    static LoginRequestNet net;
    return net;
}

void LoginRequestNet::storeRoles(const QList<RoleInfo>& roles)
{
    // A failed write is rolled back and logged by the store; the current user's list still
    // follows the server, which is what the identity choice shows.
    (void)RoleDao::instance().resetAllRolesRecord(roles);
    LoginCurrentUser::current()->setRoles(roles);
}

std::shared_ptr<HttpResult> LoginRequestNet::loginByTicket(std::uint64_t uid, std::uint32_t unitId)
{
    const LoginCurrentUser::Credentials user = LoginCurrentUser::current()->credentials();
    ZqPassportInterface& passport = ZqPassportInterface::sharePassportInterface();
    if (user.isJobNumber)
        return passport.loginByTicket(user.strTicket, user.strBlowFish);
    return passport.loginByTicket(user.strTicket, user.strBlowFish, uid, unitId);
}

QString LoginRequestNet::getSidByTicket(std::optional<platform::Error>* error)
{
    const LoginCurrentUser::Credentials user = LoginCurrentUser::current()->credentials();
    return sidOfTicketReply(*loginByTicket(user.qwUid, user.dwUnitId), user.isJobNumber, error);
}

QString LoginRequestNet::sidOfTicketReply(const HttpResult& result, bool isJobNumber, std::optional<platform::Error>* error)
{
    const std::optional<QJsonObject> reply = replyObject(result);
    if (result.dwRetCode() == 200) {
        if (!reply)
            return QString();
        const QJsonValue sid = reply->value(isJobNumber ? QStringLiteral("sid") : QStringLiteral("wem_sid"));
        return sid.isString() ? sid.toString() : QString();
    }
    if (error)
        *error = platform::Error::make(kErrorDomain, result.dwRetCode(),
                                       platform::format(u"通过登录获取sid失败: %@", replyMessage(reply)));
    return QString();
}

std::optional<QList<RoleInfo>> LoginRequestNet::identitiesOfReply(const HttpResult& result)
{
    const std::optional<QJsonObject> reply = replyObject(result);
    if (!reply)
        return std::nullopt;
    return rolesOfReply(*reply);
}

std::shared_ptr<RequestResult> LoginRequestNet::bindResultOfReply(const HttpResult& answer)
{
    auto result = RequestResult::requestResultWithHttpRequest(&answer);
    const QJsonObject object = replyObject(answer).value_or(QJsonObject());
    result->setDwRetCode(object.value(QStringLiteral("code")).toInteger());
    result->setHintMessage(object.value(QStringLiteral("msg")).toString());
    result->setExtendObject(object.value(QStringLiteral("wem_uid")).toVariant());
    return result;
}

UiNotification LoginRequestNet::changePassword(const QString& currentPassword, const QString& newPassword)
{
    const std::shared_ptr<HttpResult> result =
        ZqPassportInterface::sharePassportInterface().changePassword(currentPassword, newPassword);
    UiNotification event;
    event.setDwStatusCode(result->dwRetCode());
    switch (result->dwRetCode()) {
    case 401:
        event.setStrMsg(platform::localizedString(QStringLiteral("LoginNet_notif_Msg_NotLogin")));
        break;
    case 403:
        event.setStrMsg(platform::localizedString(QStringLiteral("LoginNet_notif_Msg_Erroe_CurrentPassword")));
        break;
    case 415:
        event.setStrMsg(platform::localizedString(QStringLiteral("GroupMsgNet_notif_Msg_RequestParameterWrong")));
        break;
    case 500:
        event.setStrMsg(platform::localizedString(QStringLiteral("LoginNet_notif_Msg_Failed_ChangePassword")));
        break;
    default:
        if (const QString message = replyMessage(replyObject(*result)); !message.isNull())
            event.setStrMsg(message);
        break;
    }
    return event;
}

UiNotification LoginRequestNet::listUser()
{
    const std::shared_ptr<HttpResult> result = LoginKivRoleRequests::netReqUserAllRoles();
    const std::optional<QJsonObject> reply = replyObject(*result);
    // A failed request leaves no identities: nobody can be logged in as an identity the server
    // did not confirm.
    const QList<RoleInfo> roles = identitiesOfReply(*result).value_or(QList<RoleInfo>());
    storeRoles(roles);

    const LoginCurrentUser::Credentials user = LoginCurrentUser::current()->credentials();
    const bool choosable = !roles.isEmpty() && user.qwUid != 0 && user.dwUnitId != 0;
    UiNotification event;
    event.setDwStatusCode(choosable ? 200 : kNoIdentityStatus);
    QString message = platform::localizedString(choosable ? QStringLiteral("LoginNet_notif_Msg_SelectLoginRole")
                                                          : QStringLiteral("LoginNet_notif_Msg_NoBindUser"));
    if (const QString serverMessage = replyMessage(reply); !serverMessage.isNull())
        message = serverMessage;
    event.setStrMsg(withStatus(message, event.dwStatusCode()));
    return event;
}

UiNotification LoginRequestNet::refreshRoleList()
{
    const std::shared_ptr<HttpResult> result = LoginKivRoleRequests::netReqUserAllRoles();
    UiNotification event;
    event.setDwStatusCode(result->dwRetCode());
    // Only an answer that can be read replaces what is stored.
    if (result->dwRetCode() == 200) {
        if (const std::optional<QList<RoleInfo>> roles = identitiesOfReply(*result))
            storeRoles(*roles);
        else
            LOG_ERROR("refreshRoleList: the identity list does not parse; the stored identities stay");
    }
    return event;
}

UiNotification LoginRequestNet::changeUserRoleWithUid(std::uint64_t uid, std::uint32_t unitId,
                                                      const std::optional<QList<RoleInfo>>& roles)
{
    const std::shared_ptr<HttpResult> result = LoginKivRoleRequests::netReqChangeToRoleUid(uid, unitId);
    UiNotification event;
    event.setDwStatusCode(result->dwRetCode());
    if (result->dwRetCode() == 200) {
        LoginCurrentUser::current()->setCurrentIdentity(uid, unitId);
        if (!DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->setupDatabase())
            LOG_ERROR("changeUser:UnitId: the databases of uid:%llu cannot be set up", uid);
        storeRoles(roles.value_or(QList<RoleInfo>()));
        return event;
    }
    const LoginCurrentUser::Credentials user = LoginCurrentUser::current()->credentials();
    LOG_ERROR("changeUser:UnitId: 向服务器切换身份失败 ([cur] uid:%llu   unidId:%tu  [dest] uid:%llu   unidId:%tu )",
              user.qwUid, user.dwUnitId, uid, unitId);
    QString message = platform::localizedString(QStringLiteral("LoginNet_notif_Msg_ChangeRoleFailed"));
    if (const QString serverMessage = replyMessage(replyObject(*result)); !serverMessage.isNull())
        message = serverMessage;
    event.setStrMsg(withStatus(message, event.dwStatusCode()));
    return event;
}

bool LoginRequestNet::logoutKIV()
{
    return ZqPassportInterface::sharePassportInterface().logout()->dwRetCode() == 200;
}

bool LoginRequestNet::checkSession()
{
    return checkSession(LoginCurrentUser::current()->curUserSession());
}

bool LoginRequestNet::checkSession(const QString& sid, bool reset)
{
    return ZqPassportInterface::sharePassportInterface().checkSession(sid, reset)->dwRetCode() == 200;
}

std::shared_ptr<RequestResult> LoginRequestNet::bindVexoAccount(const QString& password, const QString& accountCookies)
{
    const std::shared_ptr<HttpResult> answer =
        ZqPassportInterface::sharePassportInterface().bindVexoAccount(password, accountCookies);
    return bindResultOfReply(*answer);
}
