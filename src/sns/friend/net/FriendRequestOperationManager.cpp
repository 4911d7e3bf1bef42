#include "sns/friend/net/FriendRequestOperationManager.h"

#include "sns/net/detail/RequestFamily.h"

#include "user/core/CurUserInfo.h"

#include "foundation/category/ReplyLists.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/foundation_framework/HttpResult.h"

#include "platform/Log.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <map>

namespace {

using OperationPtr = BaseHTTPRequestOperationManager::OperationPtr;

HTTPHeaderFields friendSessionCookies(const HTTPHeaderFields& fields)
{
    return CurUserInfo::instance().sessionCookieProperties(fields);
}

QUrl friendServiceURL(const QString& hostName, const QString& path)
{
    const QVariant host = zq_fileConfigKivCurrentVersionApiURL(ZqBaseFileConfigManager::shareManager().kivApiAttributes())
                              .toMap()
                              .value(hostName);
    return sns_net::baseURLOfHost(QVariant(host.toString() + path));
}

int friendStatusOf(const OperationPtr& operation)
{
    const std::optional<HTTPResponse> response = operation ? operation->response() : std::nullopt;
    return response ? response->statusCode : 0;
}

// The finished request as a result: status (0 without a response), text, cookies and URL.
std::shared_ptr<HttpResult> friendResultOf(const OperationPtr& operation)
{
    auto result = std::make_shared<HttpResult>();
    result->setDwRetCode(friendStatusOf(operation));
    if (!operation)
        return result;
    result->setStrRetContent(operation->responseString());
    if (const std::optional<HTTPResponse> response = operation->response()) {
        result->setResponseCookies(response->valueForHTTPHeaderField(QStringLiteral("Set-Cookie")));
        result->setTargetURL(response->url.toString());
    }
    return result;
}

// The result of a request whose answer does not read: its status, unless it was 200, which
// would pass for an answer.
std::shared_ptr<HttpResult> unreadableResult(const OperationPtr& operation)
{
    auto failed = friendResultOf(operation);
    if (failed->dwRetCode() == 200)
        failed->setDwRetCode(0);
    return failed;
}

// A friend group of "friend/list", by its "tagid"; a friend of a member page, by its "uid".
const reply_lists::RecordRule kFriendTagEntry{{QStringLiteral("tagid")}};
const reply_lists::RecordRule kFriendEntry{{QStringLiteral("uid")}};

quint32 friendTagIdOf(const QJsonObject& object)
{
    return static_cast<quint32>(object.value(QStringLiteral("tagid")).toInteger());
}

} // namespace

FriendRequestOperationManager& FriendRequestOperationManager::instance()
{
    static FriendRequestOperationManager manager(friendServiceURL(QStringLiteral("main"), QString()));
    return manager;
}

FriendRequestOperationManager::FriendRequestOperationManager(const QUrl& baseURL)
    : BaseHTTPRequestOperationManager(baseURL)
{
    requestSerializer().setTimeoutInterval(sns_net::configuredTimeout());
}

FriendRequestOperationManager& FriendRequestOperationManager::getNewManager()
{
    std::call_once(m_secondOnce, [this] {
        m_second = std::make_unique<FriendRequestOperationManager>(
            friendServiceURL(QStringLiteral("portal"), QStringLiteral("/friend/api")));
    });
    return *m_second;
}

OperationPtr FriendRequestOperationManager::get(const QString& path)
{
    std::optional<platform::Error> error;
    return GETSynchronous(path, QVariant(), friendSessionCookies, &error);
}

OperationPtr FriendRequestOperationManager::post(const QString& path, const QVariant& body)
{
    std::optional<platform::Error> error;
    return POSTSynchronous(path, body, friendSessionCookies, &error);
}

