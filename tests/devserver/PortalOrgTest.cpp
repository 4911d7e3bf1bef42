#include "UniversityFixture.h"

#include <QSet>

using namespace devserver_test;

namespace {

QJsonObject versionsIn(const QJsonObject& reply, const char* service)
{
    return reply.value(QLatin1String(service)).toObject();
}

} // namespace

TEST_F(UniversityTest, TheOrgFeedComesInPagesOfAHundredFromTheLastRecordsVersion)
{
    const QJsonObject snapshot = get(QStringLiteral("/api/org/snapshotver?skeleton=0")).json();
    const qint64 newest = snapshot.value(QStringLiteral("orgver")).toInteger();
    EXPECT_FALSE(snapshot.contains(QStringLiteral("skeleton")));
    qint64 from = 0;
    int records = 0;
    int pages = 0;
    for (;;) {
        const QJsonArray page = get(QStringLiteral("/api/org/sync?startorgver=%1&size=100").arg(from)).jsonArray();
        ++pages;
        records += int(page.size());
        for (const auto& record : page) {
            const qint64 version = record.toObject().value(QStringLiteral("orgver")).toInteger();
            EXPECT_GT(version, from);
            EXPECT_EQ(record.toObject().value(QStringLiteral("unit_id")).toInt(), int(seed::kUnitId));
            from = version;
        }
        if (page.size() < 100)
            break;
        ASSERT_LT(pages, 100);
    }
    // The feed replays the making: every department and membership added once.
    EXPECT_EQ(from, newest);
    EXPECT_EQ(records, newest);
    EXPECT_GT(pages, 5);
    // A size above a hundred still answers a hundred.
    EXPECT_EQ(get(QStringLiteral("/api/org/sync?startorgver=0&size=500")).jsonArray().size(), 100);
}

TEST_F(UniversityTest, TheOrgSkeletonPlacesEveryMembershipAndRecordsComeByIdAndByVersion)
{
    const QJsonObject skeleton = get(QStringLiteral("/api/org/snapshotver?skeleton=1")).json().value(QStringLiteral("skeleton")).toObject();
    EXPECT_EQ(skeleton.value(QStringLiteral("id")).toInt(), int(seed::kUnitId));
    QSet<qint64> staff;
    QList<qint64> departments;
    std::function<void(const QJsonArray&)> walk = [&](const QJsonArray& level) {
        for (const auto& value : level) {
            const QJsonObject node = value.toObject();
            departments.append(node.value(QStringLiteral("id")).toInteger());
            for (const auto& uid : node.value(QStringLiteral("uids")).toArray())
                staff.insert(uid.toInteger());
            walk(node.value(QStringLiteral("depts")).toArray());
        }
    };
    walk(skeleton.value(QStringLiteral("depts")).toArray());
    EXPECT_EQ(departments.size(), 140);
    EXPECT_EQ(staff.size(), university::kStaff);

    QStringList ids;
    for (qint64 id : departments)
        ids.append(QString::number(id));
    const QJsonArray infos = get(QStringLiteral("/api/org/deptinfos?deptids=%1&columns=shortname,seq,manageruid,allow_batch")
                                     .arg(ids.join(QLatin1Char(','))))
                                 .json()
                                 .value(QStringLiteral("depts"))
                                 .toArray();
    ASSERT_EQ(infos.size(), 140);
    EXPECT_TRUE(infos.at(0).toObject().contains(QStringLiteral("manageruid")));

    QStringList uids;
    for (qint64 uid : staff)
        uids.append(QString::number(uid));
    const QString list = QStringLiteral("/api/org/stafflist?uid=%1&columns=spell1,spell2,mobilephone");
    const QJsonArray first = get(list.arg(uids.mid(0, 500).join(QLatin1Char(',')))).json().value(QStringLiteral("data")).toArray();
    EXPECT_EQ(first.size(), university::kStaff);
    EXPECT_TRUE(first.at(0).toObject().contains(QStringLiteral("spell1")));
    EXPECT_FALSE(first.at(0).toObject().contains(QStringLiteral("signature")));
    for (int i = 0; uids.size() <= 500; ++i)
        uids.append(QString::number(900000 + i));
    EXPECT_EQ(get(list.arg(uids.join(QLatin1Char(',')))).status, 400);
    EXPECT_EQ(get(QStringLiteral("/api/org/stafflist?uid=200001&columns=password")).status, 400);

    const QJsonArray departmentPage = get(QStringLiteral("/api/org/syncdept?startdeptver=0&size=100")).jsonArray();
    ASSERT_EQ(departmentPage.size(), 100);
    const qint64 lastDepartment = departmentPage.last().toObject().value(QStringLiteral("deptver")).toInteger();
    EXPECT_EQ(get(QStringLiteral("/api/org/syncdept?startdeptver=%1&size=100").arg(lastDepartment)).jsonArray().size(), 40);
    const QJsonArray staffPage = get(QStringLiteral("/api/org/syncuser?startuserver=400&size=100")).jsonArray();
    EXPECT_EQ(staffPage.size(), university::kStaff - 400);
    EXPECT_EQ(staffPage.at(0).toObject().value(QStringLiteral("userver")).toInt(), 401);
}

