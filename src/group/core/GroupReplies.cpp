#include "group/core/GroupReplies.h"

#include "foundation/category/SafeDictionary.h"

namespace group_replies {

namespace {

quint64 number64(const QVariantMap& reply, const QString& key)
{
    return static_cast<quint64>(safeObjectForKey(reply, key).toLongLong());
}

bool present(const QVariantMap& reply, const QString& key)
{
    return safeObjectForKey(reply, key).isValid();
}

// Sets the field from the key only when the reply holds a value there.
void ifPresent(const QVariantMap& reply, const char* key, quint32& field)
{
    const QString name = QString::fromLatin1(key);
    if (present(reply, name))
        field = number32(reply, name);
}

void ifPresent(const QVariantMap& reply, const char* key, quint64& field, bool wide = false)
{
    const QString name = QString::fromLatin1(key);
    if (present(reply, name))
        field = wide ? number64(reply, name) : number32(reply, name);
}

void ifPresent(const QVariantMap& reply, const char* key, QString& field)
{
    const QString name = QString::fromLatin1(key);
    if (present(reply, name))
        field = text(reply, name);
}

} // namespace

quint32 number32(const QVariantMap& reply, const QString& key)
{
    return static_cast<quint32>(safeObjectForKey(reply, key).toLongLong());
}

QString text(const QVariantMap& reply, const QString& key)
{
    const QVariant value = safeObjectForKey(reply, key);
    return value.isValid() ? value.toString() : QString();
}

GroupInfoPtr praseGroupInfo(const QVariantMap& reply)
{
    auto group = std::make_shared<GroupInfo>();
    ifPresent(reply, "gid", group->dwGid);
    ifPresent(reply, "creatorid", group->dwCreatorId, true);
    ifPresent(reply, "category", group->dwType);
    ifPresent(reply, "level", group->dwLevel);
    ifPresent(reply, "membernum", group->dwMemberNum);
    ifPresent(reply, "updatetime", group->dwUpdateTime);
    ifPresent(reply, "gname", group->strName);
    ifPresent(reply, "notice", group->strNotice);
    ifPresent(reply, "introduction", group->strIntroduction);
    ifPresent(reply, "joinperm", group->dwJoinPerm);
    ifPresent(reply, "viewperm", group->dwViewPerm);
    ifPresent(reply, "videotype", group->dwVideoType);
    ifPresent(reply, "isservice", group->dwIsService);
    ifPresent(reply, "project", group->dwProject);
    ifPresent(reply, "club", group->dwClub);
    ifPresent(reply, "spell1", group->spell1);
    ifPresent(reply, "spell2", group->spell2);
    return group;
}

QList<GroupInfoPtr> prasePersonalGroup(const QVariantList& items)
{
    QList<GroupInfoPtr> groups;
    for (const QVariant& element : items) {
        const QVariantMap item = element.toMap();
        auto group = std::make_shared<GroupInfo>();
        group->dwGid = number32(item, QStringLiteral("gid"));
        group->dwCreatorId = number64(item, QStringLiteral("creatorid"));
        group->dwType = number32(item, QStringLiteral("category"));
        group->dwLevel = number32(item, QStringLiteral("level"));
        group->dwMemberNum = number32(item, QStringLiteral("membernum"));
        group->dwUpdateTime = number32(item, QStringLiteral("updatetime"));
        group->dwUpdateTime2 = number32(item, QStringLiteral("updatetime2"));
        group->strName = text(item, QStringLiteral("gname"));
        group->dwVideoType = number32(item, QStringLiteral("videotype"));
        group->dwIsService = number32(item, QStringLiteral("isservice"));
        group->dwProject = number32(item, QStringLiteral("project"));
        group->dwClub = number32(item, QStringLiteral("club"));
        ifPresent(item, "deptid", group->dwDeptId);
        ifPresent(item, "classid", group->dwClassId);
        group->spell1 = text(item, QStringLiteral("spell1"));
        group->spell2 = text(item, QStringLiteral("spell2"));
        if (group->dwVideoType != 0)
            continue;
        group->bIsAlreadyJoin = true;
        groups.append(group);
    }
    return groups;
}

GroupInfoPtr praseSearchGroupInfo(const QVariantMap& item)
{
    auto group = std::make_shared<GroupInfo>();
    ifPresent(item, "gid", group->dwGid);
    ifPresent(item, "creatorid", group->dwCreatorId, true);
    ifPresent(item, "category", group->dwType);
    ifPresent(item, "level", group->dwLevel);
    ifPresent(item, "membernum", group->dwMemberNum);
    ifPresent(item, "updatetime", group->dwUpdateTime);
    ifPresent(item, "updatetime2", group->dwUpdateTime2);
    ifPresent(item, "gname", group->strName);
    ifPresent(item, "notice", group->strNotice);
    ifPresent(item, "introduction", group->strIntroduction);
    ifPresent(item, "joinperm", group->dwJoinPerm);
    ifPresent(item, "viewperm", group->dwViewPerm);
    ifPresent(item, "videotype", group->dwVideoType);
    ifPresent(item, "project", group->dwProject);
    ifPresent(item, "deptid", group->dwDeptId);
    return group;
}

QList<GroupInfoPtr> decodeSearchResultArr(const QVariantList& items)
{
    QList<GroupInfoPtr> groups;
    for (const QVariant& item : items)
        groups.append(praseSearchGroupInfo(item.toMap()));
    return groups;
}

GroupInfoPtr praseDiscussionInfo(const QVariantMap& reply)
{
    auto discussion = std::make_shared<GroupInfo>();
    discussion->dwType = GroupInfo::kDiscussionCategory;
    discussion->dwGid = number32(reply, QStringLiteral("gid"));
    discussion->strName = text(reply, QStringLiteral("gname"));
    discussion->dwMemberNum = number32(reply, QStringLiteral("user_count"));
    discussion->dwUpdateTime = number32(reply, QStringLiteral("create_time"));
    discussion->strNotice = text(reply, QStringLiteral("notice"));
    discussion->spell1 = text(reply, QStringLiteral("spell1"));
    discussion->spell2 = text(reply, QStringLiteral("spell2"));
    discussion->bIsAlreadyJoin = true;
    return discussion;
}

QList<GroupInfoPtr> praseDiscussionList(const QVariantList& items)
{
    QList<GroupInfoPtr> discussions;
    for (const QVariant& item : items)
        discussions.append(praseDiscussionInfo(item.toMap()));
    return discussions;
}

QList<GroupMemberInfoPtr> praseGroupMemberListForGid(quint32 gid, const QVariantList& updateMember,
                                                                          const QVariantList& /*deleteMember*/)
{
    QList<GroupMemberInfoPtr> members;
    for (const QVariant& element : updateMember) {
        const QVariantMap item = element.toMap();
        auto member = std::make_shared<GroupMemberInfo>();
        member->dwGid = gid;
        member->qwUid = number64(item, QStringLiteral("uid"));
        member->dwGrade = number32(item, QStringLiteral("grade"));
        member->dwSex = number32(item, QStringLiteral("sex"));
        member->strNickName = text(item, QStringLiteral("nick"));
        member->dwUpdateTime = number32(item, QStringLiteral("updatetime"));
        members.append(member);
    }
    return members;
}

QList<GroupMemberInfoPtr> praseDiscussionMemberList(const QVariantList& items, quint32 gid)
{
    QList<GroupMemberInfoPtr> members;
    for (const QVariant& element : items) {
        const QVariantMap item = element.toMap();
        auto member = std::make_shared<GroupMemberInfo>();
        member->dwGid = gid;
        member->qwUid = number64(item, QStringLiteral("uid"));
        member->strNickName = text(item, QStringLiteral("username"));
        members.append(member);
    }
    return members;
}

} // namespace group_replies
