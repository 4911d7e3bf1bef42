// The class store on an encrypted user database made from the template.
#include "OrgStoreEnvironment.h"

#include "org/store/ClassDao.h"

#include "user/core/CurUserInfo.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr quint32 kClass = 10001;

class ClassDaoTest : public OrgStoreEnvironment {
protected:
    void SetUp() override
    {
        OrgStoreEnvironment::SetUp();
        ASSERT_TRUE(setUpUserDatabase());
    }

    void addClass(quint32 id, const QString& name, const QString& shortName, quint64 grade = 2021)
    {
        execute(u"insert into class (classid, classname, shortname, unitid, grade) values (?,?,?,1001,?)"_s,
                {id, name, shortName, QVariant::fromValue<quint64>(grade)});
    }
    void addPeople(const char* table, quint64 firstUid, int count, quint32 classId = kClass)
    {
        for (int i = 0; i < count; ++i)
            execute(u"insert into %1 (uid, classid, %2) values (?,?,?)"_s.arg(
                        QLatin1String(table), QLatin1String(std::string_view(table) == "guardian" ? "studentuid" : "unitid")),
                    {QVariant::fromValue<quint64>(firstUid + i), classId, QVariant::fromValue<quint64>(firstUid + 1000 + i)});
    }

    ClassDao& dao = ClassDao::instance();
};

TEST_F(ClassDaoTest, ReadersJoinStoredProfilesSortedBySpell2)
{
    addPeople("student", 100, 3);
    storeProfile(100, u"张三"_s, u"zhangsan"_s);
    storeProfile(101, u"李四"_s, u"lisi"_s);
    // 102 has no profile: counted, not listed
    const QList<StudentPtr> students = dao.getStudentsInfoByClassId(kClass);
    ASSERT_EQ(students.size(), 2);
    EXPECT_EQ(students[0]->name(), u"李四"_s);
    EXPECT_EQ(students[1]->name(), u"张三"_s);
    EXPECT_EQ(dao.getStudentCountByClassId(kClass), 3u);

    const StudentPtr lone = dao.getStudentInfoByUid(102);
    ASSERT_TRUE(lone);
    ASSERT_TRUE(lone->userInfo) << "a single record comes with an empty profile";
    EXPECT_EQ(lone->name(), u""_s);
    EXPECT_FALSE(dao.getStudentInfoByUid(999));
}

TEST_F(ClassDaoTest, CountsFollowTheCurrentUsersDutyType)
{
    addClass(kClass, u"一班"_s, u"1"_s);
    addPeople("master", 200, 2);
    addPeople("student", 300, 30);
    addPeople("guardian", 400, 25);
    struct Case {
        std::int64_t dwType;
        quint64 count;
    };
    for (const Case& c : {Case{0, 57}, Case{1, 57}, Case{2, 32}, Case{3, 27}}) {
        auto me = std::make_shared<DetailUserInfo>();
        me->dwType = c.dwType;
        CurUserInfo::instance().setDetailUserInfo(me);
        dao.calcClassUserCount();
        EXPECT_EQ(dao.getClassInfoByClassId(kClass)->dwUsercount, c.count) << "type " << c.dwType;
    }
}

TEST_F(ClassDaoTest, MembersByKindListEachIdOnce)
{
    addPeople("master", 200, 1);
    addPeople("student", 200, 2); // 200 teaches and studies
    addPeople("guardian", 400, 1);
    const auto members = [&](std::int32_t kind) {
        QList<qint64> uids = dao.getClassMembersWithClassid(kClass, kind);
        std::sort(uids.begin(), uids.end());
        return uids;
    };
    EXPECT_EQ(members(ClassDao::kWithStudents), (QList<qint64>{200, 201}));
    EXPECT_EQ(members(ClassDao::kWithGuardians), (QList<qint64>{200, 400}));
    EXPECT_EQ(members(0), (QList<qint64>{200}));
    EXPECT_EQ(dao.getClassmateUidsByUid(201).size(), 2);
    EXPECT_TRUE(dao.getClassmateUidsByUid(999).isEmpty());
}

TEST_F(ClassDaoTest, ClassWritesKeepWhatTheyDoNotOwn)
{
    addClass(7, u""_s, u"短"_s, 3);
    addClass(8, u"八"_s, u"b"_s, 4);
    addPeople("student", 100, 1, 7);
    addPeople("guardian", 400, 1, 7);
    EXPECT_EQ(dao.getClassInfoByClassId(7)->name(), u"短"_s);
    ASSERT_TRUE(dao.deleteClassByClassid(7, 9)) << "another grade: nothing changes, still true";
    EXPECT_EQ(dao.getClassInfoByClassId(7)->dwGrade, 3u);
    ASSERT_TRUE(dao.deleteClassByClassid(7, 3));
    EXPECT_EQ(dao.getClassInfoByClassId(7)->dwGrade, 100000000u);
    const QList<ClassInfoPtr> byName = dao.getClassesInfoByUnitId(1001);
    ASSERT_EQ(byName.size(), 2);
    EXPECT_EQ(byName[0]->dwClassId, 8u) << "short name first";
    EXPECT_TRUE(dao.batchSaveClassInfo({}));
    ASSERT_TRUE(dao.deleteAllClass());
    EXPECT_FALSE(dao.hasClassDataByUnitId(1001));
    EXPECT_EQ(dao.getStudentCountByClassId(7), 0u);
    EXPECT_EQ(dao.getGuardianCountByClassId(7), 1u) << "guardians stay";
}

} // namespace
