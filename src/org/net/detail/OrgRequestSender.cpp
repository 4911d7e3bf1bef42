#include "org/net/detail/OrgRequestSender.h"

#include "org/manager/BaseOrgUpdateManager.h"

#include "user/core/CurUserInfo.h"

namespace org_net {

namespace {

const QString kTransportText = QStringLiteral("通讯过程发生错误");
const QString kStatusText = QStringLiteral("通讯返回状态码异常");
const QString kParseText = QStringLiteral("返回数据异常");
const QString kParseReason = QStringLiteral("解析被try-catch");

constexpr int kStatusOk = 200;
constexpr int kStatusOutOfHorizon = 415;

} // namespace

const Family& oldOrgFamily()
{
    static const Family family{QStringLiteral("OldOrgRequestOperationManagerErrorDomain"), 0};
    return family;
}

const Family& deptFamily()
{
    static const Family family{QStringLiteral("DeptRequestOperationManagerErrorDomain"), 3};
    return family;
}

const Family& classFamily()
{
    static const Family family{QStringLiteral("ClassRequestOperationManagerErrorDomain"), 3};
    return family;
}

void fillError(ErrorOut error, const QString& domain, qint64 code, const QString& description,
               const QString& failureReason)
{
    if (error)
        *error = platform::Error::make(domain, code, description, failureReason);
}

void transportFailed(ErrorOut error, const Family& family)
{
    fillError(error, family.domain, family.transportCode, kTransportText);
}

void badStatus(ErrorOut error, const Family& family, const QString& message)
{
    fillError(error, family.domain, BadStatus, message.isEmpty() ? kStatusText : message);
}

void parseFailed(ErrorOut error, const Family& family)
{
    fillError(error, family.domain, ParseFailed, kParseText, kParseReason);
}

QString oldOrgSecureBaseURL()
{
    static const QString base = [] {
        QString host = OrgRequestOperatioManager::currentVersionHost(QStringLiteral("main"));
        if (host.startsWith(QLatin1String("http://")))
            host.replace(0, 7, QStringLiteral("https://"));
        return host;
    }();
    return base;
}

std::optional<QVariant> get(Base base, const QString& path, const QVariantMap& query, const Family& family,
                            ErrorOut error, bool horizonAware,
                            const std::function<QString(const QVariant& body)>& statusMessage)
{
    const std::shared_ptr<OrgRequestOperatioManager> manager = BaseOrgUpdateManager::instance()->orgRequestManager();
    if (!manager) {
        // Nothing was sent: no transport error, and no status of 200.
        badStatus(error, family);
        return std::nullopt;
    }
    QString url;
    switch (base) {
    case Base::OldOrgMain:
        url = oldOrgSecureBaseURL() + path;
        break;
    case Base::SecurePortal:
        url = manager->secureBaseURL().resolved(QUrl(path)).toString();
        break;
    case Base::PlainPortal:
        url = path;
        break;
    }
    const BaseHTTPRequestOperationManager::HeaderBlock cookie = [](const HTTPHeaderFields& fields) {
        return CurUserInfo::instance().sessionCookieProperties(fields);
    };
    std::optional<platform::Error> layerError;
    const auto operation = manager->GETSynchronous(url, query, cookie, {}, {}, &layerError);
    // A reply of any status is on the finished operation; without one the transport failed.
    const std::optional<HTTPResponse> response = operation ? operation->response() : std::nullopt;
    if (!response) {
        transportFailed(error, family);
        return std::nullopt;
    }
    if (response->statusCode == kStatusOutOfHorizon && horizonAware) {
        fillError(error, family.domain, OutOfHorizon, kStatusText);
        return std::nullopt;
    }
    if (response->statusCode != kStatusOk) {
        badStatus(error, family, statusMessage ? statusMessage(operation->responseObject()) : QString());
        return std::nullopt;
    }
    return operation->responseObject();
}

std::optional<QVariantList> listIn(const QVariant& reply, const QString& key, const Family& family, ErrorOut error)
{
    if (reply.typeId() != QMetaType::QVariantMap) {
        parseFailed(error, family);
        return std::nullopt;
    }
    const QVariant value = reply.toMap().value(key);
    if (value.isNull() || !value.isValid())
        return QVariantList();
    if (value.typeId() != QMetaType::QVariantList) {
        parseFailed(error, family);
        return std::nullopt;
    }
    return value.toList();
}

std::optional<QVariantList> pagedList(Base base, const QString& path, QVariantMap query, const QString& positionKey,
                                      int pageSize, const QString& itemsKey, const Family& family, ErrorOut error,
                                      bool horizonAware)
{
    QVariantList result;
    qint64 position = 0;
    qint32 total = 0;
    do {
        query.insert(positionKey, position);
        query.insert(QStringLiteral("size"), pageSize);
        const std::optional<QVariant> reply = get(base, path, query, family, error, horizonAware);
        if (!reply)
            return std::nullopt;
        std::optional<QVariantList> items = listIn(*reply, itemsKey, family, error);
        if (!items)
            return std::nullopt;
        total = static_cast<qint32>(reply->toMap().value(QStringLiteral("total")).toLongLong());
        if (items->isEmpty() && result.size() < total) {
            badStatus(error, family);
            return std::nullopt;
        }
        result.append(*items);
        position += pageSize;
    } while (result.size() < total);
    return result;
}

} // namespace org_net
