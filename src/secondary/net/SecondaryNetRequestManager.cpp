#include "secondary/net/SecondaryNetRequestManager.h"

#include "secondary/model/SecondaryModel.h"

#include "foundation/category/SafeDictionary.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/HTTPRequestErrors.h"
#include "foundation/network/HTTPResponseSerializer.h"
#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"

#include "platform/Analytics.h"
#include "platform/Log.h"
#include "platform/Services.h"

#include <QFileInfo>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

QString configuredHost()
{
    return zq_fileConfigSecondaryMarketMainURL(ZqBaseFileConfigManager::shareManager().secondaryMarketApiAttributes())
        .toString();
}

QString encoded(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QVariantMap pick(const QVariantMap& param, std::initializer_list<QString> keys)
{
    QVariantMap query{{u"sid"_s, SecondaryNetRequestManager::sid()}};
    for (const QString& key : keys)
        query.insert(key, param.value(key));
    return query;
}

// The reply body as text; the upload's reply is read raw.
std::shared_ptr<const HTTPResponseSerializer> rawReplySerializer()
{
    static const auto serializer = [] {
        auto raw = std::make_shared<HTTPResponseSerializer>();
        raw->setAcceptableStatusCodes(std::nullopt); // the status is judged by the upload itself
        return std::shared_ptr<const HTTPResponseSerializer>(raw);
    }();
    return serializer;
}

} // namespace

SecondaryNetRequestManager::SecondaryNetRequestManager() : SecondaryNetRequestManager(configuredHost()) {}

SecondaryNetRequestManager::SecondaryNetRequestManager(const QString& host)
    : BaseHTTPRequestOperationManager(baseURLFromHost(host.endsWith(u'/') || host.isEmpty() ? host : host + u'/'))
    , m_host(host)
{
    const auto timeout =
        zq_fileConfigNetworkingTimeout(ZqBaseFileConfigManager::shareManager().networkingConfigAttributes());
    if (timeout > 0) // an unconfigured time-out keeps the serializer's default
        requestSerializer().setTimeoutInterval(static_cast<double>(timeout));
}

QString SecondaryNetRequestManager::sid()
{
    return UserInterface::curUserSession();
}

QString SecondaryNetRequestManager::hostUrlString() const
{
    if (m_host.startsWith(u"http://"_s) || m_host.startsWith(u"https://"_s))
        return m_host;
    return u"https://"_s + m_host;
}

std::optional<QVariantMap> SecondaryNetRequestManager::getSecondaryInfoWithSuffixUrlString(const QString& suffix,
                                                                                          const QVariantMap& parameters,
                                                                                          ErrorOut error)
{
    const HeaderBlock session = [](const HTTPHeaderFields& fields) {
        return CurUserInfo::instance().sessionCookieProperties(fields);
    };
    std::optional<platform::Error> failure;
    const auto operation = GETSynchronous(suffix, parameters, session, &failure);
    if (failure || !operation || !operation->response()) {
        fillOutError(error, kErrorDomain, kErrorTransport, u"通讯过程发生错误"_s);
        return std::nullopt;
    }
    if (operation->response()->statusCode != 200) {
        fillOutError(error, kErrorDomain, kErrorStatus, u"通讯返回状态码异常"_s);
        return std::nullopt;
    }
    const QVariant reply = operation->responseObject();
    if (reply.typeId() != QMetaType::QVariantMap) {
        fillOutError(error, kErrorDomain, kErrorNotDictionary, u"返回数据异常"_s, u"不是NSDictionary类型"_s);
        return std::nullopt;
    }
    return reply.toMap();
}

std::optional<QVariantMap> SecondaryNetRequestManager::getDealListWithParam(const QVariantMap& param, ErrorOut error)
{
    const QVariantMap query = pick(param, {u"unitid"_s, u"pagesize"_s, u"uptime"_s, u"downtime"_s, u"longitude"_s,
                                           u"latitude"_s, u"scope"_s, u"uid"_s, u"status"_s});
    return getSecondaryInfoWithSuffixUrlString(u"deal/lists"_s, query, error);
}

PersonalDealPtr SecondaryNetRequestManager::getPersonalDealWithParam(const QVariantMap& param, ErrorOut error)
{
    const QVariantMap query = pick(param, {u"pagesize"_s, u"uptime"_s, u"downtime"_s});
    const auto reply = getSecondaryInfoWithSuffixUrlString(u"deal/personal"_s, query, error);
    if (!reply)
        return nullptr;
    const QVariant total = safeObjectForKey(*reply, u"total"_s);
    const QVariant data = safeObjectForKey(*reply, u"data"_s);
    if (!total.isValid() || !data.isValid())
        return nullptr;
    auto summary = std::make_shared<PersonalDeal>();
    summary->iTotal = total.toInt();
    summary->iDoneDeal = reply->value(u"success"_s).toInt();
    summary->arrDealList = SecondaryModel::GetDealListFromDict(data);
    return summary;
}

