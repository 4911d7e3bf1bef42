#pragma once

#include "devserver/core/detail/Directory.h"

#include "devserver/im/ImAccounts.h"

#include <QList>
#include <QString>

#include <optional>

namespace devserver::detail {

class GroupBook;

// The groups as the IM link names them: a group's id in decimal with the IM group type its
// category maps to, and the unit-wide group "<unit id>-u" of type 20 (GroupBook keeps it with
// every identity of the unit as members).
namespace ImGroups {

inline constexpr quint16 kClassType = 10; // department and class groups
inline constexpr quint16 kUnitGroupType = 20;

// The IM group type of a server group category: 1 to 3 a group (0), and a community's chat
// group (9) too; department and class
// kinds 10; 3840 the unit (20); 3841 type 1; 3842 a discussion (2). Nothing for any other.
std::optional<quint16> typeOfCategory(int category);

// The id text of a group on the IM link: its id in decimal, "<id>-u" for the unit-wide group
// (whose id is the unit's).
QString idText(const Group& group);
// The group with that id text and type; null when there is none.
const Group* find(const Directory& directory, const QString& gid, quint16 type);
// The members of the group with that id text and type; nothing when there is no such group.
std::optional<QList<quint64>> members(const Directory& directory, const QString& gid, quint16 type);
// The owner of that seed group; nothing for the unit-wide group, a group without an owner or
// no such group.
std::optional<quint64> owner(const Directory& directory, const QString& gid, quint16 type);

// The group's roster for the IM link's group commands: a discussion is joined only by being
// added, whatever its join permission says.
std::optional<im::ImGroupRoster> roster(const Directory& directory, const QString& gid, quint16 type);
// Applies a group command's change (ImAccounts::changeGroup); the unit-wide group, which the
// organisation fills, takes none (403).
quint16 change(GroupBook& book, const QString& gid, quint16 type, const im::ImGroupChange& change);

} // namespace ImGroups

} // namespace devserver::detail
