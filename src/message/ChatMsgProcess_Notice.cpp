// The sentences of friend and group notices, naming the users and groups involved. They look
// users up in the user-info cache and groups on the server, synchronously.
#include "message/ChatMsgProcess.h"
#include "message/GroupMsg.h"
#include "message/SysMsg.h"
#include "message/detail/MessageStrings.h"

#include "group/core/GroupInterface.h"
#include "user/core/UserInterface.h"

#include "foundation/foundation_framework/RequestResult.h"

#include "platform/Format.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ChatMsgProcess {

using message_strings::localized;

namespace {

enum NoticeType : quint32 {
    FriendAgreed = 1,
    FriendRefused = 3,
    FriendRequest = 65,
    GroupApprovalRequest = 10007,
    GroupApprovalResult = 10008,
};

// "name(id)" from the user's profile, else the id.
QString person(quint64 uid)
{
    const auto users = UserInterface::singleton();
    std::optional<platform::Error> error;
    const DetailUserInfoPtr user = users ? users->userInfoSyncWithUid(uid, &error) : nullptr;
    if (!user)
        return platform::format("%llu", uid);
    return platform::format("%@(%llu)", user->name(), uid);
}

// "nickname(id)" from the group's member store, else the user's profile.
QString member(const std::shared_ptr<GroupInfo>& group, quint64 uid)
{
    const auto groups = GroupInterface::singleton();
    if (group && groups) {
        if (const GroupMemberInfoPtr found = groups->getGroupMemberByID(group->stringGid(), uid))
            return platform::format("%@(%llu)", found->strNickName, found->qwUid);
    }
    return person(uid);
}

// The group's name from the server (kept in `cache` for the pass), else its id.
NoticeGroupCache::Entry lookUpGroup(const SysMsg& message, NoticeGroupCache* cache)
{
    if (cache) {
        if (const auto known = cache->groups.constFind(message.gid); known != cache->groups.cend())
            return *known;
    }
    NoticeGroupCache::Entry entry{message.gid, nullptr};
    const quint64 gid = message.gid.toULongLong();
    const auto groups = GroupInterface::singleton();
    if (gid != 0 && groups) {
        const auto answer = message.gType == static_cast<quint32>(GroupInfo::kDiscussionImsType)
                                ? groups->getDiscussionGroupInfo(gid)
                                : groups->getGroupInfo(gid);
        const auto record = answer ? answer->extendObject().value<GroupInfoPtr>() : nullptr;
        if (answer && answer->dwRetCode() == 200 && record)
            entry = {record->strName, record};
    }
    if (cache)
        cache->groups.insert(message.gid, entry);
    return entry;
}

QString approvalSentence(const SysMsg& message, const QString& groupName)
{
    QString request = GroupMsg::approveMsg(message.approveContent).value_or(QString());
    if (request.isEmpty())
        request = QStringLiteral("无");
    const QVariantList users = GroupMsg::userForApproveMsg(message.approveContent).value_or(QVariantList());
    const quint64 uid = users.isEmpty() ? 0 : users.first().toULongLong();
    if (uid == 0)
        return QStringLiteral("");
    const QString who = person(uid);
    const bool invitation = GroupMsg::typeForApproveMsg(message.approveContent) == 1;
    if (message.type == GroupApprovalRequest) {
        const QString key = invitation ? QStringLiteral("ChatMsgProcess_Msg_SomeoneAddYourToGroup")
                                       : QStringLiteral("ChatMsgProcess_Msg_SomeoneWantAddGroup");
        return platform::format(localized(key), who, groupName, request);
    }
    const bool agreed = GroupMsg::resultForApproveMsg(message.approveContent) != 0;
    if (invitation) {
        return agreed ? platform::format(localized(QStringLiteral("ChatMsgProcess_Msg_SomeoneAgreeAddGroup")), who, groupName)
                      : platform::format(localized(QStringLiteral("ChatMsgProcess_Msg_SomeoneRefuseAddGroup")), who,
                                         groupName, request);
    }
    return agreed ? platform::format(localized(QStringLiteral("ChatMsgProcess_Msg_SomeGroupAgreeYou")), groupName, who)
                  : platform::format(localized(QStringLiteral("ChatMsgProcess_Msg_SomeGroupRefuseYou")), groupName, who,
                                     request);
}

// A notice whose content is a "note" naming the group and the "friends" concerned.
QString noteSentence(const SysMsg& message, const NoticeGroupCache::Entry& group)
{
    const QJsonDocument document = QJsonDocument::fromJson(message.approveContent.toUtf8());
    if (!document.isObject())
        return message.approveContent;
    const QJsonObject content = document.object();
    QStringList users;
    for (const QJsonValue& friendId : content.value(QStringLiteral("friends")).toArray())
        users.append(member(group.group, static_cast<quint64>(friendId.toVariant().toULongLong())));
    QString note = content.value(QStringLiteral("note")).toString();
    note.replace(QStringLiteral("{GROUP}"), group.name);
    note.replace(QStringLiteral("{USER}"), users.join(u','));
    return note;
}

} // namespace

QString decodeSysMsg(const SysMsg& message, NoticeGroupCache* groups)
{
    if (isSysMsg(message.type))
        return decodeChatSysMsg(message);
    if (isGroupSysMsg(message.type))
        return decodeGroupSysMsg(message, groups);
    return QStringLiteral("");
}

QString decodeChatSysMsg(const SysMsg& message)
{
    const QString who = person(message.fromUid);
    QString sentence;
    switch (message.type) {
    case FriendRequest:
        sentence = platform::format(localized(QStringLiteral("ChatMsgProcess_Msg_SomeoneWantAddYour")), who, message.msg);
        break;
    case FriendAgreed:
        sentence = platform::format(localized(QStringLiteral("ChatMsgProcess_Msg_SomeoneAgreeYour")), who);
        break;
    case FriendRefused:
        sentence = platform::format(localized(QStringLiteral("ChatMsgProcess_Msg_SomeoneRefuseYour")), who, message.msg);
        break;
    default:
        return QStringLiteral("");
    }
    sentence.replace(u'<', QStringLiteral("&lt;"));
    sentence.replace(u'>', QStringLiteral("&gt;"));
    return sentence;
}

QString decodeGroupSysMsg(const SysMsg& message, NoticeGroupCache* groups)
{
    const NoticeGroupCache::Entry group = lookUpGroup(message, groups);
    if (message.type == GroupApprovalRequest || message.type == GroupApprovalResult)
        return approvalSentence(message, group.name);
    return noteSentence(message, group);
}

} // namespace ChatMsgProcess
