// The region and school reference data: look-ups over the shipped database and over small
// fixtures, the stored copy's size check and upgrade, and the enrolment years.
#include "register/core/RegionDao.h"

#include "foundation/db/DbQueue.h"

#include "platform/Bundle.h"
#include "platform/Clock.h"
#include "platform/PropertyList.h"
#include "platform/Sandbox.h"
#include "platform/VirtualClock.h"

#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kBuiltResources = QStringLiteral(TOVANE_RESOURCES_DIR);

QString storedCopy()
{
    return QDir(platform::Sandbox::documentsDirectory()).filePath(RegionDao::kDatabaseName);
}

QStringList names(const QList<QNSectionDataModel>& regions)
{
    QStringList shown;
    for (const auto& region : regions)
        shown << region.nameSetion;
    return shown;
}

QStringList names(const QList<SchoolModel>& schools)
{
    QStringList shown;
    for (const auto& school : schools)
        shown << school.name;
    return shown;
}

// A file of exactly that many bytes.
void writeFileOfSize(const QString& path, qint64 size)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(QByteArray(size, 'x')), size);
}

// A region database of our own: the three tables, with the statements given.
void writeDatabase(const QString& path, const QString& inserts)
{
    auto queue = DbQueue::databaseQueueWithPath(path);
    ASSERT_TRUE(queue);
    queue->inDatabase([&](DbConnection& db) {
        ASSERT_TRUE(db.executeStatements(
            QStringLiteral("CREATE TABLE administrative_regions_item (code TEXT, level INTEGER, name TEXT, suffix TEXT);"
                           "CREATE TABLE school_items (school_code TEXT, school_name TEXT);"
                           "CREATE TABLE university_college (UNITCODE TEXT, UNITNAME TEXT);")
            + inserts));
    });
    queue->close();
}

// Each test in a sandbox of its own, with the resources as the build makes them.
class RegionDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Bundle::setMainResourcePath(kBuiltResources); }
    void TearDown() override { platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_SOURCE_DIR "/resources")); }

    testsupport::TempSandbox sandbox;
    testsupport::TempDir dir;
};

} // namespace

TEST_F(RegionDatabaseTest, FullPlaceNamesPadShortCodesAndIgnoreWhatIsNoCode)
{
    const RegionDao regions(RegionDao::installDatabase());
    const struct {
        QVariant code;
        QString name;
    } cases[] = {
        {QStringLiteral("35"), QStringLiteral("福建省")},
        {QStringLiteral("350"), QStringLiteral("福建省")},
        {QStringLiteral("3502"), QStringLiteral("福建省厦门市")}, // padded to the city 350200
        {QStringLiteral("35020"), QStringLiteral("福建省厦门市")},
        {QStringLiteral("350200"), QStringLiteral("福建省厦门市")},
        {QStringLiteral("350203"), QStringLiteral("福建省厦门市思明区")},
        {QStringLiteral("350299"), QStringLiteral("福建省厦门市")}, // an unknown district adds nothing
        {QStringLiteral("3"), QString()},
        {QString(), QString()},
        {QVariant(350203), QString()},
        {QVariant::fromValue(nullptr), QString()},
        {QStringLiteral("35' OR '1'='1"), QStringLiteral("福建省")},
    };
    for (const auto& row : cases)
        EXPECT_EQ(regions.getFullSectionNameWithCode(row.code), row.name) << row.code.toString().toStdString();
    EXPECT_EQ(regions.getCorrespondingOneResultWithCode(QStringLiteral("350200"), 2), QStringLiteral("厦门市"));
    EXPECT_EQ(regions.getCorrespondingOneResultWithCode(QStringLiteral("350200"), 1), QString());
}

TEST_F(RegionDatabaseTest, ThreeLevelsOfRegionsByTheirCodesPrefixes)
{
    const RegionDao regions(RegionDao::installDatabase());
    const auto xiamen = regions.getRegionDataWithCode(QStringLiteral("350200"));
    EXPECT_EQ(names(xiamen), (QStringList{QStringLiteral("思明区"), QStringLiteral("海沧区"), QStringLiteral("湖里区"),
                                          QStringLiteral("集美区"), QStringLiteral("同安区"), QStringLiteral("翔安区")}));
    EXPECT_EQ(xiamen.first().code, QStringLiteral("350203"));
    EXPECT_EQ(xiamen.first().level, 3);
    EXPECT_TRUE(xiamen.first().sectionType.isEmpty());
    EXPECT_EQ(regions.getRegionDataWithCode(QStringLiteral("3502xx")).size(), 6); // only four characters count
    const auto fujian = regions.getCityDataWithCode(QStringLiteral("35"));
    EXPECT_TRUE(names(fujian).contains(QStringLiteral("厦门市")));
    for (const auto& city : fujian)
        EXPECT_EQ(city.level, 2);
    // Too short to name a province or a city: nothing, not every row.
    EXPECT_TRUE(regions.getCityDataWithCode(QStringLiteral("3")).isEmpty());
    EXPECT_TRUE(regions.getRegionDataWithCode(QStringLiteral("350")).isEmpty());
    EXPECT_TRUE(regions.getRegionDataWithCode(QStringLiteral("35%_")).isEmpty());
}

