#include "secondary/birthday_wishes/net/BirthdayWishesRequestManager.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/HTTPRequestErrors.h"
#include "foundation/network/HTTPResponseSerializer.h"
#include "user/core/CurUserInfo.h"

#include <QUrl>

#include <mutex>

namespace {

std::mutex& sharedManagerMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<BirthdayWishesRequestManager>& sharedManagerSlot() // guarded by sharedManagerMutex()
{
    static std::shared_ptr<BirthdayWishesRequestManager> manager;
    return manager;
}

HTTPHeaderFields withSessionCookies(const HTTPHeaderFields& fields)
{
    return CurUserInfo::instance().sessionCookieProperties(fields);
}

std::shared_ptr<const HTTPResponseSerializer> birthdayReplySerializer()
{
    auto serializer = std::make_shared<JSONResponseSerializer>();
    serializer->setAcceptableContentTypes(QStringList{QStringLiteral("application/json"), QStringLiteral("text/json"),
                                                      QStringLiteral("text/javascript"), QStringLiteral("text/html"),
                                                      QStringLiteral("text/plain")});
    return serializer;
}

qint64 number(const QVariantMap& parameters, const QString& key)
{
    return parameters.value(key).toLongLong();
}

} // namespace

BirthdayWishesRequestManager::BirthdayWishesRequestManager(const QUrl& baseURL) : BaseHTTPRequestOperationManager(baseURL)
{
    setResponseSerializer(birthdayReplySerializer());
    const auto timeout =
        zq_fileConfigNetworkingTimeout(ZqBaseFileConfigManager::shareManager().networkingConfigAttributes());
    if (timeout > 0) // an unconfigured time-out keeps the serializer's default
        requestSerializer().setTimeoutInterval(static_cast<double>(timeout));
}

std::shared_ptr<BirthdayWishesRequestManager> BirthdayWishesRequestManager::sharedManager()
{
    std::lock_guard lock(sharedManagerMutex());
    auto& manager = sharedManagerSlot();
    if (!manager)
        manager = std::make_shared<BirthdayWishesRequestManager>(QUrl(requestHostString()));
    return manager;
}

QString BirthdayWishesRequestManager::requestHostString()
{
    const QVariantMap hosts =
        zq_fileConfigKivCurrentVersionApiURL(ZqBaseFileConfigManager::shareManager().kivApiAttributes()).toMap();
    return requestHostString(hosts.value(QStringLiteral("oa")).toString());
}

QString BirthdayWishesRequestManager::requestHostString(const QString& host)
{
    const QString base = host + QStringLiteral("/ajax");
    if (base.startsWith(QStringLiteral("http://")) || base.startsWith(QStringLiteral("https://")))
        return base;
    return QStringLiteral("https://") + base;
}

void BirthdayWishesRequestManager::destoryManager()
{
    std::shared_ptr<BirthdayWishesRequestManager> dropped;
    std::lock_guard lock(sharedManagerMutex());
    // Released after the lock, in case this was the last holder.
    dropped = std::move(sharedManagerSlot());
}

BirthdayWishesRequestManager::Reply BirthdayWishesRequestManager::send(Verb verb, const QString& path, const QVariant& body)
{
    Reply reply;
    const OperationPtr operation = verb == Verb::Get ? GETSynchronous(path, QVariant(), withSessionCookies, &reply.error)
                                                     : POSTSynchronous(path, body, withSessionCookies, &reply.error);
    const std::optional<HTTPResponse> response = operation->response();
    if (!reply.error && response && response->statusCode == 200)
        reply.dictionary = operation->responseObject().toMap();
    return reply;
}

std::optional<BirthUserListModel> BirthdayWishesRequestManager::getUserListInBirth()
{
    const Reply reply = send(Verb::Get, QStringLiteral("birthday/birthuserlist"));
    if (reply.error) {
        // The wishes screen shows the failure's text in place of the list.
        BirthUserListModel failed;
        failed.swResultCode = static_cast<qint16>(reply.error->code);
        failed.strMsg = requestErrorDisplayMessage(reply.error);
        return failed;
    }
    return recordOf<BirthUserListModel>(reply);
}

std::optional<BirthdayUserInfo> BirthdayWishesRequestManager::getBirthUserInfo(const QVariantMap& parameters)
{
    const QString path = QStringLiteral("birthday/birthuser?uid=%1").arg(number(parameters, QStringLiteral("uid")));
    return recordOf<BirthdayUserInfo>(send(Verb::Get, path));
}

std::optional<BirthdayWishInfo> BirthdayWishesRequestManager::execBless(const QVariantMap& parameters)
{
    const QVariantMap body{{QStringLiteral("uid"), parameters.value(QStringLiteral("uid"))}};
    return recordOf<BirthdayWishInfo>(send(Verb::Post, QStringLiteral("birthday/bless"), body));
}

std::optional<MyBlessListModel> BirthdayWishesRequestManager::getMyBlessList(const QVariantMap& parameters)
{
    const QString path = QStringLiteral("birthday/myblesslist?page=%1&size=%2")
                             .arg(number(parameters, QStringLiteral("page")))
                             .arg(number(parameters, QStringLiteral("size")));
    return recordOf<MyBlessListModel>(send(Verb::Post, path));
}

std::optional<BirthRemindList> BirthdayWishesRequestManager::getBirthRemindList(const std::optional<QVariantMap>& parameters)
{
    QString path = QStringLiteral("birthday/birthremindlist");
    const QString key = QStringLiteral("startdate");
    if (parameters && parameters->contains(key)) {
        // The date is a value of the query, never a part of the path or another parameter.
        path += QStringLiteral("?startdate=")
                + QString::fromLatin1(QUrl::toPercentEncoding(parameters->value(key).toString()));
    }
    return recordOf<BirthRemindList>(send(Verb::Post, path));
}
