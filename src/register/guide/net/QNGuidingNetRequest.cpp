#include "register/guide/net/QNGuidingNetRequest.h"

#include "register/guide/net/GuidingNetRequestManager.h"

#include "user/core/CurUserInfo.h"

#include "foundation/network/YbNetReqKiv.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

#include <QJsonDocument>
#include <QUrl>

#include <memory>

namespace {

// Touched on the main thread only.
std::unique_ptr<GuidingNetRequestManager> g_manager;

HTTPHeaderFields withSessionCookie(const HTTPHeaderFields& fields)
{
    return CurUserInfo::instance().sessionCookieProperties(fields);
}

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// Nothing is sent without a manager; the caller still hears, as it would of any failure.
template<typename Block, typename... Empty>
QNGuidingNetRequest::OperationPtr failWithoutManager(const char* name, Block block, Empty... empty)
{
    LOG_ERROR("guide request %s: no request manager (no user logged in)", name);
    if (block) {
        platform::DispatchQueue::main()->async(
            [block = std::move(block), empty...] { block(nullptr, QString(), false, empty...); });
    }
    return nullptr;
}

// The failure handler every request shares: the reply's "msg" or the error's text.
template<typename Block, typename... Empty>
BaseHTTPRequestOperationManager::FailureBlock failureFor(Block block, Empty... empty)
{
    return [block = std::move(block), empty...](const QNGuidingNetRequest::OperationPtr& operation,
                                                const platform::Error& error) {
        if (block)
            block(operation, QNGuidingNetRequest::errorMsg(operation.get(), error), false, empty...);
    };
}

bool isAbsent(const QVariant& reply)
{
    return !reply.isValid() || reply.isNull();
}

} // namespace

void QNGuidingNetRequest::createAfNetRequestManager()
{
    if (!g_manager)
        g_manager = std::make_unique<GuidingNetRequestManager>();
}

void QNGuidingNetRequest::deleteAfNetRequestManager()
{
    g_manager.reset();
}

bool QNGuidingNetRequest::hasManager()
{
    return g_manager != nullptr;
}

QString QNGuidingNetRequest::errorMsg(const HTTPRequestOperation* operation, const std::optional<platform::Error>& error)
{
    return YbNetReqKiv::getErrorMsg(operation, error);
}

QNGuidingNetRequest::OperationPtr QNGuidingNetRequest::netRequestPictureType(const QString& type, OperationBlock block)
{
    if (!g_manager)
        return failWithoutManager("getpic", std::move(block), QVariant());
    const QVariantMap body{{QStringLiteral("type"), type},
                           {QStringLiteral("unit_id"), QVariant::fromValue<quint32>(CurUserInfo::instance().dwUnitId())}};
    return g_manager->POST(
        QStringLiteral("api/guide/getpic"), body, withSessionCookie,
        [block](const OperationPtr& operation, const QVariant& reply) {
            if (!block)
                return;
            if (isAbsent(reply)) {
                block(operation, QStringLiteral("返回数据为空"), false, QVariant());
                return;
            }
            const QVariantMap picture = reply.toMap();
            const QString url = picture.value(QStringLiteral("url")).toString();
            if (isBlank(url)) {
                block(operation, QStringLiteral("返回图片地址为空"), false, QVariant());
                return;
            }
            platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
            defaults.setObject(url, kPictureUrlKey);
            defaults.setObject(picture.value(QStringLiteral("time")), kPictureTimeKey);
            if (const auto saved = defaults.synchronize(); !saved)
                LOG_ERROR("guide picture: the defaults were not saved: %@", saved.error().localizedDescription());
            block(operation, QString(), true, url);
        },
        failureFor(block, QVariant()));
}

QVariantMap QNGuidingNetRequest::guidingInfoBody(const QNGuideRequestParam& param)
{
    QVariantMap body;
    if (!param.areacode.isEmpty())
        body.insert(QStringLiteral("areacode"), param.areacode.toLongLong());
    if (!param.highSchoolCode.isEmpty())
        body.insert(QStringLiteral("highschoolcode"), param.highSchoolCode);
    if (param.top != QNGuideRequestParam::kNotSet)
        body.insert(QStringLiteral("top"), param.top);
    if (param.showInfo != QNGuideRequestParam::kNotSet)
        body.insert(QStringLiteral("showcount"), param.showInfo);
    return body;
}