TEST_F(UniversityTest, EachChangeMovesTheVersionsItTouches)
{
    struct Case {
        const char* what;
        QJsonObject change;
        QJsonObject orgMoves;   // version name -> how far it moves
        QJsonObject classMoves;
    };
    const qint64 student = qint64(seed::kStudentUid);
    ASSERT_EQ(student, 100001);
    const std::vector<Case> cases{
        {"add department", jsonOf(R"({"change": "addDepartment", "name": "新设研究院", "parent": 10})"), jsonOf(R"({"orgver": 1, "deptver": 1})"), {}},
        {"rename department", jsonOf(R"({"change": "renameDepartment", "id": 12, "name": "外语学院"})"), jsonOf(R"({"deptver": 1})"), {}},
        {"move department", jsonOf(R"({"change": "moveDepartment", "id": 14, "parent": 11})"), jsonOf(R"({"orgver": 2})"), {}},
        {"remove department", jsonOf(R"({"change": "removeDepartment", "id": 14})"), jsonOf(R"({"orgver": 1})"), {}},
        {"add staff", jsonOf(R"({"change": "addStaff", "uid": 200002, "department": 11})"), jsonOf(R"({"orgver": 1})"), {}},
        {"move staff", jsonOf(R"({"change": "moveStaff", "uid": 200002, "from": 11, "to": 13})"), jsonOf(R"({"orgver": 2})"), {}},
        {"remove staff", jsonOf(R"({"change": "removeStaff", "uid": 200003})"), jsonOf(R"({"orgver": 1})"), {}},
        {"staff status", jsonOf(R"({"change": "staffStatus", "uid": 200006, "status": 1})"), jsonOf(R"({"userver": 1})"), {}},
        {"move student", jsonOf(R"({"change": "moveStudent", "uid": 100001, "class": 2201})"), {}, jsonOf(R"({"orgver": 2})")},
        {"remove student", jsonOf(R"({"change": "removeStudent", "uid": 100001})"), {}, jsonOf(R"({"orgver": 1})")},
        {"add student", jsonOf(R"({"change": "addStudent", "uid": 100001, "class": 2101})"), {}, jsonOf(R"({"orgver": 1})")},
        {"rename class", jsonOf(R"({"change": "renameClass", "id": 2101, "name": "计科一班"})"), {}, jsonOf(R"({"classver": 1})")},
        {"class managers", jsonOf(R"({"change": "classManagers", "id": 2101, "managers": [200002, 200004]})"), {}, jsonOf(R"({"classver": 1})")},
        {"move a version", jsonOf(R"({"change": "moveVersion", "service": "class", "version": "userver"})"), {}, jsonOf(R"({"userver": 1})")},
        {"move a unit version", jsonOf(R"({"change": "moveVersion", "service": "org", "version": "unitver"})"), jsonOf(R"({"unitver": 1})"), {}},
    };
    QJsonObject org = get(QStringLiteral("/api/org/snapshotver")).json();
    QJsonObject classes = get(QStringLiteral("/api/class/snapshotver")).json();
    for (const Case& c : cases) {
        const QJsonObject after = change(c.change);
        const QJsonObject orgAfter = get(QStringLiteral("/api/org/snapshotver")).json();
        const QJsonObject classesAfter = get(QStringLiteral("/api/class/snapshotver")).json();
        EXPECT_EQ(versionsIn(after, "org"), orgAfter) << c.what;
        for (const char* name : {"orgver", "unitver", "deptver", "userver"})
            EXPECT_EQ(orgAfter.value(QLatin1String(name)).toInteger() - org.value(QLatin1String(name)).toInteger(),
                      c.orgMoves.value(QLatin1String(name)).toInteger()) << c.what << " org " << name;
        for (const char* name : {"orgver", "classver", "userver"})
            EXPECT_EQ(classesAfter.value(QLatin1String(name)).toInteger() - classes.value(QLatin1String(name)).toInteger(),
                      c.classMoves.value(QLatin1String(name)).toInteger()) << c.what << " class " << name;
        org = orgAfter;
        classes = classesAfter;
    }
    // The moved student's records, in order: taken out of 2101, put in 2201, removed, added.
    const qint64 feedStart = classes.value(QStringLiteral("orgver")).toInteger() - 4;
    const QJsonArray records = get(QStringLiteral("/api/class/sync?startorgver=%1&size=100").arg(feedStart)).jsonArray();
    ASSERT_EQ(records.size(), 4);
    const int expected[][2] = {{7, 2101}, {6, 2201}, {2, 2201}, {1, 2101}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(records.at(i).toObject().value(QStringLiteral("opt")).toInt(), expected[i][0]) << i;
        EXPECT_EQ(records.at(i).toObject().value(QStringLiteral("class_id")).toInt(), expected[i][1]) << i;
        EXPECT_EQ(records.at(i).toObject().value(QStringLiteral("objectid")).toInteger(), student) << i;
    }
}

