#include "sns/friend/CurTagList.h"

#include "sns/core/FriendGroupDao.h"

#include "foundation/dispatch/CountedDispatch.h"

#include <algorithm>

CurTagList& CurTagList::instance()
{
    static CurTagList list;
    return list;
}

void CurTagList::renewInstance()
{
    m_friendGroups.clear();
}

void CurTagList::loadFromDb(std::function<void()> completion)
{
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::High), [completion = std::move(completion)] {
        const QList<FriendGroupInfoPtr> groups = FriendGroupDao::instance().getAllFriendGroupInfo();
        dispatch_async_counted(platform::DispatchQueue::main(), [groups, completion] {
            instance().m_friendGroups = sortFriendGroups(groups);
            if (completion)
                completion();
        });
    });
}

QList<FriendGroupInfoPtr> CurTagList::sortFriendGroups(const QList<FriendGroupInfoPtr>& groups)
{
    QList<FriendGroupInfoPtr> sorted;
    for (const FriendGroupInfoPtr& group : groups) {
        if (!group)
            continue;
        std::sort(group->arrMember.begin(), group->arrMember.end());
        sorted.append(group);
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const FriendGroupInfoPtr& a, const FriendGroupInfoPtr& b) { return a->dwID < b->dwID; });
    return sorted;
}

FriendGroupInfoPtr CurTagList::getGroupInfo(std::uint32_t tagId) const
{
    const auto found = std::find_if(m_friendGroups.cbegin(), m_friendGroups.cend(),
                                    [tagId](const FriendGroupInfoPtr& group) { return group->dwID == tagId; });
    return found == m_friendGroups.cend() ? nullptr : *found;
}

std::uint32_t CurTagList::getUserTagId(quint64 uid) const
{
    for (const FriendGroupInfoPtr& group : m_friendGroups) {
        if (group->hasMember(uid))
            return static_cast<std::uint32_t>(group->dwID);
    }
    return kNoTag;
}

NSIndexPath CurTagList::pathForUid(quint64 uid) const
{
    for (qsizetype section = 0; section < m_friendGroups.size(); ++section) {
        const FriendGroupInfo& group = *m_friendGroups.at(section);
        if (group.eSubGroupType != 0)
            continue;
        const qsizetype row = group.arrMember.indexOf(uid);
        if (row >= 0)
            return NSIndexPath::indexPathForRow(static_cast<int>(row), static_cast<int>(section));
    }
    return {};
}

bool CurTagList::addUserForUid(quint64 uid, std::uint32_t tagId)
{
    const FriendGroupInfoPtr group = getGroupInfo(tagId);
    if (!group)
        return false;
    group->addMember(uid);
    writeBack(*group);
    return true;
}

bool CurTagList::delUserForUid(quint64 uid)
{
    const std::uint32_t tagId = getUserTagId(uid);
    const FriendGroupInfoPtr group = tagId == kNoTag ? nullptr : getGroupInfo(tagId);
    if (!group)
        return false;
    group->removeMember(uid);
    writeBack(*group);
    return true;
}

void CurTagList::writeBack(const FriendGroupInfo& group)
{
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Default),
                           [group] { FriendGroupDao::instance().updateFriendGroup(group); });
}