std::shared_ptr<HttpResult> FriendRequestOperationManager::getFriendGroupList()
{
    const OperationPtr list = get(QStringLiteral("friend/list"));
    if (friendStatusOf(list) != 200)
        return friendResultOf(list);

    // A tag list that is not {"data": [tags]} is no answer: read as no tags it would drop
    // every friend, and the store would lose its groups to it.
    QString fault;
    const std::optional<QJsonArray> tags =
        reply_lists::objectsOf(QJsonDocument::fromJson(list->responseData()).object().value(QStringLiteral("data")), kFriendTagEntry,
                               &fault);
    if (!tags) {
        LOG_WARN("friend/list does not read: %@", fault);
        return unreadableResult(list);
    }
    QJsonArray groups;
    std::map<quint32, QJsonArray> friendsOfTag;
    for (const QJsonValue& element : *tags) {
        const QJsonObject tag = element.toObject();
        const quint32 tagId = friendTagIdOf(tag);
        groups.append(QJsonObject{{QStringLiteral("tagid"), static_cast<qint64>(tagId)},
                                  {QStringLiteral("tagname"), tag.value(QStringLiteral("tagname"))}});
        friendsOfTag.emplace(tagId, QJsonArray());
    }

    qint64 loaded = 0;
    for (int page = 0; page < kMaxMemberPages; ++page) {
        const OperationPtr members = get(QStringLiteral("friend/listmember?pos=%1&size=%2&getfollow=1")
                                             .arg(page * kMemberPageSize)
                                             .arg(kMemberPageSize));
        const QJsonObject reply = QJsonDocument::fromJson(members ? members->responseData() : QByteArray()).object();
        // A page is {"total": number, "tags": {"friends": [friends]}}; any other shape would end
        // the paging as an empty page and leave the groups without their members.
        const std::optional<QJsonArray> pageFriends =
            reply_lists::objectsOf(reply.value(QStringLiteral("tags")).toObject().value(QStringLiteral("friends")), kFriendEntry);
        if (friendStatusOf(members) != 200 || !pageFriends || !reply.value(QStringLiteral("total")).isDouble()) {
            LOG_WARN("friend/listmember failed at %@ of the members", loaded);
            return unreadableResult(members);
        }
        const qint64 total = reply.value(QStringLiteral("total")).toInteger();
        const QJsonArray& friends = *pageFriends;
        for (const QJsonValue& element : friends) {
            const auto tag = friendsOfTag.find(friendTagIdOf(element.toObject()));
            if (tag != friendsOfTag.end())
                tag->second.append(element);
        }
        loaded += friends.size();
        if (friends.isEmpty() || loaded >= total)
            break;
    }

    for (qsizetype index = 0; index < groups.size(); ++index) {
        QJsonObject group = groups.at(index).toObject();
        group.insert(QStringLiteral("friends"), friendsOfTag[friendTagIdOf(group)]);
        groups.replace(index, group);
    }
    auto result = std::make_shared<HttpResult>();
    result->setDwRetCode(200);
    result->setStrRetContent(
        QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("data"), groups}}).toJson(QJsonDocument::Compact)));
    return result;
}

OperationPtr FriendRequestOperationManager::addFriendTagWithTagName(const QString& name)
{
    return post(QStringLiteral("friend/add"), QVariantMap{{QStringLiteral("tagtitle"), name}});
}

QVariantList FriendRequestOperationManager::tagOperationsBody(const QList<SubgroupOperationInfoPtr>& operations)
{
    QVariantList body;
    for (const SubgroupOperationInfoPtr& operation : operations) {
        QVariantMap entry;
        if (operation && operation->operationType == SubgroupOperationInfo::kRename) {
            entry = {{QStringLiteral("op"), QStringLiteral("u")},
                     {QStringLiteral("tagid"), QVariant::fromValue(operation->dwID)},
                     {QStringLiteral("tagname"), operation->name}};
        } else if (operation && operation->operationType == SubgroupOperationInfo::kDelete) {
            entry = {{QStringLiteral("op"), QStringLiteral("d")}, {QStringLiteral("tagid"), QVariant::fromValue(operation->dwID)}};
        }
        body.append(entry);
    }
    return body;
}

