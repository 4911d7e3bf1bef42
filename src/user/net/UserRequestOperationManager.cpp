#include "user/net/UserRequestOperationManager.h"

#include "user/db/UserFaceIncDao.h"

#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"

namespace {

const QString kStatusText = QStringLiteral("通讯返回状态码异常");
const QString kWrongReplyText = QStringLiteral("返回数据异常");
const QString kNotDictionary = QStringLiteral("不是NSDictionary类型");
const QString kParseFailed = QStringLiteral("解析被try-catch");

void fill(BaseHTTPRequestOperationManager::ErrorOut out, qint64 code, const QString& description,
          const QString& failureReason = {})
{
    if (out)
        *out = platform::Error::make(BaseHTTPRequestOperationManager::BaseHTTPRequestOperationManagerErrorDomain, code,
                                     description, failureReason);
}

bool isObject(const QVariant& value)
{
    return value.typeId() == QMetaType::QVariantMap;
}

bool isList(const QVariant& value)
{
    return value.typeId() == QMetaType::QVariantList;
}

// "total" of a paged reply; a null counts as 0.
qint64 totalOf(const QVariantMap& reply)
{
    return reply.value(QStringLiteral("total")).toLongLong();
}

} // namespace

UserRequestOperationManager::UserRequestOperationManager(const QUrl& baseURL, const UserFaceIncDao& faceIncrements)
    : BaseHTTPRequestOperationManager(baseURL), m_faceIncrements(faceIncrements)
{
}

std::optional<UserRequestOperationManager::Reply>
UserRequestOperationManager::send(bool post, const QString& path, const QVariantMap& parameters, ErrorOut error)
{
    const HeaderBlock cookie = [](const HTTPHeaderFields& fields) {
        return CurUserInfo::instance().sessionCookieProperties(fields);
    };
    std::optional<platform::Error> layerError;
    const OperationPtr operation = post ? POSTSynchronous(path, parameters, cookie, &layerError)
                                        : GETSynchronous(path, parameters, cookie, &layerError);
    if (layerError || !operation || !operation->response()) {
        if (error)
            *error = layerError;
        return std::nullopt;
    }
    return Reply{operation->response()->statusCode, operation->responseObject()};
}

std::shared_ptr<DetailUserInfo> UserRequestOperationManager::getUserInfo(std::uint64_t uid, ErrorOut error)
{
    const QVariantMap query{{QStringLiteral("uid"), QVariant::fromValue<quint64>(uid)}};
    const std::optional<Reply> profile = send(false, QStringLiteral("/user/info"), query, error);
    if (!profile)
        return nullptr;
    if (profile->status != 200) {
        fill(error, ErrorUnexpectedStatus, kStatusText);
        return nullptr;
    }
    if (!isObject(profile->body)) {
        fill(error, ErrorWrongReply, kWrongReplyText, kNotDictionary);
        return nullptr;
    }
    QVariantMap fields = profile->body.toMap();

    QVariantMap extensionQuery = query;
    extensionQuery.insert(QStringLiteral("extra"), 1);
    const std::optional<Reply> extension = send(false, QStringLiteral("/user/infoext"), extensionQuery, error);
    if (!extension)
        return nullptr;
    if (extension->status == 200) {
        const QVariantList elements = extension->body.toList();
        if (!isList(extension->body) || elements.isEmpty() || !isObject(elements.first())) {
            fill(error, ErrorWrongReply, kWrongReplyText, kNotDictionary);
            return nullptr;
        }
        fields.insert(elements.first().toMap());
    }
    if (fields.isEmpty())
        return nullptr;
    return DetailUserInfo::fromJSONDictionary(fields);
}

std::optional<QVariantList> UserRequestOperationManager::getUsersAvatarInfo(const QList<std::uint64_t>& uids,
                                                                            ErrorOut error)
{
    QVariantList records;
    for (qsizetype start = 0; start < uids.size(); start += kAvatarBatchSize) {
        QStringList batch;
        for (const std::uint64_t uid : uids.mid(start, kAvatarBatchSize))
            batch.append(QString::number(uid));
        const std::optional<Reply> reply = send(false, QStringLiteral("/face/url"),
                                                {{QStringLiteral("uids"), batch.join(QLatin1Char(','))},
                                                 {QStringLiteral("size"), QStringLiteral("f100")}},
                                                error);
        if (!reply)
            return std::nullopt;
        if (reply->status != 200) {
            fill(error, ErrorUnexpectedStatus, kStatusText);
            return std::nullopt;
        }
        if (!isList(reply->body)) {
            fill(error, ErrorWrongReply, kWrongReplyText, kParseFailed);
            return std::nullopt;
        }
        records.append(reply->body.toList());
    }
    return records;
}