QString SecondaryNetRequestManager::errorMsg(const OperationPtr& operation, const std::optional<platform::Error>& error)
{
    const QVariant reply = operation ? operation->responseObject() : QVariant();
    if (reply.isValid() && !reply.isNull()) {
        if (reply.typeId() != QMetaType::QVariantMap)
            return kReplyNotDictionaryMessage;
        return reply.toMap().value(u"msg"_s).toString();
    }
    return requestErrorDisplayMessage(error);
}

QString SecondaryNetRequestManager::sidQuery() const
{
    return u"?sid="_s + encoded(sid());
}

QString SecondaryNetRequestManager::dealPath(const QString& verb, const QVariantMap& param)
{
    return u"deal/%1/%2"_s.arg(verb, encoded(param.value(u"deal_id"_s).toString()));
}

SecondaryNetRequestManager::OperationPtr SecondaryNetRequestManager::getDealDetailWithParam(const QVariantMap& param,
                                                                                         OperationBlock block)
{
    return GET(
        dealPath(u"item"_s, param), QVariantMap{{u"sid"_s, sid()}},
        [block](const OperationPtr& operation, const QVariant& reply) { block(operation, QString(), true, reply); },
        [block](const OperationPtr& operation, const platform::Error& error) {
            block(operation, errorMsg(operation, error), false, QVariant());
        });
}

SecondaryNetRequestManager::OperationPtr SecondaryNetRequestManager::post(const QString& path, const QVariantMap& param,
                                                                       OperationBlock block)
{
    return POST(
        path + sidQuery(), param,
        [block](const OperationPtr& operation, const QVariant& reply) { block(operation, QString(), true, reply); },
        [block](const OperationPtr& operation, const platform::Error& error) {
            block(operation, errorMsg(operation, error), false, QVariant());
        });
}

SecondaryNetRequestManager::OperationPtr SecondaryNetRequestManager::createDealWithPostParam(const QVariantMap& param,
                                                                                          OperationBlock block)
{
    return post(u"deal/create"_s, param, std::move(block));
}

SecondaryNetRequestManager::OperationPtr SecondaryNetRequestManager::updateDealWithPostParam(const QVariantMap& param,
                                                                                          OperationBlock block)
{
    return post(dealPath(u"update"_s, param), param, std::move(block));
}

SecondaryNetRequestManager::OperationPtr SecondaryNetRequestManager::doneDealWithPostParam(const QVariantMap& param,
                                                                                        OperationBlock block)
{
    return post(dealPath(u"done"_s, param), param, std::move(block));
}

QString SecondaryNetRequestManager::getDealPhotoWithParam(const QVariantMap& param) const
{
    return u"https://%1/photo/get/?sid=%2&imgid=%3"_s.arg(m_host, encoded(param.value(u"sid"_s).toString()),
                                                          encoded(param.value(u"imgid"_s).toString()));
}

std::shared_ptr<RequestResult> SecondaryNetRequestManager::uploadDealPhotoWithParam(const QVariantMap& param)
{
    const QString fileName = param.value(u"filename"_s).toString();
    HTTPRequest request;
    request.method = u"POST"_s;
    request.url = QUrl(u"https://%1/photo/upload/?sid=%2&w=%3&h=%4&filename=%5&filesize=%6"_s.arg(
        m_host, encoded(param.value(u"sid"_s).toString()), QString::number(param.value(u"width"_s).toInt()),
        QString::number(param.value(u"height"_s).toInt()), encoded(fileName),
        QString::number(param.value(u"filesize"_s).toULongLong())));
    request.bodyFilePath = param.value(u"imgPath"_s).toString();
    request.timeoutInterval = requestSerializer().timeoutInterval();
    request.shouldHandleCookies = false;

    auto result = RequestResult::requestResultWithResponsCode(kUploadSucceeded, QVariant());
    std::optional<platform::Error> error;
    const auto operation = HTTPRequestOperationWithRequestSynchronous(std::move(request), nullptr, nullptr,
                                                                      rawReplySerializer(), nullptr, nullptr, &error);
    const auto response = operation ? operation->response() : std::nullopt;
    if (!response) {
        LOG_ERROR("NetWork error:%@", error ? error->localizedDescription() : u"no response"_s);
        result->setDwRetCode(kUploadFailed);
        result->setExtendObject(fileName);
        return result;
    }
    const QString text = operation->responseString();
    LOG_INFO("uploadPic:%i, %@", response->statusCode, text);
    result->setDwRetCode(response->statusCode == 200 ? kUploadSucceeded : kUploadFailed);
    result->setExtendObject(text);
    return result;
}
