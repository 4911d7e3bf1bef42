#include "org/net/detail/OrgRequestSender.h"

#include "org/manager/BaseOrgUpdateManager.h"

#include "user/core/CurUserInfo.h"

#include "foundation/category/ReplyLists.h"

#include "platform/Log.h"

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

namespace {

// The finished GET with a reply, or nothing with the error filled: a transport failure, 415 as
// code 4 when `horizonAware`, or no request manager at all (then nothing reached the network and
// the status reads as not 200). `unparsed` leaves the body as the bytes that came.
HTTPRequestOperation::Ptr replied(Base base, const QString& path, const QVariantMap& query, const Family& family,
                                  ErrorOut error, bool horizonAware, bool unparsed)
{
    const std::shared_ptr<OrgRequestOperatioManager> manager = BaseOrgUpdateManager::instance()->orgRequestManager();
    if (!manager) {
        badStatus(error, family);
        return nullptr;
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
    const auto operation = unparsed ? manager->DOWNLOADSynchronous(url, query, nullptr, cookie, &layerError)
                                    : manager->GETSynchronous(url, query, cookie, {}, {}, &layerError);
    // A reply of any status is on the finished operation; without one the transport failed.
    if (!operation || !operation->response()) {
        transportFailed(error, family);
        return nullptr;
    }
    if (operation->response()->statusCode == kStatusOutOfHorizon && horizonAware) {
        fillError(error, family.domain, OutOfHorizon, kStatusText);
        return nullptr;
    }
    return operation;
}

} // namespace

std::optional<QVariant> get(Base base, const QString& path, const QVariantMap& query, const Family& family,
                            ErrorOut error, bool horizonAware,
                            const std::function<QString(const QVariant& body)>& statusMessage)
{
    const HTTPRequestOperation::Ptr operation = replied(base, path, query, family, error, horizonAware, false);
    if (!operation)
        return std::nullopt;
    if (operation->response()->statusCode != kStatusOk) {
        badStatus(error, family, statusMessage ? statusMessage(operation->responseObject()) : QString());
        return std::nullopt;
    }
    return operation->responseObject();
}

std::optional<QJsonDocument> getDocument(Base base, const QString& path, const QVariantMap& query,
                                         const Family& family, ErrorOut error)
{
    const HTTPRequestOperation::Ptr operation = replied(base, path, query, family, error, false, true);
    if (!operation)
        return std::nullopt;
    if (operation->response()->statusCode != kStatusOk) {
        badStatus(error, family);
        return std::nullopt;
    }
    // A body that does not parse is a null document, which no reader takes for a record.
    return QJsonDocument::fromJson(operation->responseData());
}

namespace {

// Whether the value stands for no list at all: missing, or the JSON null.
bool isMissing(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

} // namespace

std::optional<QVariantList> listIn(const QVariant& reply, const QString& key, const reply_lists::RecordRule& record,
                                   const Family& family, ErrorOut error, MissingList missing)
{
    if (reply.typeId() != QMetaType::QVariantMap) {
        parseFailed(error, family);
        return std::nullopt;
    }
    const QVariant value = reply.toMap().value(key);
    if (isMissing(value) && missing == MissingList::IsEmpty)
        return QVariantList();
    QString fault;
    if (!reply_lists::objectsOf(value, record, &fault)) {
        LOG_WARN("the reply's \"%@\" does not read: %@", key, fault);
        parseFailed(error, family);
        return std::nullopt;
    }
    return value.toList();
}

std::optional<QJsonArray> arrayIn(const QJsonDocument& reply, const QString& key, const reply_lists::RecordRule& record,
                                  const Family& family, ErrorOut error)
{
    if (!reply.isObject()) {
        parseFailed(error, family);
        return std::nullopt;
    }
    const QJsonValue value = reply.object().value(key);
    if (value.isNull() || value.isUndefined())
        return QJsonArray();
    QString fault;
    std::optional<QJsonArray> array = reply_lists::objectsOf(value, record, &fault);
    if (!array) {
        LOG_WARN("the reply's \"%@\" does not read: %@", key, fault);
        parseFailed(error, family);
    }
    return array;
}

std::optional<QVariantList> pagedList(Base base, const QString& path, QVariantMap query, const QString& positionKey,
                                      int pageSize, const QString& itemsKey, const reply_lists::RecordRule& record,
                                      const Family& family, ErrorOut error,
                                      bool horizonAware, MissingList missing)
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
        std::optional<QVariantList> items = listIn(*reply, itemsKey, record, family, error, missing);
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
