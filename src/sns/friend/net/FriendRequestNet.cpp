#include "sns/friend/net/FriendRequestNet.h"

#include "sns/friend/net/FriendRequestOperationManager.h"

#include "sns/core/FriendGroupDao.h"

#include "foundation/event/UiNotification.h"
#include "foundation/foundation_framework/RequestResult.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

using Result = std::shared_ptr<RequestResult>;

Result resultWithReplyText(const BaseHTTPRequestOperationManager::OperationPtr& operation)
{
    Result result = RequestResult::requestResultWithHTTPRequestOperation(operation.get());
    result->setExtendObject(result->strRetContent());
    return result;
}

} // namespace

Result FriendRequestNet::getFriendGroupList()
{
    const std::shared_ptr<HttpResult> fetched = FriendRequestOperationManager::instance().getFriendGroupList();
    Result result = RequestResult::requestResultWithHttpRequest(fetched.get());
    const QJsonObject content = QJsonDocument::fromJson(result->strRetContent().toUtf8()).object();
    if (result->dwRetCode() == 200) {
        result->setExtendObject(QVariant::fromValue(praseFriendGroupData(content.value(QStringLiteral("data")).toArray())));
    } else if (content.contains(QStringLiteral("msg"))) {
        result->setHintMessage(content.value(QStringLiteral("msg")).toString());
    }
    return result;
}

Result FriendRequestNet::addFriendGroupTag(const QString& name)
{
    const auto operation = FriendRequestOperationManager::instance().addFriendTagWithTagName(name);
    Result result = RequestResult::requestResultWithHTTPRequestOperation(operation.get());
    QVariantMap created;
    const QJsonObject reply = QJsonDocument::fromJson(result->strRetContent().toUtf8()).object();
    if (result->dwRetCode() == 200 && reply.contains(QStringLiteral("tagid")))
        created.insert(name, reply.value(QStringLiteral("tagid")).toVariant());
    result->setExtendObject(created);
    return result;
}

Result FriendRequestNet::renameAndDelegateFriendTagWithOpArray(const QList<SubgroupOperationInfoPtr>& operations)
{
    return resultWithReplyText(FriendRequestOperationManager::instance().renameAndDelegateFriendTagWithOpArray(operations));
}

Result FriendRequestNet::renameFriendTagWithTid(quint32 tagId, const QString& name)
{
    return resultWithReplyText(FriendRequestOperationManager::instance().renameFriendTagWithTid(tagId, name));
}

Result FriendRequestNet::delFriendTagWithTid(quint32 tagId)
{
    return resultWithReplyText(FriendRequestOperationManager::instance().delFriendTagWithTid(tagId));
}

Result FriendRequestNet::moveFollowFriend(quint64 uid, quint32 tagId)
{
    return resultWithReplyText(FriendRequestOperationManager::instance().moveFollowFriend(uid, tagId));
}

Result FriendRequestNet::agreeAddFriend(quint64 uid, quint32 tagId)
{
    const auto operation = FriendRequestOperationManager::instance().agreeAddFriend(uid, tagId);
    Result result = RequestResult::requestResultWithHTTPRequestOperation(operation.get());
    result->setExtendObject(QVariantMap{{QString::number(uid), QVariant::fromValue(tagId)}});
    return result;
}

Result FriendRequestNet::addFollowFriend(quint64 uid, const QString& note, quint32 tagId)
{
    Result result = resultWithReplyText(FriendRequestOperationManager::instance().addFollowFriend(uid, note, tagId));
    if (result->dwRetCode() == 200 && !FriendGroupDao::instance().isFriendExist(uid))
        postNotification(uid, kFriendAddedEvent);
    return result;
}

Result FriendRequestNet::delFollowFriend(quint64 uid)
{
    Result result = resultWithReplyText(FriendRequestOperationManager::instance().delFollowFriend(uid));
    if (result->dwRetCode() == 200)
        postNotification(uid, kFriendRemovedEvent);
    return result;
}

void FriendRequestNet::postNotification(quint64 uid, std::uint32_t typeCode)
{
    UiNotification event = UiNotification::initWithCode(typeCode, 200);
    event.setExData(QVariant::fromValue(uid));
    event.postNotification();
}
