// The class tree reloaded by version from the generated university's class service.
#include "OrgSyncEnvironment.h"
#include "UserStoreEnvironment.h"

#include "org/manager/ClassUpdateManager.h"
#include "org/store/OrgVersionDao.h"
#include "org/tree/OrgLoadManager.h"
#include "org/tree/TreeNode.h"

#include "user/core/CurUserInfo.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "testsupport/Wait.h"

#include "testbackend/StandInBackendTest.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;
using storetest::userColumn;

namespace {

class ClassSyncTest : public OrgSyncEnvironment {
protected:
    bool sync()
    {
        bool done = false;
        inBackground([&] {
            ClassUpdateManager manager;
            done = manager.updateClass();
        });
        return done;
    }

    QStringList snapshotSkeletonFlags() const
    {
        QStringList flags;
        for (const QUrlQuery& query : queries(u"/api/class/snapshotver"_s))
            flags.append(query.queryItemValue(u"skeleton"_s));
        return flags;
    }
};

TEST_F(ClassSyncTest, TheFirstRunLoadsTheTreeAndStoresTheVersions)
{
    ASSERT_TRUE(sync());
    EXPECT_EQ(snapshotSkeletonFlags(), QStringList{u"1"_s});
    const OrgVersionPtr stored = OrgVersionDao::instance().getOrgVersionByType(OrgVersion::kClassTree);
    ASSERT_TRUE(stored);
    EXPECT_GT(stored->orgver, 0u);
    EXPECT_EQ(stored->deptver, 0u);
    EXPECT_EQ(userColumn(u"select count(*) from student"_s), QStringList{u"2000"_s});
    EXPECT_NE(userColumn(u"select count(*) from class where grade = 0"_s), QStringList{u"0"_s}) << "grades at the top";
    EXPECT_EQ(userColumn(u"select count(*) from class where grade != 0 and grade not in (select classid from class)"_s),
              QStringList{u"0"_s});
    EXPECT_NE(userColumn(u"select count(*) from master"_s), QStringList{u"0"_s}) << "managers became teachers";
    // The class records are stored after the tree's rows, which are written while they are asked for.
    EXPECT_EQ(userColumn(u"select count(*) from class where classname is null or classname = ''"_s), QStringList{u"0"_s})
        << "every class completed by its record";
    QList<int> chunks;
    for (const QUrlQuery& query : queries(u"/api/class/studentlist"_s))
        chunks.append(static_cast<int>(query.queryItemValue(u"uid"_s, QUrl::FullyDecoded).split(u',').size()));
    EXPECT_EQ(chunks, (QList<int>{500, 500, 500, 500}));
    EXPECT_EQ(requestCount(u"/api/class/infos"_s), 1);
}

TEST_F(ClassSyncTest, AFailedStudentChunkEndsTheRunWithoutItsProfilesOrItsVersion)
{
    script(u"/api/class/studentlist"_s, 500, QJsonObject{});
    EXPECT_TRUE(sync()) << "the tree was reloaded, whatever the reload answered";
    EXPECT_EQ(requestCount(u"/api/class/studentlist"_s), 1) << "nothing is asked for after the failed chunk";
    EXPECT_FALSE(OrgVersionDao::instance().getOrgVersionByType(OrgVersion::kClassTree));
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
    for (const RecordingUserInterface::HandOver& handOver : users->handOvers())
        EXPECT_NE(handOver.mode, DetailUserInfo::MergeClassStudents) << "no student profile was handed over";

    ASSERT_TRUE(sync());
    EXPECT_EQ(requestCount(u"/api/class/studentlist"_s), 5) << "the next run asks for every chunk";
    ASSERT_TRUE(OrgVersionDao::instance().getOrgVersionByType(OrgVersion::kClassTree));
}

TEST_F(ClassSyncTest, TheVersionsDecideWhetherTheTreeIsReloaded)
{
    ASSERT_TRUE(sync());
    const OrgVersion first = *OrgVersionDao::instance().getOrgVersionByType(OrgVersion::kClassTree);

    // Nothing moved: one request without the skeleton, nothing written.
    const int infosBefore = requestCount(u"/api/class/infos"_s);
    EXPECT_FALSE(sync());
    EXPECT_EQ(snapshotSkeletonFlags(), (QStringList{u"1"_s, u"0"_s}));
    EXPECT_EQ(requestCount(u"/api/class/infos"_s), infosBefore);

    // Only the user version moved: the whole tree again.
    control(u"/control/org"_s, {{u"change"_s, u"moveVersion"_s}, {u"service"_s, u"class"_s}, {u"version"_s, u"userver"_s}});
    EXPECT_TRUE(sync());
    EXPECT_EQ(snapshotSkeletonFlags(), (QStringList{u"1"_s, u"0"_s, u"0"_s, u"1"_s}));
    const OrgVersion moved = *OrgVersionDao::instance().getOrgVersionByType(OrgVersion::kClassTree);
    EXPECT_EQ(moved.userver, first.userver + 1);
    EXPECT_EQ(userColumn(u"select count(*) from student"_s), QStringList{u"2000"_s});

    // Server versions below the stored ones are no change.
    OrgVersion ahead = moved;
    ahead.orgver += 50;
    ahead.classver += 50;
    ahead.userver += 50;
    ASSERT_TRUE(OrgVersionDao::instance().saveOrgVersion(ahead));
    EXPECT_FALSE(sync());
    EXPECT_EQ(*OrgVersionDao::instance().getOrgVersionByType(OrgVersion::kClassTree), ahead);
}

TEST_F(ClassSyncTest, AReplyWithoutItsSkeletonWipesNothing)
{
    ASSERT_TRUE(sync());
    const QStringList classes = userColumn(u"select count(*) from class"_s);
    ASSERT_TRUE(OrgVersionDao::instance().saveOrgVersion({OrgVersion::kClassTree, 0, 0, 0, 0, 0}));
    for (const QJsonValue& skeleton : {QJsonValue(), QJsonValue(QJsonObject{{u"id"_s, 1}})}) {
        QJsonObject reply{{u"orgver"_s, 900}, {u"classver"_s, 900}, {u"userver"_s, 900}};
        if (!skeleton.isNull())
            reply.insert(u"skeleton"_s, skeleton);
        script(u"/api/class/snapshotver"_s, 200, reply);
        EXPECT_FALSE(sync());
        EXPECT_EQ(userColumn(u"select count(*) from class"_s), classes);
        EXPECT_EQ(OrgVersionDao::instance().getOrgVersionByType(OrgVersion::kClassTree)->orgver, 0u);
    }

    // An explicit empty skeleton means no classes; guardians stay.
    const QStringList guardians = userColumn(u"select count(*) from guardian"_s);
    script(u"/api/class/snapshotver"_s, 200,
           QJsonObject{{u"orgver"_s, 900}, {u"classver"_s, 900}, {u"userver"_s, 900}, {u"skeleton"_s, QJsonArray()}});
    EXPECT_TRUE(sync());
    EXPECT_EQ(userColumn(u"select count(*) from class"_s), QStringList{u"0"_s});
    EXPECT_EQ(userColumn(u"select count(*) from guardian"_s), guardians);
    EXPECT_EQ(OrgVersionDao::instance().getOrgVersionByType(OrgVersion::kClassTree)->orgver, 900u);
}

TEST_F(ClassSyncTest, ASkeletonBecomesGradesClassesAndStudents)
{
    ClassUpdateManager manager;
    QList<ClassInfoPtr> classes;
    QList<StudentPtr> students;
    const QVariantList skeleton{QVariantMap{
        {u"id"_s, 10},
        {u"uids"_s, QVariantList()},
        {u"classes"_s, QVariantList{QVariantMap{{u"id"_s, 11}, {u"uids"_s, QVariantList{4295077296ll, 7}}},
                                    QVariantMap{{u"id"_s, 12}, {u"uids"_s, QVariantList{8}}}}}}};
    manager.decodeSkeleton(skeleton, classes, 0, students);
    ASSERT_EQ(classes.size(), 3);
    EXPECT_EQ(classes[0]->dwClassId, 10u);
    EXPECT_EQ(classes[0]->dwGrade, 0u);
    EXPECT_EQ(classes[1]->dwGrade, 10u);
    EXPECT_EQ(classes[1]->dwUsercount, 2u);
    EXPECT_EQ(classes[2]->dwGrade, 10u);
    ASSERT_EQ(students.size(), 3);
    EXPECT_EQ(students[0]->qwUid, 4295077296ull);
    EXPECT_EQ(manager.classidArray(), (QList<std::uint32_t>{10, 11, 12}));

    ClassInfo oneManager;
    oneManager.qwManager1 = 5;
    EXPECT_EQ(ClassUpdateManager::getMasterArrayWithClassInfo(oneManager).size(), 1);
    EXPECT_TRUE(ClassUpdateManager::getMasterArrayWithClassInfo(ClassInfo()).isEmpty());
    const DetailUserInfoPtr student = ClassUpdateManager::pickStudentInfoWithDictInfo(
        {{u"uid"_s, 9}, {u"workid"_s, u"2021110101"_s}, {u"type"_s, 1}, {u"unitid"_s, 7}});
    EXPECT_EQ(student->strStudentId, u"2021110101"_s);
    EXPECT_EQ(student->dwType, 2);
    EXPECT_EQ(student->dwUnitID, 1001u);
}

TEST_F(ClassSyncTest, EachFeedPagesFromTheLastVersionUntilAShortEmptyOrUnmovingPage)
{
    const VersionFeed feeds[] = {
        {"change records", u"/api/class/sync"_s, u"startorgver"_s, u"orgver"_s,
         [](std::uint64_t from) { return ClassUpdateManager().incrementUpdateClassSkeleton(from); }},
        {"class records", u"/api/class/syncclass"_s, u"startclassver"_s, u"classver"_s,
         [](std::uint64_t from) { return ClassUpdateManager().incrementUpdateClassInfo(from); }},
        {"student records", u"/api/class/syncstudent"_s, u"startver"_s, u"userver"_s,
         [](std::uint64_t from) { return ClassUpdateManager().incrementUpdateStudentInfo(from); }},
    };
    for (const VersionFeed& feed : feeds)
        expectPagingByVersion(feed);
}

} // namespace

