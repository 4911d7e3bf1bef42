#include "UniversityFixture.h"

#include <QSet>

using namespace devserver_test;

namespace {

QSet<qint64> uidsOf(const QJsonArray& items, const QString& key = QStringLiteral("uid"))
{
    QSet<qint64> uids;
    for (const auto& item : items)
        uids.insert(item.toObject().value(key).toInteger());
    return uids;
}

const QString kMembers = QStringLiteral("/unit/deptusers?unitid=1001&size=100&isgender=1&istel=1&ismob=1&isemail=1&pos=%1");

} // namespace

TEST_F(UniversityTest, DepartmentMembersComeInPagesOfAHundredWithTheirTotal)
{
    QSet<qint64> everyone;
    for (int position = 0; position <= 400; position += 100) {
        const QJsonObject page = get(kMembers.arg(position)).json();
        EXPECT_EQ(page.value(QStringLiteral("total")).toInt(), university::kStaff);
        const QJsonArray users = page.value(QStringLiteral("users")).toArray();
        EXPECT_EQ(users.size(), position == 400 ? university::kStaff - 400 : 100) << position;
        everyone.unite(uidsOf(users));
    }
    EXPECT_EQ(everyone.size(), university::kStaff);
    EXPECT_TRUE(everyone.contains(qint64(seed::kTeacherUid)));
    EXPECT_TRUE(get(kMembers.arg(university::kStaff)).json().value(QStringLiteral("users")).toArray().isEmpty());

    // The flags choose the optional fields.
    const QJsonObject bare = get(QStringLiteral("/unit/deptusers?unitid=1001&pos=0&size=1")).json();
    const QJsonObject member = bare.value(QStringLiteral("users")).toArray().at(0).toObject();
    EXPECT_FALSE(member.contains(QStringLiteral("mobilephone")));
    EXPECT_TRUE(member.value(QStringLiteral("depts")).isArray());
}

TEST_F(UniversityTest, AnUpdateListPagesByTwoHundredWithOneUpdateTimeAndForgetsItsHistoryOn415)
{
    const QString updates = QStringLiteral("/unit/deptuserupdate?updatetime=%1&pos=%2&size=200");
    QSet<qint64> changed;
    for (int position : {0, 200, 400}) {
        const QJsonObject page = get(updates.arg(university::kFirstHorizon).arg(position)).json();
        EXPECT_EQ(page.value(QStringLiteral("total")).toInt(), university::kStaff);
        const QJsonArray users = page.value(QStringLiteral("users")).toArray();
        EXPECT_EQ(users.size(), position == 400 ? university::kStaff - 400 : 200);
        for (const auto& user : users)
            EXPECT_EQ(user.toObject().value(QStringLiteral("status")).toInt(-1), 0);
        changed.unite(uidsOf(users));
    }
    EXPECT_EQ(changed.size(), university::kStaff);

    const qint64 now = change({{QStringLiteral("change"), QStringLiteral("forgetHistory")}}).value(QStringLiteral("time")).toInteger();
    EXPECT_EQ(get(updates.arg(now - 1).arg(0)).status, 415);
    for (const char* path : {"/unit/deptupdate", "/unit/deptdel", "/unit/deptuserdel"}) {
        const HttpResult refused = get(QStringLiteral("%1?updatetime=%2&pos=0&size=200").arg(QLatin1String(path)).arg(now - 1));
        EXPECT_EQ(refused.status, 415) << path;
        EXPECT_TRUE(refused.hasMessage()) << path;
    }
    const QJsonObject fresh = get(updates.arg(now).arg(0)).json();
    EXPECT_EQ(fresh.value(QStringLiteral("total")).toInt(-1), 0);
}

