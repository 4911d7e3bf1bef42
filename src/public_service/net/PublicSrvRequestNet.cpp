#include "public_service/net/PublicSrvRequestNet.h"

#include "foundation/category/ReplyLists.h"
#include "foundation/category/SafeDictionary.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/HTTPResponseSerializer.h"
#include "user/core/CurUserInfo.h"

#include "platform/Log.h"

#include <QJsonDocument>

namespace {

using AccountList = PublicSrvRequestNet::AccountList;

std::shared_ptr<const HTTPResponseSerializer> platformReplySerializer()
{
    auto serializer = std::make_shared<JSONResponseSerializer>();
    serializer->setAcceptableContentTypes(QStringList{QStringLiteral("application/json"), QStringLiteral("text/json"),
                                                      QStringLiteral("text/javascript"), QStringLiteral("text/plain")});
    return serializer;
}

QVariantMap listParameters(std::int64_t type, std::int64_t size, std::int64_t start)
{
    QVariantMap parameters{{QStringLiteral("size"), QVariant::fromValue<qlonglong>(size)},
                           {QStringLiteral("start"), QVariant::fromValue<qlonglong>(start)}};
    if (type >= 1)
        parameters.insert(QStringLiteral("type"), QVariant::fromValue<qlonglong>(type));
    return parameters;
}

QDateTime listDate(const QVariant& value)
{
    return value.isValid() ? QDateTime::fromString(value.toString(), QStringLiteral("yyyyMMdd")) : QDateTime();
}

PublicSrvInfo accountFromElement(const QVariantMap& element, AccountList list)
{
    PublicSrvInfo info;
    const auto read = [&](const char16_t* key) { return safeObjectForKey(element, QString::fromUtf16(key)); };
    if (const QVariant name = read(u"name"); name.isValid())
        info.name = name.toString();
    if (const QVariant description = read(u"description"); description.isValid())
        info.desc = description.toString();
    // Ids come as numbers or as digits; both give the unsigned digits the info store reads back.
    if (const QString pspid = zq_safeStringObjectForKey(element, QStringLiteral("pspid")); !pspid.isNull())
        info.pspid = PublicSrvInfo::accountIdOf(pspid);
    info.subcount = read(u"subcount").toLongLong();
    info.subway = read(u"subway").toLongLong();
    info.type = read(u"type").toLongLong();
    if (list != AccountList::Search)
        info.status = read(u"status").toLongLong();
    if (list == AccountList::Followed) {
        info.regtype = read(u"regtype").toULongLong();
        info.psp_status = read(u"psp_status").toLongLong();
        if (const QVariant appmark = read(u"appmark"); appmark.isValid())
            info.appmark = appmark.toString();
    }
    if (list == AccountList::Compulsory) {
        info.sub_time = listDate(read(u"sub_time"));
        info.unsub_time = listDate(read(u"unsub_time"));
    }
    return info;
}

// An account of a list, by its "pspid".
const reply_lists::RecordRule kAccountEntry{{QStringLiteral("pspid")}};

} // namespace

void PublicSrvRequestNet::addInfo(PublicSrvInfo& info, const QVariantMap& reply)
{
    const auto read = [&](const char16_t* key) { return safeObjectForKey(reply, QString::fromUtf16(key)); };
    const auto text = [&](const char16_t* key, QString& field) {
        if (const QVariant value = read(key); value.isValid())
            field = value.toString();
    };
    info.accountStatus = read(u"status").toLongLong();
    text(u"qrurl", info.qrurl);
    info.auth = read(u"auth").toLongLong();
    info.mode = read(u"mode").toLongLong();
    text(u"logo", info.logo);
    text(u"url", info.url);
}