// "我的班级" and "我的同学" over the generated university's synchronised classes: the teacher sees
// the classes he leads, a student his own class with his classmates; no grade shows as a class.
TEST_F(ClassSyncTest, TheClassTreeShowsEachUserHisOwnClassesAndNoGrades)
{
    ASSERT_TRUE(sync());
    ASSERT_NE(userColumn(u"select count(*) from class where classid in (select grade from class)"_s), QStringList{u"0"_s})
        << "the university has grades";
    const quint32 unit = userColumn(u"select distinct unitid from class"_s).value(0).toUInt();
    const auto classesOf = [unit](std::int64_t userType, quint64 uid) {
        CurUserInfo& me = CurUserInfo::instance();
        me.setUserType(userType);
        me.setQwUid(uid);
        auto profile = std::make_shared<DetailUserInfo>();
        profile->qwUid = uid;
        profile->dwType = userType == 2 ? 2 : 1;
        me.setDetailUserInfo(profile);
        TreeNodePtr classRoot = TreeNode::create();
        classRoot->setNNodeType(6);
        classRoot->setNodeKey(TreeNodeKey::makeNodeKey(6, unit, 0, 0, 0, 0));
        OrgLoadManager().getTreeChildren(classRoot);
        return classRoot;
    };
    const auto titles = [](const TreeNodePtr& node) {
        QStringList names;
        for (const TreeNodePtr& child : node->arrChildren())
            names << child->strTitle();
        return names;
    };

    const QString teacher = QString::number(testsupport::kSeedTeacherUid);
    const QStringList led = userColumn(
        u"select classname from class where manager1 = ? or manager2 = ? order by shortname, classname"_s, {teacher, teacher});
    ASSERT_FALSE(led.isEmpty());
    EXPECT_EQ(titles(classesOf(1, testsupport::kSeedTeacherUid)), led);

    const QStringList student = userColumn(u"select uid || ',' || classid from student order by uid limit 1"_s).value(0).split(u',');
    ASSERT_EQ(student.size(), 2);
    const quint64 uid = student[0].toULongLong();
    const quint32 classId = student[1].toUInt();
    const TreeNodePtr mine = classesOf(2, uid);
    EXPECT_EQ(titles(mine), userColumn(u"select classname from class where classid = ?"_s, {classId}));
    ASSERT_EQ(mine->arrChildren().size(), 1);

    // His class lists his classmates, him among them, and nobody of another class. (People show
    // with their profiles, which the user module keeps: stored here for the class.)
    storetest::userExecute(u"insert or ignore into info (uid, username, spell2, sex, status) "
                           "select uid, 'S' || uid, '', 0, 0 from student where classid = ?"_s,
                           {classId});
    const TreeNodePtr myClass = mine->arrChildren().first();
    EXPECT_EQ(myClass->nodeKey().dwClassId, classId);
    myClass->setCanLoadUserNode(true);
    OrgLoadManager().getTreeChildren(myClass);
    QStringList classmates;
    for (const TreeNodePtr& child : myClass->arrChildren())
        if (child->nNodeType() == 9)
            classmates << QString::number(child->nodeKey().qwUserId);
    classmates.sort();
    QStringList expected = userColumn(u"select uid from student where classid = ?"_s, {classId});
    expected.sort();
    EXPECT_EQ(classmates, expected);
    EXPECT_TRUE(classmates.contains(QString::number(uid)));
    CurUserInfo::instance().setUserType(0);
}