TEST_F(RegionDatabaseTest, SchoolSearchMatchesTheTypedTextLiterally)
{
    const QString path = QDir(dir.path()).filePath(QStringLiteral("regions.db"));
    writeDatabase(path, QStringLiteral("INSERT INTO school_items VALUES ('1', '100%中学'), ('2', '1000中学'),"
                                       "('3', 'a_b学校'), ('4', 'axb学校'), ('5', 'a/b学校'), ('6', 'O''Neil学校'),"
                                       "('7', '第一  中学'), ('8', '第一中学');"));
    const RegionDao regions(path);
    const struct {
        QString typed;
        QStringList found;
    } cases[] = {
        {QStringLiteral("100%"), {QStringLiteral("100%中学")}},
        {QStringLiteral("a_b"), {QStringLiteral("a_b学校")}},
        {QStringLiteral("/"), {QStringLiteral("a/b学校")}},
        {QStringLiteral("'"), {QStringLiteral("O'Neil学校")}},
        {QStringLiteral("\t 中学 "), {QStringLiteral("100%中学"), QStringLiteral("1000中学"), QStringLiteral("第一  中学"),
                                        QStringLiteral("第一中学")}},
        {QStringLiteral("一  中"), {QStringLiteral("第一  中学")}}, // spaces inside the text count
        {QStringLiteral("  "), {}},
        {QString(), {}},
        {QStringLiteral("大学"), {}},
    };
    for (const auto& row : cases)
        EXPECT_EQ(names(regions.getHighSchoolResultWithInputString(row.typed)), row.found) << row.typed.toStdString();
    EXPECT_EQ(regions.getHighSchoolResultWithInputString(QStringLiteral("'")).first(),
              SchoolModel::initWithCode(QStringLiteral("6"), QStringLiteral("O'Neil学校")));
}

TEST_F(RegionDatabaseTest, UnknownCollegeAnswersNothingUnknownSchoolEmptyText)
{
    const QString path = QDir(dir.path()).filePath(QStringLiteral("regions.db"));
    writeDatabase(path, QStringLiteral("INSERT INTO school_items VALUES ('S1', '一中'), ('S1', '一中新址'), ('S2', '一中');"
                                       "INSERT INTO university_college VALUES ('C1', '旧学院'), ('C1', '新学院'), ('C2', '法学院');"));
    const RegionDao regions(path);
    EXPECT_EQ(regions.getAcademyNameWithCode(QStringLiteral("C1")), QStringLiteral("新学院")); // the last row
    EXPECT_EQ(regions.getAcademyNameWithCode(QStringLiteral("C9")), std::nullopt);
    EXPECT_EQ(regions.getAcademyNameWithCode(QVariant(1)), QString());
    EXPECT_EQ(regions.getHighSchoolNameWithCode(QStringLiteral("S1")), QStringLiteral("一中新址"));
    EXPECT_EQ(regions.getHighSchoolNameWithCode(QStringLiteral("S9")), QString());
    EXPECT_EQ(regions.getHighSchoolNameWithCode(QVariant(1)), QString());
    EXPECT_EQ(regions.getHighSchoolCodeWithName(QStringLiteral("一中")), QStringLiteral("S1")); // the first row
    EXPECT_EQ(regions.getHighSchoolCodeWithName(QStringLiteral("一")), QString());
    EXPECT_EQ(regions.getAllAcademyDatas(),
              (QList<SchoolModel>{SchoolModel::initWithCode(QStringLiteral("C1"), QStringLiteral("旧学院")),
                                  SchoolModel::initWithCode(QStringLiteral("C1"), QStringLiteral("新学院")),
                                  SchoolModel::initWithCode(QStringLiteral("C2"), QStringLiteral("法学院"))}));
}

