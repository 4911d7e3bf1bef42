#include "devserver/core/detail/GroupBook.h"

#include "devserver/core/detail/ImGroups.h"
#include "devserver/core/detail/JsonReader.h"

#include "platform/Clock.h"
#include "platform/Log.h"

#include <QSet>

#include <algorithm>

namespace devserver::detail {

namespace {

// New groups are numbered above every seeded one, from here at least.
constexpr quint64 kFirstNewId = 900001;

qint64 nowSeconds()
{
    return platform::Clock::shared().now().toSecsSinceEpoch();
}

} // namespace

GroupBook::GroupBook(Directory& directory) : m_directory(directory), m_nextId(kFirstNewId)
{
    for (const auto& group : m_directory.groups())
        m_nextId = std::max(m_nextId, group.id + 1);
    // A seed whose groups take the unit's id goes without the unit-wide group.
    if (find(m_directory.unit().id)) {
        LOG_WARN(u"groups: a seeded group has the unit's id %u; no unit-wide group", m_directory.unit().id);
        return;
    }

    Group unit;
    unit.id = m_directory.unit().id;
    unit.name = m_directory.unit().name;
    unit.category = Group::kUnitCategory;
    unit.joinPermission = 2;
    for (const auto& person : m_directory.people()) {
        for (const auto& identity : person.identities)
            unit.members.append(identity.uid);
    }
    m_directory.groups().push_back(std::move(unit));
}

Group* GroupBook::find(quint64 gid)
{
    auto& groups = m_directory.groups();
    const auto found = std::find_if(groups.begin(), groups.end(), [gid](const Group& group) { return group.id == gid; });
    return found == groups.end() ? nullptr : &*found;
}

const Group* GroupBook::find(quint64 gid) const
{
    return const_cast<GroupBook*>(this)->find(gid);
}

Group* GroupBook::findByImKey(const QString& gid, quint16 type)
{
    return const_cast<Group*>(ImGroups::find(m_directory, gid, type));
}

int GroupBook::memberLimit(const Group& group)
{
    return group.isDiscussion() ? kMaxDiscussionMembers : kMaxGroupMembers;
}

int GroupBook::grade(const Group& group, quint64 uid)
{
    if (group.owner != 0 && group.owner == uid)
        return kOwnerGrade;
    if (group.managers.contains(uid))
        return kManagerGrade;
    return group.members.contains(uid) ? kMemberGrade : 0;
}

int GroupBook::ownedPersonalGroups(quint64 uid) const
{
    return int(std::count_if(m_directory.groups().cbegin(), m_directory.groups().cend(),
                             [uid](const Group& group) { return isPersonal(group) && group.owner == uid; }));
}

quint64 GroupBook::add(Group group)
{
    group.id = m_nextId++;
    group.createTime = nowSeconds();
    group.updateTime = group.createTime;
    if (!group.members.contains(group.owner))
        group.members.prepend(group.owner);
    const quint64 id = group.id;
    m_directory.groups().push_back(std::move(group));
    return id;
}

int GroupBook::addMembers(Group& group, const QList<quint64>& uids)
{
    for (quint64 uid : uids) {
        if (!m_directory.findUid(uid))
            return 404;
        if (group.members.contains(uid))
            return 403;
    }
    if (group.members.size() + uids.size() > memberLimit(group))
        return 409;
    group.members.append(uids);
    group.updateTime = nowSeconds();
    return 200;
}

void GroupBook::removeMembers(Group& group, const QList<quint64>& uids)
{
    for (quint64 uid : uids) {
        group.members.removeAll(uid);
        group.managers.removeAll(uid);
    }
    group.updateTime = nowSeconds();
}

int GroupBook::handOver(Group& group, quint64 newOwner)
{
    if (!group.members.contains(newOwner))
        return 404;
    if (isPersonal(group) && ownedPersonalGroups(newOwner) >= kMaxOwnedGroups)
        return 406;
    group.owner = newOwner;
    group.managers.removeAll(newOwner);
    group.updateTime = nowSeconds();
    return 200;
}

int GroupBook::modify(Group& group, const QJsonObject& change)
{
    static const QSet<QString> kTexts{QStringLiteral("gname"), QStringLiteral("introduction"), QStringLiteral("notice")};
    static const QSet<QString> kNumbers{QStringLiteral("gid"), QStringLiteral("img"), QStringLiteral("joinperm"),
                                        QStringLiteral("viewperm")};
    for (auto it = change.begin(); it != change.end(); ++it) {
        const bool known = kTexts.contains(it.key()) ? it.value().isString()
                                                     : kNumbers.contains(it.key()) && it.value().isDouble()
                                                           && JsonReader::toUnsigned(it.value()).value_or(1ull << 32) <= 0xFFFFFFFFu;
        if (!known)
            return 400;
    }
    const auto number = [&](const char* key) { return JsonReader::toUnsigned(change.value(QLatin1String(key))); };
    if (number("gid") != group.id || number("joinperm").value_or(0) > 2
        || change.value(QStringLiteral("gname")).toString(QStringLiteral("-")).trimmed().isEmpty())
        return 400;
    if (change.contains(QStringLiteral("gname")))
        group.name = change.value(QStringLiteral("gname")).toString();
    if (change.contains(QStringLiteral("introduction")))
        group.introduction = change.value(QStringLiteral("introduction")).toString();
    if (change.contains(QStringLiteral("notice")))
        group.notice = change.value(QStringLiteral("notice")).toString();
    if (const auto joinPermission = number("joinperm"))
        group.joinPermission = quint32(*joinPermission);
    if (const auto viewPermission = number("viewperm"))
        group.viewPermission = quint32(*viewPermission);
    group.updateTime = nowSeconds();
    return 200;
}

void GroupBook::dismiss(quint64 gid)
{
    auto& groups = m_directory.groups();
    groups.erase(std::remove_if(groups.begin(), groups.end(), [gid](const Group& group) { return group.id == gid; }),
                 groups.end());
}

} // namespace devserver::detail
