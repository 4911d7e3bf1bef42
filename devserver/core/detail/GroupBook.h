#pragma once

#include "devserver/core/detail/Directory.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <algorithm>
#include <vector>

namespace devserver::detail {

// The groups and discussions of the university as the REST services and the IM link change
// them: the seed's, the unit-wide group of every identity, and those created since. Every
// change answers a status (HTTP's, which the IM link's group answers share): 200, or why
// nothing changed.
//
// The groups live in the directory (Directory::groups()), so every service reads the same
// records. Not thread-safe: it lives on the backend's state queue.
class GroupBook {
public:
    // The personal groups (categories 1 to 3) one user may own.
    static constexpr int kMaxOwnedGroups = 10;
    // The members a group takes (a seeded group may hold more; it takes no new ones then).
    static constexpr int kMaxGroupMembers = 2000;
    static constexpr int kMaxDiscussionMembers = 20;
    // Member grades as the group member lists give them.
    static constexpr int kOwnerGrade = 3;
    static constexpr int kManagerGrade = 2;
    static constexpr int kMemberGrade = 1;

    // Adds the unit-wide group (category 3840, its id the unit's, every identity a member, no
    // owner) to the directory's groups, unless a seeded group has that id.
    explicit GroupBook(Directory& directory);

    // A group or discussion by id; null for none.
    Group* find(quint64 gid);
    const Group* find(quint64 gid) const;
    // A group by the IM link's key (ImGroups::find).
    Group* findByImKey(const QString& gid, quint16 type);

    static bool isPersonal(const Group& group) { return group.category >= 1 && group.category <= 3; }
    static bool isUnitGroup(const Group& group) { return group.category == Group::kUnitCategory; }
    static int memberLimit(const Group& group);
    // 3 the owner, 2 a manager, 1 another member, 0 no member.
    static int grade(const Group& group, quint64 uid);

    // The user's groups the filter takes, in id order.
    template<typename Filter>
    std::vector<const Group*> groupsOf(quint64 uid, Filter filter) const
    {
        std::vector<const Group*> found;
        for (const auto& group : m_directory.groups()) {
            if (filter(group) && group.members.contains(uid))
                found.push_back(&group);
        }
        std::sort(found.begin(), found.end(), [](const Group* a, const Group* b) { return a->id < b->id; });
        return found;
    }
    int ownedPersonalGroups(quint64 uid) const;

    // Stores a new group or discussion (its owner among its members): answers its new id.
    quint64 add(Group group);
    // 404 a user nobody knows, 403 one who is a member already, 409 more than the group takes.
    int addMembers(Group& group, const QList<quint64>& uids);
    void removeMembers(Group& group, const QList<quint64>& uids);
    // 404 the new owner is no member, 406 the new owner owns as many personal groups as one may.
    int handOver(Group& group, quint64 newOwner);
    // The change of a group's information: "gid" (the group's own), "gname", "introduction",
    // "notice" (texts), "img", "viewperm" (numbers), "joinperm" (0 to 2). 400 for anything
    // else, a value of another type, or another group's id.
    int modify(Group& group, const QJsonObject& change);
    void dismiss(quint64 gid);

private:
    Directory& m_directory; // not owned, outlives this
    quint64 m_nextId = 0;
};

} // namespace devserver::detail