TEST_F(RegionDatabaseTest, TheShippedDatabaseHoldsTheDemoSchoolsAndColleges)
{
    const RegionDao regions(RegionDao::installDatabase());
    EXPECT_EQ(regions.getHighSchoolNameWithCode(QStringLiteral("35020001")), QStringLiteral("厦门第一中学"));
    EXPECT_EQ(regions.getHighSchoolCodeWithName(QStringLiteral("青岛第一中学")), QStringLiteral("37020002"));
    EXPECT_EQ(regions.getAcademyNameWithCode(QStringLiteral("11")), QStringLiteral("计算机学院"));
    EXPECT_EQ(regions.getAcademyNameWithCode(QStringLiteral("100")), QStringLiteral("数学学院"));
    EXPECT_EQ(regions.getAcademyNameWithCode(QStringLiteral("130")), QStringLiteral("生命科学学院2"));
    const QList<SchoolModel> colleges = regions.getAllAcademyDatas();
    EXPECT_EQ(colleges.size(), 63);
    // The college sheet shows them by name: no two may share one.
    QStringList names;
    for (const SchoolModel& college : colleges)
        names << college.name;
    names.removeDuplicates();
    EXPECT_EQ(names.size(), colleges.size());
    EXPECT_GT(QFileInfo(storedCopy()).size(), RegionDao::kMinimumStoredSize);
}

TEST_F(RegionDatabaseTest, AStoredCopyAboveTheMinimumSizeIsKept)
{
    const struct {
        qint64 size; // -1: no stored copy
        bool kept;
    } cases[] = {{-1, false}, {0, false}, {RegionDao::kMinimumStoredSize, false}, {RegionDao::kMinimumStoredSize + 1, true}};
    for (const auto& row : cases) {
        QFile::remove(storedCopy());
        if (row.size >= 0)
            writeFileOfSize(storedCopy(), row.size);
        EXPECT_EQ(RegionDao::installDatabase(), storedCopy());
        EXPECT_EQ(QFileInfo(storedCopy()).size() == row.size, row.kept) << row.size;
        EXPECT_EQ(RegionDao(storedCopy()).getProvinceData().isEmpty(), row.kept) << row.size;
    }
}

TEST_F(RegionDatabaseTest, UpgradeReplacesTheCopyOnlyForOldVersions)
{
    const struct {
        int oldVersion;
        bool copyExists;
        bool replaced;
    } cases[] = {{25, true, true}, {3, true, true}, {26, true, false}, {27, true, false}, {25, false, false}};
    for (const auto& row : cases) {
        QFile::remove(storedCopy());
        if (row.copyExists)
            writeFileOfSize(storedCopy(), RegionDao::kMinimumStoredSize + 1);
        EXPECT_TRUE(RegionDao::doUpdateDb(row.oldVersion)) << row.oldVersion;
        EXPECT_EQ(QFileInfo::exists(storedCopy()), row.copyExists) << row.oldVersion;
        if (row.copyExists)
            EXPECT_EQ(QFileInfo(storedCopy()).size() != RegionDao::kMinimumStoredSize + 1, row.replaced) << row.oldVersion;
    }
}

TEST_F(RegionDatabaseTest, EnrolmentYearsFromTheResourceOrTheCalendarYear)
{
    const QDateTime lateDecember(QDate(2025, 12, 29), QTime(12, 0), Qt::UTC);
    const QDateTime newYear(QDate(2027, 1, 1), QTime(12, 0), Qt::UTC);
    // Both days lie in the week-based year 2026, which must not stand for either calendar year.
    for (const QDateTime& day : {lateDecember, newYear}) {
        int weekYear = 0;
        day.date().weekNumber(&weekYear);
        ASSERT_EQ(weekYear, 2026);
    }
    const struct {
        QVariant currentYear; // invalid: no key
        QDateTime now;
        QStringList years;
    } cases[] = {
        {2030, lateDecember, {QStringLiteral("2030"), QStringLiteral("2029"), QStringLiteral("2028"), QStringLiteral("2027")}},
        {0, lateDecember, {QStringLiteral("2025"), QStringLiteral("2024"), QStringLiteral("2023"), QStringLiteral("2022")}},
        {-4, lateDecember, {QStringLiteral("2025"), QStringLiteral("2024"), QStringLiteral("2023"), QStringLiteral("2022")}},
        {QVariant(), lateDecember, {QStringLiteral("2025"), QStringLiteral("2024"), QStringLiteral("2023"), QStringLiteral("2022")}},
        {0, newYear, {QStringLiteral("2027"), QStringLiteral("2026"), QStringLiteral("2025"), QStringLiteral("2024")}},
        {QVariant(), newYear, {QStringLiteral("2027"), QStringLiteral("2026"), QStringLiteral("2025"), QStringLiteral("2024")}},
    };
    auto clock = std::make_shared<platform::VirtualClock>();
    platform::Clock::setShared(clock);
    platform::Bundle::setMainResourcePath(dir.path());
    const RegionDao regions(QDir(dir.path()).filePath(QStringLiteral("regions.db")));
    const QString plist = QDir(dir.path()).filePath(RegionDao::kCurrentYearName);
    for (const auto& row : cases) {
        QVariantMap content{{QStringLiteral("other"), 1}};
        if (row.currentYear.isValid())
            content.insert(QStringLiteral("current_year"), row.currentYear);
        ASSERT_TRUE(platform::PropertyList::writeFile(plist, content, platform::PropertyListFormat::Xml));
        clock->setWallTime(row.now);
        EXPECT_EQ(regions.getSchoolStudentAllGrade(), row.years) << row.currentYear.toInt();
    }
    platform::Clock::setShared(platform::makeRealClock());
}

