#include "devserver/core/detail/GroupJson.h"

#include "devserver/core/detail/GroupBook.h"

namespace devserver::detail::GroupJson {

namespace {

QJsonObject numbers(const Group& group)
{
    return {{QStringLiteral("gid"), qint64(group.id)},
            {QStringLiteral("creatorid"), qint64(group.owner)},
            {QStringLiteral("category"), group.category},
            {QStringLiteral("level"), 1},
            {QStringLiteral("membernum"), group.members.size()},
            {QStringLiteral("updatetime"), group.updateTime},
            {QStringLiteral("gname"), group.name},
            {QStringLiteral("videotype"), qint64(group.videoType)},
            {QStringLiteral("isservice"), 0},
            {QStringLiteral("project"), 0},
            {QStringLiteral("club"), group.club ? 1 : 0},
            {QStringLiteral("spell1"), group.spell1},
            {QStringLiteral("spell2"), group.spell2}};
}

} // namespace

QJsonObject record(const Group& group)
{
    QJsonObject object = numbers(group);
    object.insert(QStringLiteral("notice"), group.notice);
    object.insert(QStringLiteral("introduction"), group.introduction);
    object.insert(QStringLiteral("joinperm"), qint64(group.joinPermission));
    object.insert(QStringLiteral("viewperm"), qint64(group.viewPermission));
    return object;
}

QJsonObject listItem(const Group& group)
{
    QJsonObject object = numbers(group);
    object.insert(QStringLiteral("updatetime2"), group.updateTime);
    object.insert(QStringLiteral("deptid"), qint64(group.department));
    object.insert(QStringLiteral("classid"), qint64(group.classId));
    return object;
}

QJsonObject searchItem(const Group& group)
{
    QJsonObject object = record(group);
    object.insert(QStringLiteral("updatetime2"), group.updateTime);
    object.insert(QStringLiteral("deptid"), qint64(group.department));
    return object;
}

QJsonObject discussion(const Group& group)
{
    return {{QStringLiteral("gid"), qint64(group.id)},
            {QStringLiteral("gname"), group.name},
            {QStringLiteral("user_count"), group.members.size()},
            {QStringLiteral("create_time"), group.createTime},
            {QStringLiteral("notice"), group.notice},
            {QStringLiteral("spell1"), group.spell1},
            {QStringLiteral("spell2"), group.spell2}};
}

QJsonObject member(const Group& group, quint64 uid, const Person* person)
{
    return {{QStringLiteral("uid"), qint64(uid)},
            {QStringLiteral("grade"), GroupBook::grade(group, uid)},
            {QStringLiteral("sex"), person ? person->gender : 0},
            {QStringLiteral("nick"), person ? person->name : QString()},
            {QStringLiteral("updatetime"), group.updateTime}};
}

} // namespace devserver::detail::GroupJson