std::optional<QList<UserFaceInc>> UserRequestOperationManager::getUserFaceIncrement(unsigned flags, ErrorOut error)
{
    QVariantMap base;
    if (flags & kAvatarChanges)
        base.insert(QStringLiteral("updatetime"), QVariant::fromValue<quint64>(m_faceIncrements.getLastUserAvatarUpdateTime()));
    if (flags & kShowChanges)
        base.insert(QStringLiteral("updatetime1"), QVariant::fromValue<quint64>(m_faceIncrements.getLastUserShowUpdateTime()));
    QList<UserFaceInc> increments;
    qint64 received = 0;
    for (qint64 position = 0;; position += kIncrementPageSize) {
        QVariantMap query = base;
        query.insert(QStringLiteral("pos"), position);
        query.insert(QStringLiteral("size"), kIncrementPageSize);
        const std::optional<Reply> reply = send(false, QStringLiteral("/show/update"), query, error);
        if (!reply)
            return std::nullopt;
        if (reply->status != 200) {
            fill(error, ErrorUnexpectedStatus, kStatusText);
            return std::nullopt;
        }
        const QVariantMap page = reply->body.toMap();
        const QVariant data = page.value(QStringLiteral("data"));
        if (!isObject(reply->body) || (data.isValid() && !data.isNull() && !isList(data))) {
            fill(error, ErrorWrongReply, kWrongReplyText, kParseFailed);
            return std::nullopt;
        }
        const QVariantList elements = data.toList();
        for (const QVariant& element : elements) {
            if (const std::optional<UserFaceInc> increment = UserFaceInc::fromJSONDictionary(element))
                increments.append(*increment);
        }
        received += elements.size();
        // An empty page ends the paging too: the server has nothing more, whatever "total" says.
        if (elements.isEmpty() || received >= totalOf(page))
            return increments;
    }
}

bool UserRequestOperationManager::changeUserInfo(const QVariantMap& fields, ErrorOut error)
{
    if (fields.isEmpty()) {
        fill(error, ErrorInputMissing, QStringLiteral("修改个人资料项不能为空"));
        return false;
    }
    QVariantMap parameters = fields;
    parameters.insert(QStringLiteral("uid"), QVariant::fromValue<quint64>(CurUserInfo::instance().getCurUid()));
    const std::optional<Reply> reply = send(true, QStringLiteral("/user/modi"), parameters, error);
    if (!reply)
        return false;
    if (reply->status != 200) {
        fill(error, ErrorUnexpectedStatus, reply->body.toMap().value(QStringLiteral("msg")).toString(), kStatusText);
        return false;
    }
    return true;
}

std::optional<QList<std::uint64_t>> UserRequestOperationManager::searchUserByKeyword(const QString& keyword,
                                                                                   ErrorOut error)
{
    if (keyword.isEmpty()) {
        fill(error, ErrorInputMissing, QStringLiteral("搜索文字不能为空"));
        return std::nullopt;
    }
    QList<std::uint64_t> uids;
    qint64 received = 0;
    for (qint64 start = 0;; start += kSearchPageSize) {
        const std::optional<Reply> reply = send(false, QStringLiteral("/search/user"),
                                                {{QStringLiteral("keyword"), keyword},
                                                 {QStringLiteral("start"), start},
                                                 {QStringLiteral("size"), kSearchPageSize}},
                                                error);
        if (!reply)
            return std::nullopt;
        if (!isObject(reply->body)) {
            fill(error, ErrorWrongReply, kWrongReplyText, kNotDictionary);
            return std::nullopt;
        }
        if (reply->status != 200) {
            fill(error, ErrorUnexpectedStatus, platform::localizedString(QStringLiteral("YbCmObjKivBase_Msg_ConnentFailed")),
                 kStatusText);
            return std::nullopt;
        }
        const QVariantMap page = reply->body.toMap();
        const qint64 total = totalOf(page);
        if (total < 1)
            return uids;
        const QVariant data = page.value(QStringLiteral("data"));
        if (data.isValid() && !data.isNull() && !isList(data)) {
            fill(error, ErrorWrongReply, kWrongReplyText, kParseFailed);
            return std::nullopt;
        }
        const QVariantList elements = data.toList();
        for (const QVariant& element : elements)
            uids.append(element.toMap().value(QStringLiteral("uid")).toULongLong());
        received += elements.size();
        if (elements.isEmpty() || received >= total)
            return uids;
    }
}
