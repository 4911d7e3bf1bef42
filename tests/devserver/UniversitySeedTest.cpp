#include "devserver/core/detail/SeedReader.h"

#include "testsupport/TempDir.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

using devserver::detail::DemoData;
using devserver::detail::Identity;
using devserver::detail::SeedReader;

namespace {

QJsonObject demoSeed()
{
    QFile file(QStringLiteral(TOVANE_SOURCE_DIR "/devserver/seed/demo.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The demo seed with one member of one record of a list changed.
QJsonObject withMember(QJsonObject seed, const char* list, qsizetype index, const char* key, const QJsonValue& value)
{
    QJsonArray records = seed.value(QLatin1String(list)).toArray();
    QJsonObject record = records.at(index).toObject();
    record.insert(QLatin1String(key), value);
    records[index] = record;
    seed.insert(QLatin1String(list), records);
    return seed;
}

// The demo seed with a member of the first account's first identity changed.
QJsonObject withFirstIdentity(const QJsonObject& seed, const char* key, const QJsonValue& value)
{
    QJsonObject account = seed.value(QStringLiteral("accounts")).toArray().at(0).toObject();
    QJsonArray identities = account.value(QStringLiteral("identities")).toArray();
    QJsonObject identity = identities.at(0).toObject();
    identity.insert(QLatin1String(key), value);
    identities[0] = identity;
    account.insert(QStringLiteral("identities"), identities);
    QJsonObject changed = seed;
    QJsonArray accounts = changed.value(QStringLiteral("accounts")).toArray();
    accounts[0] = account;
    changed.insert(QStringLiteral("accounts"), accounts);
    return changed;
}

QByteArray generate(const QString& folder, int seed, int students, int staff)
{
    const QString out = folder + QStringLiteral("/u%1-%2-%3.json").arg(seed).arg(students).arg(staff);
    QProcess generator;
    generator.start(QStringLiteral(TOVANE_PYTHON),
                    {QStringLiteral(TOVANE_UNIVERSITY_GENERATOR), QStringLiteral("--seed"), QString::number(seed),
                     QStringLiteral("--students"), QString::number(students), QStringLiteral("--staff"), QString::number(staff),
                     QStringLiteral("--out"), out});
    EXPECT_TRUE(generator.waitForFinished(120000));
    EXPECT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();
    QFile file(out);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace

TEST(UniversitySeed, TheReaderAcceptsTheDeclaredOdditiesAndNoOthers)
{
    const QJsonObject seed = demoSeed();
    // Departments 10 (the top) and 11 to 14 under it; 11 has no sub-departments.
    const struct {
        const char* what;
        QJsonObject seed;
        const char* problem; // empty: accepted
    } cases[] = {
        {"a missing parent, not declared", withMember(seed, "departments", 1, "parent", 999), "no parent department 999"},
        {"a missing parent, declared",
         withMember(withMember(seed, "departments", 1, "parent", 999), "departments", 1, "orphan", true), ""},
        {"an orphan whose parent exists", withMember(seed, "departments", 1, "orphan", true), "declared an orphan"},
        {"a sub-count of 0 with sub-departments", withMember(seed, "departments", 0, "zeroSubcount", true), ""},
        {"a sub-count of 0 without any", withMember(seed, "departments", 1, "zeroSubcount", true), "no sub-departments"},
        {"two classes led", withFirstIdentity(seed, "masterOf", QJsonArray{2101, 2201}), ""},
        {"a class led that does not exist", withFirstIdentity(seed, "masterOf", QJsonArray{2101, 9}), "no class 9 to lead"},
        {"a course in a class that does not exist",
         withFirstIdentity(seed, "courses", QJsonArray{QJsonObject{{QStringLiteral("id"), 1}, {QStringLiteral("name"), QStringLiteral("体育")},
                                                                   {QStringLiteral("class"), 9}}}),
         "no class 9"},
        {"a second department that does not exist", withFirstIdentity(seed, "moreDepartments", QJsonArray{99}), "no second department"},
        {"a class with a grade's id", withMember(seed, "classes", 0, "id", 2022), "the same id as a grade"},
    };
    for (const auto& c : cases) {
        const auto read = SeedReader::read(QJsonDocument(c.seed).toJson());
        if (QByteArray(c.problem).isEmpty()) {
            EXPECT_TRUE(read) << c.what << ": " << read.error().localizedDescription().toStdString();
        } else {
            ASSERT_FALSE(read) << c.what;
            EXPECT_TRUE(read.error().localizedDescription().contains(QLatin1String(c.problem)))
                << c.what << ": " << read.error().localizedDescription().toStdString();
        }
    }
}

TEST(UniversitySeed, TheGeneratedUniversityKeepsTheDemoPeopleAndHoldsWhatWasAskedFor)
{
    const auto read = SeedReader::readFile(QStringLiteral(TOVANE_UNIVERSITY_SEED));
    ASSERT_TRUE(read) << read.error().localizedDescription().toStdString();
    const DemoData& data = read.value();
    int students = 0, staff = 0, secondDepartments = 0, highUids = 0;
    QStringList oddNames;
    const Identity* teacher = nullptr;
    const Identity* secondDepartmentDemo = nullptr;
    for (const auto& person : data.people) {
        if (person.name.contains(QLatin1Char('\'')) || person.name.contains(QLatin1Char('_')) || person.name.contains(QLatin1Char('%')))
            oddNames.append(person.name);
        for (const auto& identity : person.identities) {
            students += identity.type == Identity::Student;
            staff += identity.type == Identity::Staff;
            secondDepartments += !identity.moreDepartments.isEmpty();
            highUids += identity.uid > (quint64(1) << 32);
            if (identity.workId == QLatin1String("T2001"))
                teacher = &identity;
            if (identity.workId == QLatin1String("T2004"))
                secondDepartmentDemo = &identity;
        }
    }
    EXPECT_EQ(students, 2000);
    EXPECT_EQ(staff, 450 + 1) << "the asked-for staff and the demo's prize service outside their block";
    EXPECT_GT(secondDepartments, 5);
    EXPECT_GT(highUids, 100);
    EXPECT_EQ(oddNames.size(), 3);
    ASSERT_TRUE(teacher && secondDepartmentDemo);
    EXPECT_EQ(teacher->masterOf.size(), 2);
    EXPECT_GE(teacher->courses.size(), 2);
    EXPECT_EQ(secondDepartmentDemo->moreDepartments.size(), 1);
    EXPECT_EQ(data.unit.subUnits.size(), 14u);
    EXPECT_TRUE(data.quirks.classWithIdZero);
    EXPECT_NE(data.quirks.mateWithUidZero, 0u);
    EXPECT_TRUE(std::any_of(data.departments.begin(), data.departments.end(), [](const auto& d) { return d.orphan; }));
}

TEST(UniversitySeed, TheGeneratorGivesTheSameBytesForTheSameSeed)
{
    testsupport::TempDir folder;
    const QByteArray first = generate(folder.path(), 7, 300, 40);
    const QByteArray again = generate(folder.path(), 7, 300, 40);
    const QByteArray other = generate(folder.path(), 8, 300, 40);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    const auto read = SeedReader::read(first);
    ASSERT_TRUE(read) << read.error().localizedDescription().toStdString();
    int students = 0, staff = 0;
    for (const auto& person : read.value().people)
        for (const auto& identity : person.identities) {
            students += identity.type == Identity::Student;
            staff += identity.type == Identity::Staff;
        }
    EXPECT_EQ(students, 300);
    EXPECT_EQ(staff, 40 + 1);
}

TEST(UniversitySeed, TheGeneratorNeverHandsADemoUidToAStudent)
{
    // 9,000 students reach past 118069, the demo seed's prize service.
    testsupport::TempDir folder;
    const auto read = SeedReader::read(generate(folder.path(), 3, 9000, 40));
    ASSERT_TRUE(read) << read.error().localizedDescription().toStdString();
    QHash<quint64, int> holders;
    quint64 highestLowStudent = 0;
    for (const auto& person : read.value().people)
        for (const auto& identity : person.identities) {
            ++holders[identity.uid];
            if (identity.type == Identity::Student && identity.uid < (quint64(1) << 32))
                highestLowStudent = std::max(highestLowStudent, identity.uid);
        }
    EXPECT_GT(highestLowStudent, 118069u);
    EXPECT_EQ(holders.value(118069), 1);
    for (auto it = holders.begin(); it != holders.end(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key();
}