TEST_F(UniversityTest, ChangesReachTheUpdateAndDeleteListsAfterTheirTime)
{
    const qint64 before = change({{QStringLiteral("change"), QStringLiteral("moveVersion")},
                                  {QStringLiteral("service"), QStringLiteral("org")},
                                  {QStringLiteral("version"), QStringLiteral("unitver")}})
                              .value(QStringLiteral("time"))
                              .toInteger();
    change({{QStringLiteral("change"), QStringLiteral("moveStaff")}, {QStringLiteral("uid"), qint64(seed::kTeacherUid)},
            {QStringLiteral("from"), 11}, {QStringLiteral("to"), 14}});
    change({{QStringLiteral("change"), QStringLiteral("addDepartment")}, {QStringLiteral("id"), 9000},
            {QStringLiteral("name"), QStringLiteral("新设研究院")}, {QStringLiteral("parent"), 10}});
    change({{QStringLiteral("change"), QStringLiteral("removeDepartment")}, {QStringLiteral("id"), 13}});

    const auto list = [&](const char* path, const char* key) {
        return get(QStringLiteral("%1?updatetime=%2&pos=0&size=200").arg(QLatin1String(path)).arg(before))
            .json()
            .value(QLatin1String(key))
            .toArray();
    };
    const QJsonArray movedUsers = list("/unit/deptuserupdate", "users");
    const QSet<qint64> moved = uidsOf(movedUsers);
    EXPECT_TRUE(moved.contains(qint64(seed::kTeacherUid)));
    for (const auto& user : movedUsers) {
        if (user.toObject().value(QStringLiteral("uid")).toInteger() == qint64(seed::kTeacherUid)) {
            EXPECT_EQ(user.toObject().value(QStringLiteral("depts")).toArray(), QJsonArray{14});
        }
    }
    const QJsonArray removedMemberships = list("/unit/deptuserdel", "users");
    EXPECT_TRUE(removedMemberships.contains(QJsonObject{{QStringLiteral("uid"), qint64(seed::kTeacherUid)},
                                                        {QStringLiteral("dept_id"), 11}}));
    EXPECT_EQ(uidsOf(list("/unit/deptupdate", "depts"), QStringLiteral("deptid")), QSet<qint64>{9000});
    const QJsonArray removedDepartments{QJsonObject{{QStringLiteral("dept_id"), 13}}};
    EXPECT_EQ(list("/unit/deptdel", "depts"), removedDepartments);
}

TEST_F(UniversityTest, UnitInfoAnswersTenIdsAndRefusesEleven)
{
    const QJsonArray tree = get(QStringLiteral("/user/unitlist?issub=0&unitid=1001&isedu=0")).json().value(QStringLiteral("units")).toArray();
    QList<qint64> ids{1001};
    std::function<void(const QJsonArray&, int)> walk = [&](const QJsonArray& units, int depth) {
        for (const auto& unit : units) {
            ids.append(unit.toObject().value(QStringLiteral("unitid")).toInteger());
            EXPECT_LE(depth, 3);
            walk(unit.toObject().value(QStringLiteral("units")).toArray(), depth + 1);
        }
    };
    walk(tree, 1);
    ASSERT_GE(ids.size(), 11);
    QStringList texts;
    for (qint64 id : ids.mid(0, 11))
        texts.append(QString::number(id));
    const QJsonArray ten = get(QStringLiteral("/unit/info?unitid=") + texts.mid(0, 10).join(QLatin1Char(','))).json().value(QStringLiteral("units")).toArray();
    ASSERT_EQ(ten.size(), 10);
    EXPECT_EQ(ten.at(0).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("屿南大学"));
    EXPECT_EQ(ten.at(1).toObject().value(QStringLiteral("parentid")).toInteger(), 1001);

    const HttpResult eleven = get(QStringLiteral("/unit/info?unitid=") + texts.join(QLatin1Char(',')));
    EXPECT_EQ(eleven.status, 400);
    EXPECT_TRUE(eleven.hasMessage());
}

TEST_F(UniversityTest, AnotherUnitIsRefusedAndASubUnitHoldsNoPeople)
{
    for (const char* path : {"/unit/info?unitid=2002", "/unit/depts?unitid=2002&issub=1", "/unit/deptusers?unitid=2002&pos=0&size=100",
                             "/unit/classes?unitid=2002&pos=0&size=100", "/unit/deptupdate?updatetime=1700000000&pos=0&size=200&subid=2002"}) {
        const HttpResult refused = get(QString::fromLatin1(path));
        EXPECT_EQ(refused.status, 403) << path;
        EXPECT_TRUE(refused.hasMessage()) << path;
    }
    const QJsonObject subUnit = get(QStringLiteral("/unit/deptusers?unitid=100101&pos=0&size=100")).json();
    EXPECT_EQ(subUnit.value(QStringLiteral("total")).toInt(-1), 0);
}

