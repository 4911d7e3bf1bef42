#include "UniversityFixture.h"

#include <QImage>
#include <QSet>

using namespace devserver_test;

TEST_F(UniversityTest, TheClassSnapshotHoldsGradesClassesAndEveryStudentOnlyWhenAsked)
{
    const QJsonObject bare = get(QStringLiteral("/api/class/snapshotver?skeleton=0")).json();
    EXPECT_FALSE(bare.contains(QStringLiteral("skeleton")));
    for (const char* version : {"orgver", "classver", "userver"})
        EXPECT_GT(bare.value(QLatin1String(version)).toInteger(), 0) << version;

    const QJsonObject full = get(QStringLiteral("/api/class/snapshotver?skeleton=1")).json();
    const QJsonArray grades = full.value(QStringLiteral("skeleton")).toArray();
    // 2021 to 2024, and 2025: the demo seed's current intake.
    ASSERT_EQ(grades.size(), 5);
    int classes = 0;
    QSet<qint64> students;
    bool high = false;
    for (const auto& grade : grades) {
        EXPECT_TRUE(grade.toObject().value(QStringLiteral("uids")).toArray().isEmpty());
        for (const auto& schoolClass : grade.toObject().value(QStringLiteral("classes")).toArray()) {
            ++classes;
            for (const auto& uid : schoolClass.toObject().value(QStringLiteral("uids")).toArray()) {
                students.insert(uid.toInteger());
                high = high || quint64(uid.toInteger()) > university::kHighUids;
            }
        }
    }
    EXPECT_EQ(classes, university::kClasses);
    EXPECT_EQ(students.size(), university::kStudents);
    EXPECT_TRUE(high);
}

TEST_F(UniversityTest, StudentRecordsComeInChunksOfFiveHundred)
{
    const QJsonArray grades = get(QStringLiteral("/api/class/snapshotver?skeleton=1")).json().value(QStringLiteral("skeleton")).toArray();
    QStringList uids;
    QStringList classIds;
    for (const auto& grade : grades) {
        classIds.append(QString::number(grade.toObject().value(QStringLiteral("id")).toInteger()));
        for (const auto& schoolClass : grade.toObject().value(QStringLiteral("classes")).toArray()) {
            classIds.append(QString::number(schoolClass.toObject().value(QStringLiteral("id")).toInteger()));
            for (const auto& uid : schoolClass.toObject().value(QStringLiteral("uids")).toArray())
                uids.append(QString::number(uid.toInteger()));
        }
    }
    QSet<qint64> fetched;
    for (qsizetype from = 0; from < uids.size(); from += 500) {
        const QJsonArray chunk = get(QStringLiteral("/api/class/studentlist?uid=") + uids.mid(from, 500).join(QLatin1Char(',')))
                                     .json()
                                     .value(QStringLiteral("students"))
                                     .toArray();
        EXPECT_EQ(chunk.size(), 500);
        for (const auto& student : chunk) {
            fetched.insert(student.toObject().value(QStringLiteral("uid")).toInteger());
            EXPECT_FALSE(student.toObject().value(QStringLiteral("workid")).toString().isEmpty());
        }
    }
    EXPECT_EQ(fetched.size(), university::kStudents);
    const HttpResult tooMany = get(QStringLiteral("/api/class/studentlist?uid=") + uids.mid(0, 501).join(QLatin1Char(',')));
    EXPECT_EQ(tooMany.status, 400);
    EXPECT_TRUE(tooMany.hasMessage());

    // Class records for grades and classes alike; a bad list is refused with a message.
    const QJsonArray infos = get(QStringLiteral("/api/class/infos?classid=") + classIds.join(QLatin1Char(','))).json().value(QStringLiteral("classes")).toArray();
    EXPECT_EQ(infos.size(), classIds.size());
    const HttpResult bad = get(QStringLiteral("/api/class/infos?classid=2101,x"));
    EXPECT_EQ(bad.status, 400);
    EXPECT_TRUE(bad.hasMessage());
}