OperationPtr FriendRequestOperationManager::renameAndDelegateFriendTagWithOpArray(const QList<SubgroupOperationInfoPtr>& operations)
{
    return getNewManager().post(QStringLiteral("friend/tagops"), tagOperationsBody(operations));
}

OperationPtr FriendRequestOperationManager::renameFriendTagWithTid(quint32 tagId, const QString& name)
{
    return post(QStringLiteral("friend/modi"),
                QVariantMap{{QStringLiteral("tagname"), name}, {QStringLiteral("tagid"), QVariant::fromValue(tagId)}});
}

OperationPtr FriendRequestOperationManager::delFriendTagWithTid(quint32 tagId)
{
    return post(QStringLiteral("friend/del"), QVariantMap{{QStringLiteral("tagid"), QVariant::fromValue(tagId)}});
}

OperationPtr FriendRequestOperationManager::changeFriendTag(quint64 uid, quint32 tagId, const QString& comment)
{
    QVariantMap body{{QStringLiteral("fid"), QVariant::fromValue(uid)}, {QStringLiteral("tagid"), QVariant::fromValue(tagId)}};
    if (!comment.isEmpty())
        body.insert(QStringLiteral("comment"), comment);
    return post(QStringLiteral("friend/friendmodi"), body);
}

QString FriendRequestOperationManager::searchKeyForType(int type)
{
    switch (type) {
    case 0:
        return QStringLiteral("username");
    case 1:
        return QStringLiteral("workid");
    case 2:
        return QStringLiteral("studentid");
    case 3:
        return QStringLiteral("mobilephone");
    case 4:
        return QStringLiteral("email");
    default:
        return QStringLiteral("");
    }
}

OperationPtr FriendRequestOperationManager::searchUserWithCondition(const QString& text, int type)
{
    const QString value = QString::fromLatin1(QUrl::toPercentEncoding(text));
    return post(QStringLiteral("user/search?%1=%2").arg(searchKeyForType(type), value), QVariant());
}

OperationPtr FriendRequestOperationManager::requestAddFriend(quint64 uid, const QString& note)
{
    return post(QStringLiteral("friend/friendapply"),
                QVariantMap{{QStringLiteral("fid"), QVariant::fromValue(uid)}, {QStringLiteral("note"), note}});
}

OperationPtr FriendRequestOperationManager::agreeAddFriend(quint64 uid, quint32 tagId)
{
    return post(QStringLiteral("friend/friendagree"),
                QVariantMap{{QStringLiteral("fid"), QVariant::fromValue(uid)}, {QStringLiteral("tagid"), QVariant::fromValue(tagId)}});
}

OperationPtr FriendRequestOperationManager::addFollowFriend(quint64 uid, const QString& note, quint32 tagId)
{
    return post(QStringLiteral("friend/followadd"), QVariantMap{{QStringLiteral("fid"), QVariant::fromValue(uid)},
                                                                {QStringLiteral("note"), note},
                                                                {QStringLiteral("tagid"), QVariant::fromValue(tagId)}});
}

OperationPtr FriendRequestOperationManager::delFollowFriend(quint64 uid)
{
    return post(QStringLiteral("friend/followdel"), QVariantMap{{QStringLiteral("fid"), QVariant::fromValue(uid)}});
}

OperationPtr FriendRequestOperationManager::moveFollowFriend(quint64 uid, quint32 tagId)
{
    return getNewManager().post(QStringLiteral("friend/move"), QVariantMap{{QStringLiteral("tagid"), QVariant::fromValue(tagId)},
                                                                           {QStringLiteral("fid"), QVariant::fromValue(uid)}});
}

OperationPtr FriendRequestOperationManager::getUnitCustomServices()
{
    return get(QStringLiteral("unit/services?unitid=%1").arg(CurUserInfo::instance().dwUnitId()));
}