QNGuidingNetRequest::OperationPtr QNGuidingNetRequest::netRequestGuidingInfo(const QNGuideRequestParam& param,
                                                                             OperationBlock block)
{
    if (!g_manager)
        return failWithoutManager("setinfo", std::move(block), QVariant());
    return g_manager->POST(
        QStringLiteral("api/guide/setinfo"), guidingInfoBody(param), withSessionCookie,
        [block](const OperationPtr& operation, const QVariant& reply) {
            if (block)
                block(operation, QString(), true, isAbsent(reply) ? QVariant(QVariantMap()) : reply);
        },
        failureFor(block, QVariant()));
}

QNGuidingNetRequest::OperationPtr QNGuidingNetRequest::netRequestAddFriends(const QList<quint64>& uids,
                                                                            OperationBlock block)
{
    if (!g_manager)
        return failWithoutManager("friendapply", std::move(block), QVariant());
    QVariantList ids;
    for (const quint64 uid : uids)
        ids << QVariant::fromValue(uid);
    QUrl url = GuidingNetRequestManager::addFriendHostUrl();
    url.setPath(url.path() + QStringLiteral("friend/friendapply"));
    return g_manager->POST(
        url.toString(), QVariantMap{{QStringLiteral("fid"), ids}, {QStringLiteral("flag"), QStringLiteral("auto")}},
        withSessionCookie,
        [block](const OperationPtr& operation, const QVariant& reply) {
            if (!block)
                return;
            const auto response = operation->response();
            if (response && response->statusCode == 200) {
                block(operation, QString(), true, QVariant());
                return;
            }
            const QString message = isAbsent(reply) ? QString() : reply.toMap().value(QStringLiteral("msg")).toString();
            block(operation, message, false, QVariant());
        },
        failureFor(block, QVariant()));
}

QString QNGuidingNetRequest::studentSearchPath(const FindFriendRequestPram& param)
{
    QString path = QStringLiteral("api/student/search?");
    if (param.gender != 0)
        path += QStringLiteral("gender=%1&").arg(param.gender);
    for (const auto& [name, value] : {std::pair{QStringLiteral("nativecode"), param.nativeCode},
                                      {QStringLiteral("grade"), param.grade},
                                      {QStringLiteral("college"), param.collegeCode},
                                      {QStringLiteral("highschool"), param.highSchoolCode}}) {
        if (!isBlank(value))
            path += name + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value)) + u'&';
    }
    return path + QStringLiteral("size=%1&page=%2").arg(param.pageSize).arg(param.curentPage);
}

QNGuidingNetRequest::OperationPtr QNGuidingNetRequest::netRequestFriendWithParam(const FindFriendRequestPram& param,
                                                                                 SearchBlock block)
{
    const QList<FindFriendResultModel> none;
    if (!g_manager)
        return failWithoutManager("student search", std::move(block), none, qsizetype(0));
    const quint64 me = CurUserInfo::instance().qwUid();
    return g_manager->GET(
        studentSearchPath(param), QVariant(), withSessionCookie,
        [block, me, gender = param.gender](const OperationPtr& operation, const QVariant& reply) {
            LOG_INFO("--- 获取查找好友服务端返回数据 %@",
                     QString::fromUtf8(QJsonDocument::fromVariant(reply).toJson(QJsonDocument::Compact)));
            if (!block)
                return;
            if (isAbsent(reply)) {
                block(operation, QStringLiteral("返回数据为空"), false, {}, 0);
                return;
            }
            const QVariantList data = reply.toMap().value(QStringLiteral("data")).toList();
            QList<FindFriendResultModel> people;
            for (const QVariant& entry : data) {
                const FindFriendResultModel person = FindFriendResultModel::initWithDictionary(entry.toMap());
                if (person.uid != me && person.uid != 0 && (gender == 0 || person.gender == gender))
                    people << person;
            }
            block(operation, QString(), true, people, data.size());
        },
        failureFor(block, none, qsizetype(0)));
}
