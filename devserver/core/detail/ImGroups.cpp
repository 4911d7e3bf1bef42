#include "devserver/core/detail/ImGroups.h"

#include "devserver/core/detail/GroupBook.h"

#include <QJsonDocument>

namespace devserver::detail::ImGroups {

std::optional<quint16> typeOfCategory(int category)
{
    switch (category) {
    case 1:
    case 2:
    case 3:
    case Group::kCommunityCategory:
        return 0;
    case 4:
    case 5:
    case 6:
    case 263:
    case 264:
    case 265:
    case 267:
    case 268:
        return kClassType;
    case Group::kUnitCategory:
        return kUnitGroupType;
    case 3841:
        return 1;
    case Group::kDiscussionCategory:
        return 2;
    default:
        return std::nullopt;
    }
}

QString idText(const Group& group)
{
    return group.category == Group::kUnitCategory ? QStringLiteral("%1-u").arg(group.id) : QString::number(group.id);
}

const Group* find(const Directory& directory, const QString& gid, quint16 type)
{
    // Compared as numbers (every message asks), then as the exact text ("0500001" is no id).
    const QLatin1String unitSuffix("-u");
    bool isNumber = false;
    const quint64 id = (gid.endsWith(unitSuffix) ? gid.chopped(unitSuffix.size()) : gid).toULongLong(&isNumber);
    if (!isNumber)
        return nullptr;
    for (const auto& group : directory.groups()) {
        if (group.id == id && typeOfCategory(group.category) == type)
            return idText(group) == gid ? &group : nullptr;
    }
    return nullptr;
}

std::optional<QList<quint64>> members(const Directory& directory, const QString& gid, quint16 type)
{
    if (const Group* group = find(directory, gid, type))
        return group->members;
    return std::nullopt;
}

std::optional<quint64> owner(const Directory& directory, const QString& gid, quint16 type)
{
    const Group* group = find(directory, gid, type);
    if (!group || group->owner == 0)
        return std::nullopt;
    return group->owner;
}

std::optional<im::ImGroupRoster> roster(const Directory& directory, const QString& gid, quint16 type)
{
    const Group* group = find(directory, gid, type);
    if (!group)
        return std::nullopt;
    im::ImGroupRoster roster;
    roster.members = group->members;
    roster.owner = group->owner;
    roster.managers = group->managers;
    roster.joinPermission = group->isDiscussion() ? im::ImGroupRoster::kJoinClosed : group->joinPermission;
    return roster;
}

quint16 change(GroupBook& book, const QString& gid, quint16 type, const im::ImGroupChange& change)
{
    Group* group = book.findByImKey(gid, type);
    if (!group)
        return 404;
    if (GroupBook::isUnitGroup(*group))
        return 403;
    switch (change.kind) {
    case im::ImGroupChange::Kind::AddMembers:
        return quint16(book.addMembers(*group, change.uids));
    case im::ImGroupChange::Kind::RemoveMembers:
        book.removeMembers(*group, change.uids);
        return 200;
    case im::ImGroupChange::Kind::HandOver:
        return change.uids.size() == 1 ? quint16(book.handOver(*group, change.uids.first())) : 400;
    case im::ImGroupChange::Kind::Modify: {
        const QJsonDocument text = QJsonDocument::fromJson(change.text);
        return text.isObject() ? quint16(book.modify(*group, text.object())) : 400;
    }
    case im::ImGroupChange::Kind::Dismiss:
        book.dismiss(group->id);
        return 200;
    }
    return 400;
}

} // namespace devserver::detail::ImGroups
