#include "app_center/AppRequestNet.h"

#include "app_center/db/AppDao.h"

#include "user/core/CurUserInfo.h"

#include "foundation/category/JsonExt.h"
#include "foundation/category/PubFunction.h"
#include "foundation/category/ReplyLists.h"
#include "foundation/category/SafeDictionary.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/HTTPRequestErrors.h"
#include "foundation_sdk/model/ZEBJSONAdapter.h"

#include "platform/Log.h"

#include <mutex>

namespace {

QVariantMap currentHosts()
{
    const ZqBaseFileConfigManager& configuration = ZqBaseFileConfigManager::shareManager();
    return zq_fileConfigKivCurrentVersionApiURL(configuration.kivApiAttributes()).toMap();
}

HTTPHeaderFields withSessionCookie(const HTTPHeaderFields& fields)
{
    return CurUserInfo::instance().sessionCookieProperties(fields);
}

QVariant unsigned32(std::uint32_t value)
{
    return QVariant::fromValue<qint64>(value);
}

int statusOf(const HTTPRequestOperation* operation)
{
    const auto response = operation ? operation->response() : std::nullopt;
    return response ? response->statusCode : 0;
}

void fillReplyError(BaseHTTPRequestOperationManager::ErrorOut error, const QString& description)
{
    fillOutError(error, BaseHTTPRequestOperationManager::BaseHTTPRequestOperationManagerErrorDomain,
                 AppRequestNet::kReplyErrorCode, description);
}

// The 200 reply of a synchronous GET; nothing, with the error handed out, otherwise.
std::optional<QVariant> replyOf200(BaseHTTPRequestOperationManager& manager, const QString& path,
                                   const QVariant& parameters, BaseHTTPRequestOperationManager::ErrorOut error)
{
    std::optional<platform::Error> failure;
    const auto operation = manager.GETSynchronous(path, parameters, withSessionCookie, &failure);
    if (failure) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    if (statusOf(operation.get()) != 200) {
        fillReplyError(error, AppRequestNet::kStatusErrorText);
        return std::nullopt;
    }
    return operation->responseObject();
}

// The menus' records: an application by its "appid", a section by its "typecode".
const reply_lists::RecordRule kAppEntry{{QStringLiteral("appid")}};
const reply_lists::RecordRule kAppTypeEntry{{QStringLiteral("typecode")}, reply_lists::KeyKind::Text};

// The reply list mapped into records; nothing, with code 2, when it is no list of `record`s or
// does not map (a blank entry would stand for the stored menu).
template<typename Record>
std::optional<QList<std::shared_ptr<Record>>> mapList(const QVariant& reply, const reply_lists::RecordRule& record,
                                                      BaseHTTPRequestOperationManager::ErrorOut error)
{
    platform::Error mapping;
    QString fault;
    const QVariant models = reply_lists::objectsOf(reply, record, &fault)
                                ? ZEBJSONAdapter::modelsOfClass(ZEBModelClass::of<Record>(), reply, &mapping)
                                : QVariant();
    if (!models.isValid()) {
        LOG_WARN("application platform reply not mapped: %@", fault.isEmpty() ? mapping.localizedDescription() : fault);
        fillReplyError(error, AppRequestNet::kParseErrorText);
        return std::nullopt;
    }
    QList<std::shared_ptr<Record>> records;
    for (const QVariant& model : models.toList())
        records.append(zeb_modelCast<Record>(model));
    return records;
}

// A text member, treating a non-text as absent.
QString textOf(const QVariantMap& object, const QString& key)
{
    const QVariant value = object.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

// The record of an "app/info" element.
AppInfoPtr appOfInfoElement(const QVariantMap& element)
{
    auto app = std::make_shared<AppInfo>();
    app->dwAppId = static_cast<quint32>(element.value(QStringLiteral("appid")).toULongLong());
    app->code = textOf(element, QStringLiteral("code"));
    app->name = textOf(element, QStringLiteral("menuname"));
    app->url = textOf(element, QStringLiteral("url_3g"));
    if (app->url.isEmpty())
        app->url = textOf(element, QStringLiteral("url"));
    if (app->url.isNull())
        app->url = QStringLiteral("");
    app->bussUrl = textOf(element, QStringLiteral("bussurl_3g"));
    if (app->bussUrl.isEmpty())
        app->bussUrl = textOf(element, QStringLiteral("bussurl"));
    const QVariantMap cfg = JSONValueExt(textOf(element, QStringLiteral("cfg"))).toMap();
    if (cfg.contains(QStringLiteral("40"))) {
        const QVariantMap piece = cfg.value(QStringLiteral("40")).toMap();
        app->packetName = textOf(piece, QStringLiteral("packet_name"));
        app->productCode = textOf(piece, QStringLiteral("product_code"));
    }
    return app;
}

std::shared_ptr<RequestResult> resultOf(const HTTPRequestOperation* operation, const std::optional<platform::Error>& error)
{
    const int status = statusOf(operation);
    auto result = RequestResult::requestResultWithResponsCode(status, operation ? operation->responseObject() : QVariant());
    if (status != 200)
        result->setHintMessage(AppRequestNet::errorMsg(operation, error));
    return result;
}

std::mutex g_instanceMutex;
std::shared_ptr<AppRequestNet> g_instance; // guarded by g_instanceMutex

} // namespace

std::shared_ptr<AppRequestNet> AppRequestNet::instance()
{
    std::lock_guard lock(g_instanceMutex);
    if (!g_instance) {
        g_instance = std::make_shared<AppRequestNet>(baseURLFromHost(mainHost()));
        const auto timeout =
            zq_fileConfigNetworkingTimeout(ZqBaseFileConfigManager::shareManager().networkingConfigAttributes());
        if (timeout > 0) // an unconfigured time-out keeps the serializer's default
            g_instance->requestSerializer().setTimeoutInterval(static_cast<double>(timeout));
    }
    return g_instance;
}

void AppRequestNet::destoryNetManager()
{
    std::lock_guard lock(g_instanceMutex);
    g_instance.reset();
}

QString AppRequestNet::errorMsg(const HTTPRequestOperation* operation, const std::optional<platform::Error>& error)
{
    const QVariant reply = operation ? operation->responseObject() : QVariant();
    if (reply.typeId() == QMetaType::QVariantMap)
        return zq_safeStringObjectForKey(reply.toMap(), QStringLiteral("msg"));
    return requestErrorDisplayMessage(error);
}

AppRequestNet::AppRequestNet(const QUrl& baseURL) : BaseHTTPRequestOperationManager(baseURL) {}

QString AppRequestNet::mainHost()
{
    return currentHosts().value(QStringLiteral("main")).toString();
}

QString AppRequestNet::appHost()
{
    return currentHosts().value(QStringLiteral("app")).toString();
}

std::optional<QList<AppInfoPtr>> AppRequestNet::getAppInfoArrayWithError(ErrorOut error)
{
    const auto reply = replyOf200(*this, QStringLiteral("app/unitmenu"),
                                  QVariantMap{{QStringLiteral("type"), QStringLiteral("3g")}, {QStringLiteral("cfg"), 1}},
                                  error);
    return reply ? appInfosOfReply(*reply, error) : std::nullopt;
}

std::optional<QList<AppTypeInfoPtr>> AppRequestNet::getAppTypeInfoArrayWithError(ErrorOut error)
{
    const auto reply = replyOf200(*this, QStringLiteral("app/typemenu"), QVariant(), error);
    return reply ? appTypeInfosOfReply(*reply, error) : std::nullopt;
}

std::shared_ptr<RequestResult> AppRequestNet::getAppInfo(std::uint32_t appId, const QString& code)
{
    auto result = GETRequestWithURL(
        QStringLiteral("app/info"),
        {{QStringLiteral("appid"), unsigned32(appId)}, {QStringLiteral("code"), code}, {QStringLiteral("cfg"), 1}});
    if (result->dwRetCode() != 200)
        return result;
    const AppInfoPtr app = appOfInfoReply(result->extendObject());
    result->setExtendObject(app ? QVariant::fromValue<ZEBModelPtr>(app) : QVariant());
    return result;
}

std::optional<QList<AppInfoPtr>> AppRequestNet::appInfosOfReply(const QVariant& reply, ErrorOut error)
{
    return mapList<AppInfo>(reply, kAppEntry, error);
}

std::optional<QList<AppTypeInfoPtr>> AppRequestNet::appTypeInfosOfReply(const QVariant& reply, ErrorOut error)
{
    return mapList<AppTypeInfo>(reply, kAppTypeEntry, error);
}

AppInfoPtr AppRequestNet::appOfInfoReply(const QVariant& reply)
{
    const QVariantList menus = reply.toMap().value(QStringLiteral("menus")).toList();
    const QVariantMap first = menus.isEmpty() ? QVariantMap() : menus.first().toMap();
    return first.isEmpty() ? nullptr : appOfInfoElement(first);
}

QString AppRequestNet::getAppIcon(std::uint32_t appId, const QString& code, std::int64_t size) const
{
    QString url = QStringLiteral("https://%1/app/menuicon?appid=%2&size=%3")
                      .arg(mainHost())
                      .arg(appId)
                      .arg(size != 0 ? QStringLiteral("f64") : QStringLiteral("f32"));
    if (appId == 0)
        url += QStringLiteral("&unit_id=%1").arg(CurUserInfo::instance().dwUnitId());
    if (!code.isEmpty())
        url += QStringLiteral("&code=%1").arg(QString::fromLatin1(QUrl::toPercentEncoding(code)));
    return url;
}

QString AppRequestNet::getAppMenuIcon(const QString& typeCode, std::int64_t size) const
{
    return QStringLiteral("https://%1/app/typeicon?code=%2&size=%3")
        .arg(mainHost(), QString::fromLatin1(QUrl::toPercentEncoding(typeCode)),
             size != 0 ? QStringLiteral("f64") : QStringLiteral("f32"));
}

std::optional<QVariantMap> AppRequestNet::getAppMsgCountByAppId(std::uint32_t appId, const QStringList& codes,
                                                                ErrorOut error)
{
    const auto reply = replyOf200(
        *this, QStringLiteral("app/msgcounturl"),
        QVariantMap{{QStringLiteral("appid"), unsigned32(appId)}, {QStringLiteral("code"), codes.join(u',')}}, error);
    if (!reply)
        return std::nullopt;
    if (reply->typeId() != QMetaType::QVariantMap) {
        fillReplyError(error, kParseErrorText);
        return std::nullopt;
    }
    const QVariant address = reply->toMap().value(QStringLiteral("url"));
    if (address.typeId() != QMetaType::QString || PubFunction::stringIsEmpty(address.toString()))
        return std::nullopt;
    // The filled address carries the session: it is never logged (the request layer masks "sid").
    QString filled = address.toString();
    filled.replace(QStringLiteral("{SID}"), CurUserInfo::instance().strSid());
    filled.replace(QStringLiteral("{UID}"), QString::number(CurUserInfo::instance().getCurUid()));
    const auto counts = replyOf200(*this, filled, QVariant(), error);
    if (!counts)
        return std::nullopt;
    if (counts->typeId() != QMetaType::QVariantMap) {
        fillReplyError(error, kParseErrorText);
        return std::nullopt;
    }
    return counts->toMap();
}

std::shared_ptr<RequestResult> AppRequestNet::getAppPerm(std::uint32_t appId, const QString& code)
{
    auto result = GETRequestWithURL(QStringLiteral("app/isperm"),
                                    {{QStringLiteral("appid"), unsigned32(appId)}, {QStringLiteral("code"), code}});
    if (result->dwRetCode() == 200 && appId == 11 && code == QStringLiteral("1002"))
        AppDao::instance().saveAppPermOfSendPatchMsg(
            result->extendObject().toMap().value(QStringLiteral("perm")).toULongLong());
    return result;
}

std::shared_ptr<RequestResult> AppRequestNet::getDownloadUrl(std::uint32_t appId, const QString&, const QString& product)
{
    return GETRequestWithURL(QStringLiteral("app/ver"), {{QStringLiteral("appid"), unsigned32(appId)},
                                                          {QStringLiteral("product"), product},
                                                          {QStringLiteral("type"), QStringLiteral("xml")}});
}

std::shared_ptr<RequestResult> AppRequestNet::getAppUpdateInfo(std::uint32_t appId, const QString& product)
{
    const QString host = appHost();
    const QString path = host.isEmpty() ? QStringLiteral("app/ver") : QStringLiteral("https://%1/api/release").arg(host);
    return GETRequestWithURL(path, {{QStringLiteral("appid"), unsigned32(appId)},
                                    {QStringLiteral("product"), product},
                                    {QStringLiteral("type"), QStringLiteral("json")}});
}

std::shared_ptr<RequestResult> AppRequestNet::getAppUpdateInfo(std::uint32_t appId, const QString& product,
                                                               std::int64_t curVer)
{
    BaseHTTPRequestOperationManager manager;
    const QVariantMap parameters{{QStringLiteral("appid"), unsigned32(appId)},
                                 {QStringLiteral("product"), product},
                                 {QStringLiteral("cver"), QVariant::fromValue<qint64>(curVer)},
                                 {QStringLiteral("type"), QStringLiteral("json")}};
    std::optional<platform::Error> error;
    const auto operation = manager.GETSynchronous(QStringLiteral("https://%1/api/release").arg(appHost()), parameters,
                                                  HeaderBlock(), &error);
    auto result = resultOf(operation.get(), error);
    if (result->extendObject().typeId() != QMetaType::QVariantMap)
        result->setExtendObject(QVariant());
    if (result->dwRetCode() != 200 && result->hintMessage().isEmpty() && error)
        result->setHintMessage(error->localizedDescription());
    return result;
}

std::shared_ptr<RequestResult> AppRequestNet::GETRequestWithURL(const QString& path, const QVariantMap& parameters)
{
    std::optional<platform::Error> error;
    const auto operation =
        GETSynchronous(path, parameters.isEmpty() ? QVariant() : QVariant(parameters), withSessionCookie, &error);
    return resultOf(operation.get(), error);
}