TEST_F(UniversityTest, ClassAndStudentFeedsContinueFromTheLastVersion)
{
    const QJsonArray classPage = get(QStringLiteral("/api/class/syncclass?startclassver=0&size=100")).jsonArray();
    EXPECT_EQ(classPage.size(), university::kClasses);
    change(jsonOf(R"({"change": "renameClass", "id": 2101, "name": "计科一班"})"));
    const qint64 last = classPage.last().toObject().value(QStringLiteral("classver")).toInteger();
    const QJsonArray renamed = get(QStringLiteral("/api/class/syncclass?startclassver=%1").arg(last)).jsonArray();
    ASSERT_EQ(renamed.size(), 1);
    EXPECT_EQ(renamed.at(0).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("计科一班"));

    qint64 from = 0;
    int students = 0;
    for (int page = 0; page < 30; ++page) {
        const QJsonArray records = get(QStringLiteral("/api/class/syncstudent?startver=%1&size=100").arg(from)).jsonArray();
        students += int(records.size());
        if (records.size() < 100)
            break;
        from = records.last().toObject().value(QStringLiteral("userver")).toInteger();
    }
    EXPECT_EQ(students, university::kStudents);
}

TEST_F(UniversityTest, RecommendationsAndPassportPhotosAreForStudents)
{
    const HttpResult forTeacher = get(QStringLiteral("/api/student/recommended?page=1&size=20"));
    EXPECT_EQ(forTeacher.status, 403);
    EXPECT_TRUE(forTeacher.hasMessage());

    const QString student = jobNumberLogin(seed::kStudentNumber, seed::kStudentPassword);
    ASSERT_FALSE(student.isEmpty());
    const auto asStudent = [&](const QString& path) { return http().get(path, TestHttpClient::sessionCookie(student)); };
    const QJsonArray first = asStudent(QStringLiteral("/api/student/recommended?page=1&size=20")).json().value(QStringLiteral("data")).toArray();
    const QJsonArray second = asStudent(QStringLiteral("/api/student/recommended?page=2&size=20")).json().value(QStringLiteral("data")).toArray();
    ASSERT_EQ(first.size(), 20);
    ASSERT_EQ(second.size(), 20);
    EXPECT_NE(first.at(0), second.at(0));
    for (const auto& fellow : first) {
        const QJsonObject record = fellow.toObject();
        EXPECT_NE(record.value(QStringLiteral("uid")).toInteger(), qint64(seed::kStudentUid));
        EXPECT_EQ(record.value(QStringLiteral("rfid")).toInteger(), record.value(QStringLiteral("uid")).toInteger());
        const int flag = record.value(QStringLiteral("flag")).toInt();
        EXPECT_TRUE(flag == 1 || flag == 2) << flag;
    }
    EXPECT_EQ(asStudent(QStringLiteral("/api/student/recommended?page=0&size=20")).status, 400);

    const HttpResult photo = get(QStringLiteral("/api/student/papers?uid=%1&size=f120").arg(seed::kStudentUid));
    ASSERT_EQ(photo.status, 200);
    EXPECT_EQ(QImage::fromData(photo.body).size(), QSize(120, 120));
    EXPECT_EQ(get(QStringLiteral("/api/student/papers?uid=%1&size=f120").arg(seed::kTeacherUid)).status, 404);
    EXPECT_EQ(get(QStringLiteral("/api/student/papers?uid=%1&size=120").arg(seed::kStudentUid)).status, 400);
}

TEST_F(UniversityTest, EveryDirectoryPathNeedsASessionAndTheDemoAccountsStillLogIn)
{
    const QJsonArray endpoints = controls().get(QStringLiteral("/control/endpoints")).json().value(QStringLiteral("main")).toArray();
    int directoryPaths = 0;
    for (const auto& value : endpoints) {
        const QString path = value.toObject().value(QStringLiteral("path")).toString();
        // Identity binding and profile changes POST under "/api/student/" too; they are no directory.
        if (value.toObject().value(QStringLiteral("method")).toString() != QLatin1String("GET"))
            continue;
        const bool directory = path.startsWith(QLatin1String("/unit/")) || path.startsWith(QLatin1String("/api/org/"))
                            || path.startsWith(QLatin1String("/api/class/")) || path.startsWith(QLatin1String("/api/student/"))
                            || path == QLatin1String("/user/unitlist") || path == QLatin1String("/class/classcourse");
        if (!directory)
            continue;
        ++directoryPaths;
        const HttpResult refused = http().get(path + QStringLiteral("?unitid=1001&uid=100001"));
        EXPECT_EQ(refused.status, 401) << path.toStdString();
        EXPECT_TRUE(refused.hasMessage()) << path.toStdString();
    }
    EXPECT_EQ(directoryPaths, 12 + 7 + 7 + 2 + 1); // the last: the guide's student search
    for (const auto& account : server().demoAccounts()) {
        if (account.name == QStringLiteral("陈晓彤")) {
            EXPECT_FALSE(jobNumberLogin(account.jobNumber, account.password).isEmpty());
        }
    }
    EXPECT_EQ(accountLogin(seed::kTeacherAccount, seed::kTeacherPassword).status, 200);
}