std::optional<PublicSrvRequestNet::Accounts> PublicSrvRequestNet::accountsOfReply(const QVariant& reply, AccountList list)
{
    if (reply.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariant psp = reply.toMap().value(QStringLiteral("psp"));
    if ((!psp.isValid() || isNullObject(psp)) && list != AccountList::Followed)
        return PublicSrvRequestNet::Accounts();
    QString fault;
    const std::optional<QList<QVariantMap>> elements = reply_lists::objectsOf(psp, kAccountEntry, &fault);
    if (!elements) {
        LOG_WARN("the account list does not read: %@", fault);
        return std::nullopt;
    }
    PublicSrvRequestNet::Accounts accounts;
    for (const QVariantMap& element : *elements)
        accounts.append(accountFromElement(element, list));
    return accounts;
}

QString PublicSrvRequestNet::platformBaseURL()
{
    const QVariantMap platform = ZqBaseFileConfigManager::shareManager().publicPlatformApiAttributes();
    return QStringLiteral("https://%1").arg(zq_fileConfigPublicPlatformMainURL(platform).toString());
}

PublicSrvRequestNet::PublicSrvRequestNet() : PublicSrvRequestNet(QUrl(platformBaseURL()))
{
}

PublicSrvRequestNet::PublicSrvRequestNet(const QUrl& baseURL) : BaseHTTPRequestOperationManager(baseURL)
{
    setResponseSerializer(platformReplySerializer());
}

std::optional<QVariant> PublicSrvRequestNet::getReply(const QString& path, QVariantMap parameters)
{
    parameters.insert(QStringLiteral("sid"), CurUserInfo::instance().strSid());
    std::optional<platform::Error> error;
    const OperationPtr operation = GETSynchronous(path, parameters, &error);
    const auto response = operation ? operation->response() : std::nullopt;
    if (error || !response || response->statusCode != 200)
        return std::nullopt;
    return operation->responseObject();
}

std::optional<PublicSrvRequestNet::Accounts> PublicSrvRequestNet::getPublicListWithType(std::int64_t type,
                                                                                        std::int64_t status,
                                                                                        std::int64_t size,
                                                                                        std::int64_t start)
{
    QVariantMap parameters = listParameters(type, size, start);
    parameters.insert(QStringLiteral("status"), QVariant::fromValue<qlonglong>(status));
    const std::optional<QVariant> reply = getReply(QStringLiteral("/Vexou/psp/sublist"), parameters);
    if (!reply)
        return std::nullopt;
    std::optional<Accounts> accounts = accountsOfReply(*reply, AccountList::Followed);
    if (!accounts)
        return std::nullopt;
    for (PublicSrvInfo& info : *accounts) {
        if (const std::optional<QVariantMap> infoReply = getPublicInfoWithPSPid(info.pspid))
            addInfo(info, *infoReply);
    }
    return accounts;
}

std::optional<PublicSrvRequestNet::Accounts> PublicSrvRequestNet::getDefaultPublicListWithType(std::int64_t type,
                                                                                               std::int64_t size,
                                                                                               std::int64_t start)
{
    const std::optional<QVariant> reply = getReply(QStringLiteral("/Vexou/psp/defaultlist"), listParameters(type, size, start));
    if (!reply)
        return std::nullopt;
    return accountsOfReply(*reply, AccountList::Compulsory);
}

std::optional<QVariantMap> PublicSrvRequestNet::getPublicInfoWithPSPid(const QString& pspid)
{
    const std::optional<QVariant> reply = getReply(QStringLiteral("/Vexou/psp/info"), {{QStringLiteral("pspid"), pspid}});
    if (!reply)
        return std::nullopt;
    return reply->toMap();
}

std::optional<QVariantMap> PublicSrvRequestNet::getPublicAvatarWithPSPid(const QString& pspid, std::int64_t size)
{
    const std::optional<QVariant> reply =
        getReply(QStringLiteral("/Vexou/media/logo"),
                 {{QStringLiteral("pspid"), pspid}, {QStringLiteral("size"), QVariant::fromValue<qlonglong>(size)}});
    if (!reply)
        return std::nullopt;
    return reply->toMap();
}

std::optional<QVariant> PublicSrvRequestNet::getPublicMenuWithPSPid(const QString& pspid)
{
    const std::optional<QVariant> reply = getReply(QStringLiteral("/Vexou/menu/get"), {{QStringLiteral("pspid"), pspid}});
    if (!reply)
        return std::nullopt;
    LOG_INFO("%@", QString::fromUtf8(QJsonDocument::fromVariant(*reply).toJson(QJsonDocument::Compact)));
    return reply->toMap().value(QStringLiteral("menu"));
}

std::optional<PublicSrvRequestNet::Accounts> PublicSrvRequestNet::searchPublicWithName(const QString& name,
                                                                                       std::int64_t type,
                                                                                       std::int64_t start,
                                                                                       std::int64_t size)
{
    QVariantMap parameters{{QStringLiteral("name"), name},
                           {QStringLiteral("start"), QVariant::fromValue<qlonglong>(start)},
                           {QStringLiteral("size"), QVariant::fromValue<qlonglong>(size)}};
    if (type == 1 || type == 2)
        parameters.insert(QStringLiteral("type"), QVariant::fromValue<qlonglong>(type));
    const std::optional<QVariant> reply = getReply(QStringLiteral("/Vexou/psp/search"), parameters);
    if (!reply)
        return std::nullopt;
    return accountsOfReply(*reply, AccountList::Search);
}
