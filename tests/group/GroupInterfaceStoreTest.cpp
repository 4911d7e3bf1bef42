// The groups the default group interface keeps in memory: found by their text key, kept in the
// order first saved, replaced and removed by key.
#include "group/core/GroupInterface.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

GroupInfoPtr group(quint32 gid, const QString& name, quint32 unit = 0)
{
    auto record = std::make_shared<GroupInfo>();
    record->dwGid = gid;
    record->dwUnitId = unit;
    record->strName = name;
    return record;
}

QStringList names(const QList<GroupInfoPtr>& groups)
{
    QStringList list;
    for (const GroupInfoPtr& record : groups)
        list.append(record->strName);
    return list;
}

TEST(GroupInterfaceStoreTest, GroupsAreFoundByKeyReplacedInPlaceAndRemoved)
{
    GroupInterface groups;
    groups.saveGroupInfo(group(11, u"a"_s));
    groups.saveGroupInfo(group(12, u"b"_s, 12)); // a unit-wide group: its key is "12-u"
    groups.saveGroupInfo(group(13, u"c"_s));
    groups.saveGroupInfo(nullptr);

    struct Case {
        QString key;
        QString name; // empty: nothing found
    };
    const Case found[] = {{u"11"_s, u"a"_s}, {u"12-u"_s, u"b"_s}, {u"12"_s, {}}, {u"13"_s, u"c"_s}, {u"14"_s, {}}, {{}, {}}};
    for (const Case& row : found) {
        const GroupInfoPtr record = groups.getGroupInfoByStrGid(row.key);
        EXPECT_EQ(record ? record->strName : QString(), row.name) << row.key.toStdString();
        EXPECT_EQ(groups.getGroupInfoByStrGidOnMain(row.key), record) << row.key.toStdString();
    }

    const GroupInfoPtr renamed = group(11, u"a2"_s);
    groups.saveGroupInfo(renamed);
    EXPECT_EQ(groups.getGroupInfoByStrGid(u"11"_s), renamed);
    EXPECT_EQ(names(groups.getAllGroupInfoList()), (QStringList{u"a2"_s, u"b"_s, u"c"_s})) << "replaced where it stood";

    groups.delGroup(u"12-u"_s, 0);
    groups.delGroup(u"99"_s, 0);
    EXPECT_FALSE(groups.getGroupInfoByStrGid(u"12-u"_s));
    EXPECT_EQ(names(groups.getAllGroupInfoList()), (QStringList{u"a2"_s, u"c"_s}));

    groups.saveGroupInfo(group(12, u"b2"_s, 12));
    EXPECT_EQ(groups.getGroupInfoByStrGid(u"12-u"_s)->strName, u"b2"_s);
    EXPECT_EQ(names(groups.getAllGroupInfoList()), (QStringList{u"a2"_s, u"c"_s, u"b2"_s})) << "saved again, it comes last";
}

} // namespace
