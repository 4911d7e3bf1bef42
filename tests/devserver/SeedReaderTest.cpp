#include "devserver/core/DevServer.h"
#include "devserver/core/detail/SeedReader.h"

#include "testsupport/TempDir.h"

#include <QFile>
#include <QSet>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using devserver::detail::DemoData;
using devserver::detail::Identity;
using devserver::detail::SeedReader;

namespace {

QJsonObject builtInSeed()
{
    QFile file(QStringLiteral(TOVANE_SOURCE_DIR "/devserver/seed/demo.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Changes one member deep inside the seed: path like {"accounts", 0, "identities", 0}.
QJsonObject withChange(QJsonObject seed, const std::function<void(QJsonObject&)>& change)
{
    change(seed);
    return seed;
}

QJsonObject firstAccount(const QJsonObject& seed)
{
    return seed.value(QStringLiteral("accounts")).toArray().at(0).toObject();
}

void setFirstAccount(QJsonObject& seed, const QJsonObject& account)
{
    QJsonArray accounts = seed.value(QStringLiteral("accounts")).toArray();
    accounts[0] = account;
    seed.insert(QStringLiteral("accounts"), accounts);
}

void setFirstIdentity(QJsonObject& seed, const QString& key, const QJsonValue& value)
{
    QJsonObject account = firstAccount(seed);
    QJsonArray identities = account.value(QStringLiteral("identities")).toArray();
    QJsonObject identity = identities.at(0).toObject();
    identity.insert(key, value);
    identities[0] = identity;
    account.insert(QStringLiteral("identities"), identities);
    setFirstAccount(seed, account);
}

} // namespace

TEST(SeedReader, TheBuiltInSeedHoldsAUniversityWithItsPeople)
{
    const auto read = SeedReader::readFile(QStringLiteral(":/devserver/seed/demo.json"));
    ASSERT_TRUE(read) << read.error().localizedDescription().toStdString();
    const DemoData& data = read.value();
    EXPECT_EQ(data.unit.id, 1001u);
    EXPECT_FALSE(data.departments.empty());
    EXPECT_FALSE(data.classes.empty());
    int students = 0, staff = 0, parents = 0, withPassAccount = 0;
    for (const auto& person : data.people) {
        EXPECT_FALSE(person.password.isEmpty());
        EXPECT_TRUE(person.name.front().script() == QChar::Script_Han) << person.name.toStdString();
        withPassAccount += person.passAccount.isEmpty() ? 0 : 1;
        for (const auto& identity : person.identities) {
            students += identity.type == Identity::Student;
            staff += identity.type == Identity::Staff;
            parents += identity.type == Identity::Parent;
        }
    }
    // 30 in classes 2101, 2201 and 2301, 64 in class 2102 of the seeded relations, and the 17
    // freshmen of class 2501.
    EXPECT_EQ(students, 111);
    EXPECT_GE(staff, 5);
    EXPECT_GE(parents, 5);
    EXPECT_GT(withPassAccount, 30);
    EXPECT_GE(data.groups.size(), 3u);
}

// A process keeps the seed file it read last, for the next backend started from it; a file
// changed since is read again.
TEST(SeedReader, EachBackendStartsFromItsSeedFileAsTheFileIsNow)
{
    QFile builtIn(QStringLiteral(TOVANE_SOURCE_DIR "/devserver/seed/demo.json"));
    ASSERT_TRUE(builtIn.open(QIODevice::ReadOnly));
    const QByteArray demo = builtIn.readAll();
    testsupport::TempDir folder;
    devserver::DevServerOptions options;
    options.stateFolder = folder.filePath(QStringLiteral("state"));
    options.seedFile = folder.filePath(QStringLiteral("seed.json"));
    const auto write = [&](const QByteArray& bytes) {
        QFile file(options.seedFile);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    };
    const auto starts = [&] { return bool(devserver::DevServer::start(options)); };

    ASSERT_TRUE(write(demo));
    EXPECT_TRUE(starts());
    EXPECT_TRUE(starts()) << "the same file again";
    ASSERT_TRUE(write("{\"unit\": 1}"));
    EXPECT_FALSE(starts()) << "the changed file is read, not the one read before";
    ASSERT_TRUE(write(demo));
    EXPECT_TRUE(starts());
}

TEST(SeedReader, RefusesASeedThatDoesNotHoldTogether)
{
    const QJsonObject seed = builtInSeed();
    const struct {
        const char* what;
        QJsonObject seed;
        const char* problem;
    } cases[] = {
        {"a uid twice", withChange(seed, [](QJsonObject& s) { setFirstIdentity(s, QStringLiteral("uid"), 100002); }),
         "appears twice"},
        {"a job number twice",
         withChange(seed, [](QJsonObject& s) { setFirstIdentity(s, QStringLiteral("workId"), QStringLiteral("T2002")); }),
         "appears twice"},
        {"a student in no class", withChange(seed, [](QJsonObject& s) {
             setFirstIdentity(s, QStringLiteral("type"), 2);
             setFirstIdentity(s, QStringLiteral("studentId"), QStringLiteral("S1"));
         }),
         "no class"},
        {"a child who is no student",
         withChange(seed, [](QJsonObject& s) { setFirstIdentity(s, QStringLiteral("children"), QJsonArray{200002}); }),
         "is no student"},
        {"a pass account without its wemUid", withChange(seed, [](QJsonObject& s) {
             QJsonObject account = firstAccount(s);
             account.remove(QStringLiteral("wemUid"));
             setFirstAccount(s, account);
         }),
         "wemUid"},
        {"a person without a password", withChange(seed, [](QJsonObject& s) {
             QJsonObject account = firstAccount(s);
             account.insert(QStringLiteral("password"), 123);
             setFirstAccount(s, account);
         }),
         "password"},
        {"an ID-card number with a wrong check character",
         withChange(seed, [](QJsonObject& s) { setFirstIdentity(s, QStringLiteral("idCardNo"), QStringLiteral("350200200301010011")); }),
         "check digit"},
        {"a group member who does not exist", withChange(seed, [](QJsonObject& s) {
             QJsonArray groups = s.value(QStringLiteral("groups")).toArray();
             QJsonObject group = groups.at(0).toObject();
             group.insert(QStringLiteral("members"), QJsonArray{999});
             groups[0] = group;
             s.insert(QStringLiteral("groups"), groups);
         }),
         "no member"},
    };
    for (const auto& c : cases) {
        const auto read = SeedReader::read(QJsonDocument(c.seed).toJson());
        ASSERT_FALSE(read) << c.what;
        EXPECT_TRUE(read.error().localizedDescription().contains(QLatin1String(c.problem)))
            << c.what << ": " << read.error().localizedDescription().toStdString();
    }
    EXPECT_FALSE(SeedReader::read("{\"unit\": "));
    EXPECT_FALSE(SeedReader::read("[]"));
    EXPECT_FALSE(SeedReader::readFile(QStringLiteral("/nonexistent/seed.json")));
}

TEST(SeedReader, EveryStudentSharesAGroupWithAnotherStudentAndOneDiscussionExists)
{
    const auto read = SeedReader::readFile(QStringLiteral(":/devserver/seed/demo.json"));
    ASSERT_TRUE(read);
    const DemoData& data = read.value();
    // The current intake (class 2501) has no groups yet: its students meet through the
    // freshman welcome.
    QSet<quint64> students;
    for (const auto& person : data.people)
        for (const auto& identity : person.identities)
            if (identity.type == Identity::Student && identity.classId != 2501)
                students.insert(identity.uid);
    QSet<quint64> withClassmate;
    int discussions = 0;
    for (const auto& group : data.groups) {
        discussions += group.isDiscussion() ? 1 : 0;
        const QList<quint64> members = group.members;
        const auto studentsHere = std::count_if(members.begin(), members.end(), [&](quint64 uid) { return students.contains(uid); });
        if (studentsHere < 2)
            continue;
        for (quint64 uid : members)
            if (students.contains(uid))
                withClassmate.insert(uid);
        EXPECT_FALSE(group.spell1.isEmpty()) << group.id;
    }
    EXPECT_EQ(withClassmate, students);
    EXPECT_EQ(discussions, 1);
}

TEST(SeedReader, EveryStudentHasARegionTheClientKnowsAHighSchoolOfItAndAValidIdCardNumber)
{
    QFile regions(QStringLiteral(TOVANE_REGION_SQL));
    ASSERT_TRUE(regions.open(QIODevice::ReadOnly));
    const QString sql = QString::fromUtf8(regions.readAll());
    for (const QString& file : {QStringLiteral(":/devserver/seed/demo.json"), QStringLiteral(TOVANE_UNIVERSITY_SEED)}) {
        const auto read = SeedReader::readFile(file);
        ASSERT_TRUE(read) << file.toStdString();
        QSet<QString> seen;
        int students = 0;
        for (const auto& person : read.value().people)
            for (const auto& identity : person.identities) {
                if (identity.type != Identity::Student)
                    continue;
                ++students;
                EXPECT_NE(person.gender, 0) << identity.uid;
                // The reader has checked the check character; the number starts with the home region.
                EXPECT_EQ(identity.idCardNo.left(6), identity.nativeCode) << identity.uid;
                EXPECT_TRUE(identity.highSchoolCode.startsWith(identity.nativeCode)) << identity.uid;
                seen.insert(identity.nativeCode);
            }
        EXPECT_GT(students, 0);
        for (const QString& code : seen)
            EXPECT_TRUE(sql.contains(QStringLiteral("('%1', 2, ").arg(code))) << code.toStdString() << " is no city of the region resource";
    }
}
