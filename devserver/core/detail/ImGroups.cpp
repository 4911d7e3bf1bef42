#include "devserver/core/detail/ImGroups.h"

namespace devserver::detail::ImGroups {

std::optional<quint16> typeOfCategory(int category)
{
    switch (category) {
    case 1:
    case 2:
    case 3:
        return 0;
    case 4:
    case 5:
    case 6:
    case 263:
    case 264:
    case 265:
    case 267:
    case 268:
        return 10;
    case 3840:
        return kUnitGroupType;
    case 3841:
        return 1;
    case 3842:
        return 2;
    default:
        return std::nullopt;
    }
}

namespace {

const Group* findSeedGroup(const Directory& directory, const QString& gid, quint16 type)
{
    for (const auto& group : directory.groups()) {
        if (QString::number(group.id) == gid && typeOfCategory(group.category) == type)
            return &group;
    }
    return nullptr;
}

} // namespace

std::optional<QList<quint64>> members(const Directory& directory, const QString& gid, quint16 type)
{
    if (type == kUnitGroupType && gid == QStringLiteral("%1-u").arg(directory.unit().id)) {
        QList<quint64> everyone;
        for (const auto& person : directory.people()) {
            for (const auto& identity : person.identities)
                everyone.append(identity.uid);
        }
        return everyone;
    }
    if (const Group* group = findSeedGroup(directory, gid, type))
        return group->members;
    return std::nullopt;
}

std::optional<quint64> owner(const Directory& directory, const QString& gid, quint16 type)
{
    const Group* group = findSeedGroup(directory, gid, type);
    if (!group || group->owner == 0)
        return std::nullopt;
    return group->owner;
}

} // namespace devserver::detail::ImGroups