TEST_F(UniversityTest, TheDepartmentTreeCarriesTheSeedsDeclaredOddities)
{
    const QJsonArray top = get(QStringLiteral("/unit/depts?unitid=1001&issub=1")).json().value(QStringLiteral("depts")).toArray();
    int departments = 0;
    bool zeroSubcountWithNested = false;
    bool orphanAtTop = false;
    std::function<void(const QJsonArray&, bool)> walk = [&](const QJsonArray& level, bool atTop) {
        for (const auto& value : level) {
            const QJsonObject department = value.toObject();
            ++departments;
            const QJsonArray nested = department.value(QStringLiteral("depts")).toArray();
            if (department.value(QStringLiteral("subcount")).toInt() == 0 && !nested.isEmpty())
                zeroSubcountWithNested = true;
            if (atTop && department.value(QStringLiteral("parent_id")).toInt() == 999999)
                orphanAtTop = true;
            walk(nested, false);
        }
    };
    walk(top, true);
    EXPECT_EQ(departments, 140);
    EXPECT_TRUE(zeroSubcountWithNested);
    EXPECT_TRUE(orphanAtTop);

    // In the flat update list, one department comes before its parent.
    const QJsonArray flat = get(QStringLiteral("/unit/deptupdate?updatetime=1700000000&pos=0&size=200")).json().value(QStringLiteral("depts")).toArray();
    ASSERT_EQ(flat.size(), 140);
    QSet<qint64> seen;
    bool childFirst = false;
    for (const auto& value : flat) {
        const QJsonObject department = value.toObject();
        const qint64 parent = department.value(QStringLiteral("parent_id")).toInteger();
        if (parent != 0 && parent != 999999 && !seen.contains(parent))
            childFirst = true;
        seen.insert(department.value(QStringLiteral("deptid")).toInteger());
    }
    EXPECT_TRUE(childFirst);
}

TEST_F(UniversityTest, ClassListsCarryTheirPeopleAndTheBrokenRecordsClientsMustSkip)
{
    const QString classes = QStringLiteral("/unit/classes?unitid=1001&size=100&pos=%1");
    const QJsonObject first = get(classes.arg(0)).json();
    // The classes and the one with "classid" 0 at the end.
    EXPECT_EQ(first.value(QStringLiteral("total")).toInt(), university::kClasses + 1);
    const QJsonArray all = first.value(QStringLiteral("classes")).toArray();
    EXPECT_EQ(all.last().toObject().value(QStringLiteral("classid")).toInt(-1), 0);

    int mates = 0;
    bool highGuardian = false;
    bool uidZero = false;
    for (const auto& value : all) {
        const qint64 id = value.toObject().value(QStringLiteral("classid")).toInteger();
        if (id == 0)
            continue;
        const QJsonObject page = get(QStringLiteral("/unit/classmembers?start=0&size=100&classid=%1&isgender=1").arg(id)).json();
        for (const auto& mate : page.value(QStringLiteral("mates")).toArray()) {
            const qint64 uid = mate.toObject().value(QStringLiteral("uid")).toInteger();
            uidZero = uidZero || uid == 0;
            mates += uid != 0;
        }
        for (const auto& guardian : get(QStringLiteral("/unit/guardian?start=0&size=100&classid=%1").arg(id)).json().value(QStringLiteral("guardians")).toArray())
            highGuardian = highGuardian || quint64(guardian.toObject().value(QStringLiteral("student_uid")).toInteger()) > university::kHighUids;
    }
    EXPECT_EQ(mates, university::kStudents);
    EXPECT_TRUE(uidZero);
    EXPECT_TRUE(highGuardian);

    // The demo teacher teaches two courses in the class she leads; 张磊 has 张诗涵 as guardian.
    const QJsonArray courses = get(QStringLiteral("/class/classcourse?classid=%1").arg(university::kTeacherClass)).json().value(QStringLiteral("courses")).toArray();
    EXPECT_EQ(courses.size(), 5);
    int hers = 0;
    for (const auto& course : courses)
        hers += course.toObject().value(QStringLiteral("teacher")).toObject().value(QStringLiteral("uid")).toInteger() == qint64(seed::kTeacherUid);
    EXPECT_EQ(hers, 2);
    const QJsonArray guardians = get(QStringLiteral("/unit/guardian?start=0&size=100&classid=2101")).json().value(QStringLiteral("guardians")).toArray();
    EXPECT_TRUE(std::any_of(guardians.begin(), guardians.end(), [](const QJsonValue& guardian) {
        return guardian.toObject().value(QStringLiteral("username")).toString() == QStringLiteral("张诗涵")
            && guardian.toObject().value(QStringLiteral("student_uid")).toInteger() == qint64(seed::kStudentUid);
    }));
    EXPECT_EQ(get(QStringLiteral("/class/classcourse?classid=77")).status, 404);
}
