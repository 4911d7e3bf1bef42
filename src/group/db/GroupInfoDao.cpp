#include "group/db/GroupInfoDao.h"

#include "group/db/detail/GroupDatabase.h"

#include "foundation/db/DbConnection.h"
#include "foundation/db/SqlLike.h"

#include "platform/Log.h"

#include <QVariantList>

#include <algorithm>

using namespace group_db;

namespace {

constexpr QChar kLikeEscape = u'/';

const QString kInsertGroup = QStringLiteral(
    "INSERT OR REPLACE INTO grouplist(gid,gname,category,level,isservice,membernum,introduction,notice,joinperm,"
    "viewperm,creatorid,updatetime,updatetime2,videotype,project,isalreadyjoin, deptid, unitid, classid, club, spell1, "
    "spell2) values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");

// The categories a display type selects.
QList<quint32> categoriesOfDispType(qint32 dispType)
{
    switch (dispType) {
    case GroupInfo::kDispGroup:
        return {1, 2, 3};
    case GroupInfo::kDispDeptGroup:
        return {4};
    case GroupInfo::kDispClassGroup:
        return {5, 6, 268, 263, 264, 265, 267};
    case GroupInfo::kDispDiscussion:
        return {GroupInfo::kDiscussionCategory};
    default:
        return {0};
    }
}

// "(category=? OR ...)" of the display type, and its values after the joined flag.
QString categoryCondition(qint32 dispType, QVariantList& values)
{
    QStringList terms;
    for (quint32 category : categoriesOfDispType(dispType)) {
        terms.append(QStringLiteral("category=?"));
        values.append(u32(category));
    }
    return u'(' + terms.join(QStringLiteral(" OR ")) + u')';
}

QVariant text(const QString& value)
{
    return value.isNull() ? QVariant::fromValue(nullptr) : QVariant(value);
}

QVariantList insertValues(GroupInfo& group)
{
    return {group.stringGid(),
            group.strName,
            u32(group.dwType),
            u32(group.dwLevel),
            u32(group.dwIsService),
            QVariant::fromValue<qint64>(static_cast<qint64>(group.dwMemberNum)),
            group.strIntroduction,
            group.strNotice,
            u32(group.dwJoinPerm),
            u32(group.dwViewPerm),
            QVariant::fromValue<qint64>(static_cast<qint64>(group.dwCreatorId)),
            u32(group.dwUpdateTime),
            u32(group.dwUpdateTime2),
            u32(group.dwVideoType),
            u32(group.dwProject),
            QVariant::fromValue<qint64>(1), // every stored group is a joined one
            u32(group.dwDeptId),
            u32(group.dwUnitId),
            u32(group.dwClassId),
            u32(group.dwClub),
            text(group.spell1),
            text(group.spell2)};
}

QList<GroupInfoPtr> readGroups(DbConnection& db, const QString& sql, const QVariantList& values)
{
    QList<GroupInfoPtr> groups;
    auto rows = db.executeQuery(sql, values);
    if (!rows) {
        LOG_ERROR("group list read failed: %@", rows.error().localizedDescription());
        return groups;
    }
    while (rows.value().next()) {
        if (GroupInfoPtr group = GroupInfoDao::pickGroupInfoFromDBRecode(rows.value()))
            groups.append(group);
    }
    return groups;
}

QList<GroupInfoPtr> selectGroups(const QString& sql, const QVariantList& values)
{
    QList<GroupInfoPtr> groups;
    inDatabase([&](DbConnection& db) { groups = readGroups(db, sql, values); });
    return groups;
}

const QString kSelectByKey = QStringLiteral("SELECT * FROM grouplist WHERE gid=?");
const QString kSelectJoined = QStringLiteral("SELECT * FROM grouplist WHERE gid=? AND (category<>?) AND (category<>?)");

QVariantList joinedValues(const QString& gid)
{
    return {gid, u32(GroupInfo::kRemovedCategory), u32(0)};
}

bool hasRow(DbConnection& db, const QString& sql, const QVariantList& values)
{
    auto rows = db.executeQuery(sql, values);
    return rows && rows.value().next();
}

// Blanks are spaces and tabs; line breaks stay.
QString trimmedBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (begin < end && blank(text.at(begin)))
        ++begin;
    while (end > begin && blank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

GroupInfoDao& GroupInfoDao::instance()
{
    static GroupInfoDao dao;
    return dao;
}

bool GroupInfoDao::saveGroupInfo(const GroupInfoPtr& group)
{
    return saveAllGroupInfo({group});
}

bool GroupInfoDao::saveAllGroupInfo(const QList<GroupInfoPtr>& groups)
{
    return inCommittedTransaction([&](DbConnection& db) {
        auto insert = db.prepare(kInsertGroup);
        if (!insert) {
            LOG_ERROR("group save cannot prepare: %@", insert.error().localizedDescription());
            return false;
        }
        bool all = true;
        for (const GroupInfoPtr& group : groups) {
            if (!group) {
                all = false;
                continue;
            }
            if (platform::Status done = insert.value().execute(insertValues(*group)); !done) {
                LOG_ERROR("group save of %@ failed: %@", group->stringGid(), done.error().localizedDescription());
                all = false;
            }
        }
        return all;
    });
}

bool GroupInfoDao::deleteGroupInfo(const QString& gid)
{
    bool done = false;
    inDatabase([&](DbConnection& db) {
        done = static_cast<bool>(db.executeUpdate(QStringLiteral("UPDATE grouplist SET category=? WHERE gid=?"),
                                                  {u32(GroupInfo::kRemovedCategory), gid}));
    });
    return done;
}

GroupInfoPtr GroupInfoDao::getGroupInfoByStrGid(const QString& gid)
{
    const QList<GroupInfoPtr> groups = selectGroups(kSelectByKey, {gid});
    return groups.isEmpty() ? nullptr : groups.first();
}

GroupInfoPtr GroupInfoDao::getGroupInfoByStrGidOnMain(const QString& gid)
{
    QList<GroupInfoPtr> groups;
    inDatabaseOnMainThread([&](DbConnection& db) { groups = readGroups(db, kSelectByKey, {gid}); });
    return groups.isEmpty() ? nullptr : groups.first();
}

QList<GroupInfoPtr> GroupInfoDao::getAllGroupInfoList()
{
    return selectGroups(QStringLiteral("SELECT * FROM grouplist WHERE isalreadyjoin=? AND (category<>?) AND (category<>?)"),
                        {QVariant::fromValue<qint64>(1), u32(GroupInfo::kRemovedCategory), u32(0)});
}

QList<GroupInfoPtr> GroupInfoDao::getGroupListByDispType(qint32 dispType)
{
    QVariantList values{QVariant::fromValue<qint64>(1)};
    const QString condition = categoryCondition(dispType, values);
    return selectGroups(QStringLiteral("SELECT * FROM grouplist WHERE isalreadyjoin=? AND ") + condition, values);
}

bool GroupInfoDao::removeAllGroupInfoListIsalreadyJoin(bool /*isAlreadyJoin*/, qint32 dispType)
{
    QVariantList values{QVariant::fromValue<qint64>(1)};
    const QString condition = categoryCondition(dispType, values);
    bool done = false;
    inDatabase([&](DbConnection& db) {
        done = static_cast<bool>(
            db.executeUpdate(QStringLiteral("DELETE FROM grouplist WHERE isalreadyjoin=? AND ") + condition, values));
    });
    return done;
}

std::optional<QList<GroupInfoPtr>> GroupInfoDao::searchGroupListByKeyWord(const QString& keyword)
{
    const QString trimmed = trimmedBlanks(keyword);
    if (trimmed.isEmpty() || trimmed.contains(u',') || trimmed == QStringLiteral("#"))
        return std::nullopt;
    const QString pattern = sqllike::containing(trimmed, kLikeEscape);
    QList<GroupInfoPtr> groups = selectGroups(
        QStringLiteral("SELECT * FROM grouplist WHERE isalreadyjoin=1 AND (category<>?) AND (category<>?) AND "
                       "((gname LIKE ? ESCAPE '/') OR (gid LIKE ? ESCAPE '/') OR (spell1 LIKE ? ESCAPE '/') OR "
                       "(spell2 LIKE ? ESCAPE '/'))"),
        {u32(GroupInfo::kRemovedCategory), u32(0), pattern, pattern, pattern, pattern});
    std::stable_sort(groups.begin(), groups.end(), [](const GroupInfoPtr& a, const GroupInfoPtr& b) {
        const quint64 pa = a->searchResultPriority();
        const quint64 pb = b->searchResultPriority();
        return pa != pb ? pa < pb : a->strName.size() < b->strName.size();
    });
    return groups;
}

quint64 GroupInfoDao::getGroupCountWithName(const QString& prefix, qint32 category)
{
    quint64 count = 0;
    inDatabaseOnMainThread([&](DbConnection& db) {
        auto rows = db.executeQuery(
            QStringLiteral("SELECT count(*) FROM grouplist WHERE category=? AND gname LIKE ? || '%' ESCAPE '/'"),
            {QVariant::fromValue<qint64>(category), sqllike::escaped(prefix, kLikeEscape)});
        if (rows && rows.value().next())
            count = static_cast<quint64>(rows.value().int64(0));
    });
    return count;
}

bool GroupInfoDao::isJoinedGroup(const QString& gid)
{
    bool joined = false;
    inDatabase([&](DbConnection& db) { joined = hasRow(db, kSelectJoined, joinedValues(gid)); });
    return joined;
}

bool GroupInfoDao::isJoinedGroupOnMain(const QString& gid)
{
    bool joined = false;
    inDatabaseOnMainThread([&](DbConnection& db) { joined = hasRow(db, kSelectJoined, joinedValues(gid)); });
    return joined;
}

GroupInfoPtr GroupInfoDao::pickGroupInfoFromDBRecode(const DbResultSet& row)
{
    if (columnU32(row, QStringLiteral("videotype")) != 0)
        return nullptr;
    auto group = std::make_shared<GroupInfo>();
    group->dwGid = leadingNumber(columnText(row, QStringLiteral("gid")));
    group->strName = columnText(row, QStringLiteral("gname"));
    group->dwType = columnU32(row, QStringLiteral("category"));
    group->dwLevel = columnU32(row, QStringLiteral("level"));
    group->dwIsService = columnU32(row, QStringLiteral("isservice"));
    group->dwMemberNum = columnU32(row, QStringLiteral("membernum"));
    group->strIntroduction = columnText(row, QStringLiteral("introduction"));
    group->strNotice = columnText(row, QStringLiteral("notice"));
    group->dwJoinPerm = columnU32(row, QStringLiteral("joinperm"));
    group->dwViewPerm = columnU32(row, QStringLiteral("viewperm"));
    group->dwCreatorId = static_cast<quint64>(columnI64(row, QStringLiteral("creatorid")));
    group->dwUpdateTime = columnU32(row, QStringLiteral("updatetime"));
    group->dwUpdateTime2 = columnU32(row, QStringLiteral("updatetime2"));
    group->dwVideoType = 0;
    group->dwProject = columnU32(row, QStringLiteral("project"));
    group->bIsAlreadyJoin = columnI64(row, QStringLiteral("isalreadyjoin")) != 0;
    group->dwDeptId = columnU32(row, QStringLiteral("deptid"));
    group->dwClassId = columnU32(row, QStringLiteral("classid"));
    group->dwUnitId = columnU32(row, QStringLiteral("unitid"));
    group->dwClub = columnU32(row, QStringLiteral("club"));
    group->spell1 = columnText(row, QStringLiteral("spell1"));
    group->spell2 = columnText(row, QStringLiteral("spell2"));
    return group;
}

bool GroupInfoDao::databaseUpdateDao(std::int64_t oldVersion)
{
    return upgradeTable(QStringLiteral("grouplist"), [oldVersion](bool made) {
        return made ? QStringList{} : dbUpdateTo17(oldVersion) + dbUpdateTo26(oldVersion);
    });
}

QStringList GroupInfoDao::dbUpdateTo17(std::int64_t oldVersion)
{
    if (oldVersion > 16)
        return {};
    return {QStringLiteral("DROP TABLE grouplist"),
            QStringLiteral("CREATE TABLE grouplist (gid varchar NOT NULL PRIMARY KEY,gname VARCHAR(20),category INTEGER,"
                           "level INTEGER,isservice INTEGER,membernum INTEGER,introduction VARCHAR(255),notice "
                           "VARCHAR(255),joinperm INTEGER DEFAULT 0,viewperm INTEGER DEFAULT 0,creatorid INTEGER,"
                           "updatetime INTEGER,updatetime2 INTEGER,videotype INTEGER,project INTEGER,isalreadyjoin "
                           "Boolean DEFAULT false,deptid  INTEGER DEFAULT(0),classid INTEGER  DEFAULT 0,unitid integer "
                           "DEFAULT 0,newfield1 integer)")};
}

QStringList GroupInfoDao::dbUpdateTo26(std::int64_t oldVersion)
{
    if (oldVersion > 25)
        return {};
    return {QStringLiteral("ALTER TABLE grouplist ADD COLUMN club INTEGER DEFAULT(0)"),
            QStringLiteral("ALTER TABLE grouplist ADD COLUMN spell1 text"),
            QStringLiteral("ALTER TABLE grouplist ADD COLUMN spell2 text")};
}
