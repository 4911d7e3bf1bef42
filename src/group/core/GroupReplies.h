#pragma once

#include "group/core/GroupInfo.h"
#include "group/core/GroupMemberInfo.h"

#include "foundation/category/ReplyLists.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// The group service's replies as group and member records: plain values in, records out, so
// that they are read the same wherever a reply comes from.
namespace group_replies {

// An entry of a list of groups or discussions, by its "gid"; of a list of members, by its "uid".
inline const reply_lists::RecordRule kGroupEntry{{QStringLiteral("gid")}};
inline const reply_lists::RecordRule kMemberEntry{{QStringLiteral("uid")}};

// A number of a reply as unsigned 32 bits; 0 when missing or null.
quint32 number32(const QVariantMap& reply, const QString& key);
// A text of a reply; a null text when missing or null.
QString text(const QVariantMap& reply, const QString& key);

GroupInfoPtr praseGroupInfo(const QVariantMap& reply);
// The groups the user belongs to; video groups are left out.
QList<GroupInfoPtr> prasePersonalGroup(const QVariantList& items);
GroupInfoPtr praseSearchGroupInfo(const QVariantMap& item);
QList<GroupInfoPtr> decodeSearchResultArr(const QVariantList& items);
GroupInfoPtr praseDiscussionInfo(const QVariantMap& reply);
QList<GroupInfoPtr> praseDiscussionList(const QVariantList& items);
QList<GroupMemberInfoPtr> praseGroupMemberListForGid(quint32 gid, const QVariantList& updateMember,
                                                     const QVariantList& deleteMember);
QList<GroupMemberInfoPtr> praseDiscussionMemberList(const QVariantList& members, quint32 gid);

} // namespace group_replies