// The shipped resource names no year: the list moves with the clock, so in the school year
// 2024/25 it holds 2021, the grade of the demo's own classes.
TEST_F(RegionDatabaseTest, TheShippedResourceLeavesTheEnrolmentYearsToTheClock)
{
    const struct {
        QDate day;
        QStringList years;
    } cases[] = {
        {QDate(2024, 10, 15), {QStringLiteral("2024"), QStringLiteral("2023"), QStringLiteral("2022"), QStringLiteral("2021")}},
        {QDate(2026, 12, 29), {QStringLiteral("2026"), QStringLiteral("2025"), QStringLiteral("2024"), QStringLiteral("2023")}},
    };
    auto clock = std::make_shared<platform::VirtualClock>();
    platform::Clock::setShared(clock);
    const RegionDao regions(RegionDao::installDatabase());
    for (const auto& row : cases) {
        clock->setWallTime(QDateTime(row.day, QTime(12, 0), Qt::UTC));
        EXPECT_EQ(regions.getSchoolStudentAllGrade(), row.years) << row.day.toString(Qt::ISODate).toStdString();
    }
    platform::Clock::setShared(platform::makeRealClock());
}

TEST_F(RegionDatabaseTest, ImportAppendsTheSchoolSourceOnce)
{
    const QString path = QDir(dir.path()).filePath(QStringLiteral("regions.db"));
    writeDatabase(path, {});
    const RegionDao regions(path);
    EXPECT_TRUE(regions.getHighSchoolResultWithInputString(QStringLiteral("中学")).isEmpty());
    regions.insertDatas();
    const auto found = regions.getHighSchoolResultWithInputString(QStringLiteral("厦门"));
    EXPECT_EQ(found, (QList<SchoolModel>{SchoolModel::initWithCode(QStringLiteral("35020001"), QStringLiteral("厦门第一中学")),
                                         SchoolModel::initWithCode(QStringLiteral("35020002"), QStringLiteral("厦门双十中学"))}));
    EXPECT_EQ(regions.getHighSchoolResultWithInputString(QStringLiteral("学")).size(), 16);
}

// The shared object: the one reader of the stored copy, which an upgrade swaps under it.
class SharedRegionDatabaseTest : public RegionDatabaseTest {};

TEST_F(SharedRegionDatabaseTest, AnUpgradeLetsTheNextReadSeeTheNewFile)
{
    // An older edition, large enough to be kept at start, with one province of its own.
    writeDatabase(storedCopy(), QStringLiteral("INSERT INTO administrative_regions_item VALUES ('990000', 1, '旧', '省');"
                                               "CREATE TABLE padding (b BLOB); INSERT INTO padding VALUES (zeroblob(420000));"));
    const auto shared = RegionDao::shareRegionDao();
    ASSERT_EQ(RegionDao::shareRegionDao(), shared);
    ASSERT_EQ(names(shared->getProvinceData()), QStringList{QStringLiteral("旧省")});
    EXPECT_TRUE(RegionDao::doUpdateDb(26));
    EXPECT_EQ(names(shared->getProvinceData()), QStringList{QStringLiteral("旧省")});
    EXPECT_TRUE(RegionDao::doUpdateDb(25));
    const auto provinces = shared->getProvinceData();
    ASSERT_GE(provinces.size(), 30);
    EXPECT_EQ(provinces.first().nameSetion, QStringLiteral("北京市"));
    EXPECT_EQ(shared->getFullSectionNameWithCode(QStringLiteral("350203")), QStringLiteral("福建省厦门市思明区"));
}