TEST_F(UniversityTest, AProfileChangeMovesTheUserVersionAndTheUpdateList)
{
    const qint64 userver = get(QStringLiteral("/api/org/snapshotver")).json().value(QStringLiteral("userver")).toInteger();
    const qint64 before = change(jsonOf(R"({"change": "moveVersion", "service": "org", "version": "unitver"})"))
                              .value(QStringLiteral("time"))
                              .toInteger();
    const HttpResult modified = http().postJson(QStringLiteral("/user/modi"),
                                                {{QStringLiteral("uid"), qint64(seed::kTeacherUid)},
                                                 {QStringLiteral("signature"), QStringLiteral("新学期新气象")}},
                                                TestHttpClient::sessionCookie(m_sid));
    ASSERT_EQ(modified.status, 200) << modified.body.toStdString();

    const QJsonArray feed = get(QStringLiteral("/api/org/syncuser?startuserver=%1&columns=signature").arg(userver)).jsonArray();
    ASSERT_EQ(feed.size(), 1);
    EXPECT_EQ(feed.at(0).toObject().value(QStringLiteral("signature")).toString(), QStringLiteral("新学期新气象"));
    EXPECT_EQ(feed.at(0).toObject().value(QStringLiteral("userver")).toInteger(), userver + 1);
    const QJsonArray updated = get(QStringLiteral("/unit/deptuserupdate?updatetime=%1&pos=0&size=200").arg(before))
                                   .json()
                                   .value(QStringLiteral("users"))
                                   .toArray();
    ASSERT_EQ(updated.size(), 1);
    EXPECT_EQ(updated.at(0).toObject().value(QStringLiteral("uid")).toInteger(), qint64(seed::kTeacherUid));
}

TEST_F(UniversityTest, ChangesThatDoNotApplyAreRefusedAndChangeNothing)
{
    const QJsonObject before = get(QStringLiteral("/api/org/snapshotver")).json();
    const QList<QJsonObject> refused{
        jsonOf(R"({"change": "moveDepartment", "id": 10, "parent": 11})"),              // under its own child
        jsonOf(R"({"change": "removeDepartment", "id": 10})"),                          // has sub-departments
        jsonOf(R"({"change": "addDepartment", "id": 11, "name": "x", "parent": 10})"),  // id taken
        jsonOf(R"({"change": "moveStaff", "uid": 200001, "from": 12, "to": 13})"),      // not in 12
        jsonOf(R"({"change": "addStudent", "uid": 100001, "class": 2201})"),            // already in a class
        jsonOf(R"({"change": "classManagers", "id": 2101, "managers": [100001]})"),     // no staff
        jsonOf(R"({"change": "departmentCycle", "id": 12, "parent": 13})"),             // no cycle to make
        jsonOf(R"({"change": "renameClass", "id": 2101})"),                             // no name
        jsonOf(R"({"change": "teleport"})")};
    for (const QJsonObject& body : refused) {
        const HttpResult result = controls().postJson(QStringLiteral("/control/org"), body);
        EXPECT_EQ(result.status, 400) << body.value(QStringLiteral("change")).toString().toStdString();
        EXPECT_TRUE(result.hasMessage());
    }
    EXPECT_EQ(get(QStringLiteral("/api/org/snapshotver")).json(), before);
}

TEST_F(UniversityTest, AnInjectedParentCycleShowsEachDepartmentOnce)
{
    // 10 is the top; 11 lies under it. Putting 10 under 11 closes a cycle.
    change({{QStringLiteral("change"), QStringLiteral("departmentCycle")}, {QStringLiteral("id"), 10}, {QStringLiteral("parent"), 11}});
    const QJsonObject skeleton = get(QStringLiteral("/api/org/snapshotver?skeleton=1")).json().value(QStringLiteral("skeleton")).toObject();
    QList<qint64> shown;
    std::function<void(const QJsonArray&)> walk = [&](const QJsonArray& level) {
        for (const auto& value : level) {
            shown.append(value.toObject().value(QStringLiteral("id")).toInteger());
            walk(value.toObject().value(QStringLiteral("depts")).toArray());
        }
    };
    walk(skeleton.value(QStringLiteral("depts")).toArray());
    EXPECT_EQ(shown.size(), 140);
    EXPECT_EQ(QSet<qint64>(shown.begin(), shown.end()).size(), 140);

    const QJsonArray flat = get(QStringLiteral("/unit/deptupdate?updatetime=1700000000&pos=0&size=200")).json().value(QStringLiteral("depts")).toArray();
    QHash<qint64, qint64> parents;
    for (const auto& value : flat)
        parents.insert(value.toObject().value(QStringLiteral("deptid")).toInteger(), value.toObject().value(QStringLiteral("parent_id")).toInteger());
    EXPECT_EQ(parents.value(10), 11);
    EXPECT_EQ(parents.value(11), 10);
    EXPECT_EQ(get(QStringLiteral("/unit/depts?unitid=1001&issub=1")).status, 200);
}
