// Province and city pickers (region database and property list) and the text-field limits.
#include "ui_framework/picker/CityActionSheetPicker.h"
#include "ui_framework/picker/NativeActionSheetPicker.h"
#include "ui_framework/view/InsetsTextField.h"
#include "ui_framework/view/TextFieldLengthLimit.h"

#include "register/core/RegionDao.h"

#include "foundation/db/DbQueue.h"

#include "platform/Bundle.h"
#include "platform/Sandbox.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

// The built resources, where the region database is made from its SQL.
class BuiltResources : public ::testing::Test {
protected:
    void SetUp() override { platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR)); }
    void TearDown() override { platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_SOURCE_DIR "/resources")); }
};

QStringList names(const QList<QNSectionDataModel>& regions)
{
    QStringList shown;
    for (const auto& region : regions)
        shown << region.nameSetion;
    return shown;
}

} // namespace

TEST_F(BuiltResources, RegionDatabaseIsInstalledAndQueried)
{
    const QString stored = RegionDao::installDatabase();
    ASSERT_EQ(stored, QDir(platform::Sandbox::documentsDirectory()).filePath(RegionDao::kDatabaseName));
    const RegionDao regions(stored);
    const auto provinces = regions.getProvinceData();
    ASSERT_GE(provinces.size(), 30);
    EXPECT_EQ(provinces.first().code, QStringLiteral("110000"));
    EXPECT_EQ(provinces.first().nameSetion, QStringLiteral("北京市"));
    EXPECT_EQ(provinces.first().level, 1);
    const auto guangdong = regions.getCityDataWithCode(QStringLiteral("440000"));
    EXPECT_EQ(names(guangdong), (QStringList{QStringLiteral("广州市"), QStringLiteral("深圳市"), QStringLiteral("珠海市"),
                                             QStringLiteral("汕头市")}));
    EXPECT_EQ(guangdong.first().level, 2);
    // The prefix is a bound value: quotes and wildcards in it match only themselves.
    EXPECT_TRUE(regions.getCityDataWithCode(QStringLiteral("%")).isEmpty());
    EXPECT_TRUE(regions.getCityDataWithCode(QStringLiteral("' OR 1=1 --")).isEmpty());
    EXPECT_TRUE(regions.getCityDataWithCode(QString()).isEmpty());
}

TEST_F(BuiltResources, ASmallStoredCopyIsReplacedByTheResource)
{
    const QString stored = QDir(platform::Sandbox::documentsDirectory()).filePath(RegionDao::kDatabaseName);
    QFile file(stored);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("an old, small edition");
    file.close();
    EXPECT_EQ(RegionDao::installDatabase(), stored);
    EXPECT_FALSE(RegionDao(stored).getProvinceData().isEmpty());
}

TEST_F(BuiltResources, NativePickerReadsEveryProvinceAndItsCities)
{
    const RegionDao regions(RegionDao::installDatabase());
    NativeActionSheetPicker picker(regions);
    ASSERT_EQ(picker.sourceCitys().size(), picker.provinces().size());
    EXPECT_EQ(picker.numberOfComponentsInPickerView(nullptr), 2);
    EXPECT_EQ(picker.selectedProvince()->nameSetion, QStringLiteral("北京市"));
    EXPECT_EQ(picker.selectedCity()->nameSetion, QStringLiteral("北京市"));

    UIPickerView view(QRectF(0, 0, 320, 216));
    view.setDataSource(&picker);
    view.setDelegate(&picker);
    picker.configurePickerView(&view);
    const int guangdong = int(picker.provinces().indexOf(
        *std::find_if(picker.provinces().cbegin(), picker.provinces().cend(),
                      [](const QNSectionDataModel& p) { return p.code == QStringLiteral("440000"); })));
    picker.didSelectRow(&view, 2, 1); // a city row of Beijing beyond its one city: none
    EXPECT_FALSE(picker.selectedCity());
    picker.didSelectRow(&view, guangdong, 0);
    EXPECT_EQ(view.selectedRowInComponent(1), 0);
    EXPECT_EQ(picker.numberOfRowsInComponent(&view, 1), 4);
    EXPECT_EQ(picker.titleForRow(&view, 1, 1), QStringLiteral("深圳市"));
    EXPECT_EQ(picker.selectedCity()->nameSetion, QStringLiteral("广州市"));
    picker.didSelectRow(&view, 1, 1);

    std::optional<QNSectionDataModel> doneProvince, doneCity;
    picker.setDoneBlock([&](const auto& province, const auto& city) {
        doneProvince = province;
        doneCity = city;
    });
    picker.actionSheetPickerDidSucceed();
    EXPECT_EQ(doneProvince->code, QStringLiteral("440000"));
    EXPECT_EQ(doneCity->code, QStringLiteral("440300"));
}

TEST(RegionDaoTest, AnEmptyDatabaseOrAProvinceWithoutCitiesGivesEmptyColumns)
{
    testsupport::TempDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("regions.db"));
    auto queue = DbQueue::databaseQueueWithPath(path);
    ASSERT_TRUE(queue);
    queue->inDatabase([](DbConnection& db) {
        ASSERT_TRUE(db.executeStatements(QStringLiteral(
            "CREATE TABLE administrative_regions_item (code TEXT, level INTEGER, name TEXT, suffix TEXT);")));
    });
    EXPECT_TRUE(NativeActionSheetPicker(RegionDao(path)).provinces().isEmpty());
    queue->inDatabase([](DbConnection& db) {
        ASSERT_TRUE(db.executeUpdate(QStringLiteral("INSERT INTO administrative_regions_item VALUES (?, 1, ?, ?)"),
                                     {QStringLiteral("990000"), QStringLiteral("无城"), QStringLiteral("省")}));
    });
    queue->close();
    NativeActionSheetPicker picker{RegionDao(path)};
    ASSERT_EQ(picker.provinces().size(), 1);
    EXPECT_TRUE(picker.cities().isEmpty());
    EXPECT_FALSE(picker.selectedCity());
    EXPECT_EQ(picker.selectedProvince()->nameSetion, QStringLiteral("无城省"));
}

TEST(CityPickerTest, ReadsTheBundledPropertyList)
{
    CityActionSheetPicker picker;
    ASSERT_GE(picker.provinces().size(), 30);
    EXPECT_EQ(picker.provinces().first(), QStringLiteral("北京市"));
    UIPickerView view(QRectF(0, 0, 320, 216));
    view.setDataSource(&picker);
    view.setDelegate(&picker);
    picker.configurePickerView(&view);
    EXPECT_EQ(picker.location().province, QStringLiteral("北京市"));
    EXPECT_EQ(picker.location().city, QStringLiteral("北京市"));
}

TEST(CityPickerTest, LocationsFallBackToTheFirstListedPlace)
{
    auto entry = [](const QString& state, const QStringList& cities) {
        QVariantList list;
        for (const QString& city : cities)
            list << QVariantMap{{QStringLiteral("city"), city}};
        return QVariantMap{{QStringLiteral("State"), state}, {QStringLiteral("Cities"), list}};
    };
    const QVariantList source{entry(QStringLiteral("浙江省"), {QStringLiteral("杭州市"), QStringLiteral("宁波市")}),
                              entry(QStringLiteral("广东省"), {QStringLiteral("广州市"), QStringLiteral("深圳市")}),
                              entry(QStringLiteral("台湾省"), {})};
    struct Case {
        QString province, city;
        QString expectedProvince, expectedCity;
        int provinceRow, cityRow;
    };
    const Case cases[] = {
        {QStringLiteral("广东省\n  "), QStringLiteral(" 深圳市\r\n"), QStringLiteral("广东省"), QStringLiteral("深圳市"), 1, 1},
        {QStringLiteral("广东省"), QStringLiteral("杭州市"), QStringLiteral("广东省"), QStringLiteral("广州市"), 1, 0},
        {QStringLiteral("西藏"), QStringLiteral("拉萨"), QStringLiteral("浙江省"), QStringLiteral("杭州市"), 0, 0},
        {QString(), QString(), QStringLiteral("浙江省"), QStringLiteral("杭州市"), 0, 0},
        {QStringLiteral("台湾省"), QString(), QStringLiteral("台湾省"), QString(), 2, -1}, // an empty city column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.province.toStdString());
        CityActionSheetPicker picker(source);
        UIPickerView view(QRectF(0, 0, 320, 216));
        view.setDataSource(&picker);
        view.setDelegate(&picker);
        picker.configurePickerView(&view);
        picker.setLocation(ZqLocation::locationWithProvince(c.province, c.city));
        EXPECT_EQ(picker.location().province, c.expectedProvince);
        EXPECT_EQ(picker.location().city, c.expectedCity);
        EXPECT_EQ(view.selectedRowInComponent(0), c.provinceRow);
        EXPECT_EQ(view.selectedRowInComponent(1), c.cityRow);
    }
    CityActionSheetPicker picker(source);
    UIPickerView view(QRectF(0, 0, 320, 216));
    view.setDataSource(&picker);
    view.setDelegate(&picker);
    picker.configurePickerView(&view);
    picker.didSelectRow(&view, 1, 0);
    EXPECT_EQ(picker.location().city, QStringLiteral("广州市"));
    picker.didSelectRow(&view, 1, 1);
    ZqLocation done;
    picker.setDoneBlock([&](const ZqLocation& location) { done = location; });
    picker.actionSheetPickerDidSucceed();
    EXPECT_EQ(done.province, QStringLiteral("广东省"));
    EXPECT_EQ(done.city, QStringLiteral("深圳市"));
}

TEST(TextFieldLimitTest, ButtonRowRefusesTypingFromItsLimit)
{
    struct Case {
        NSRange range;
        QString replacement;
        bool accepted;
    };
    const Case cases[] = {
        {{49, 0}, QStringLiteral("a"), true},
        {{50, 0}, QStringLiteral("a"), false},
        {{50, 1}, QString(), true},                                 // deleting
        {{60, 0}, QStringLiteral("\n"), true},                      // return
        {{10, 0}, QString(200, u'x'), true},                        // a paste before the limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range.location);
        EXPECT_EQ(textfieldlimit::shouldChangeWithinLimit(c.range, c.replacement, 50), c.accepted);
    }
}

TEST(TextFieldLimitTest, CaptionRowCutsPastesOnWholeCharacters)
{
    const QString emoji = QStringLiteral("\U0001F600"); // two UTF-16 units
    struct Case {
        const char* what;
        QString text;
        NSRange range;
        QString replacement;
        bool accept;
        std::optional<QString> result;
        bool resigns;
    };
    const QString ninety(90, u'a');
    const Case cases[] = {
        {"paste of 30 into 90 keeps 10", ninety, {90, 0}, QString(30, u'b'), false, ninety + QString(10, u'b'), true},
        {"a pair across the limit is left out", ninety, {90, 0}, QString(9, u'b') + emoji + QStringLiteral("c"), false,
         ninety + QString(9, u'b'), true},
        {"a pair just inside the limit is kept", ninety, {90, 0}, QString(8, u'b') + emoji + QStringLiteral("c"), false,
         ninety + QString(8, u'b') + emoji, true},
        {"a text set too long is cut at the next key", QString(120, u'a'), {120, 0}, QStringLiteral("x"), false,
         QString(100, u'a'), false},
        {"a long text cut before a pair", QString(99, u'a') + emoji, {101, 0}, QStringLiteral("x"), false, QString(99, u'a'), false},
        {"typing within the limit", QStringLiteral("abc"), {3, 0}, QStringLiteral("d"), true, std::nullopt, false},
        {"deleting", QString(100, u'a'), {99, 1}, QString(), true, std::nullopt, false},
        {"typing at the limit with no room", QString(100, u'a'), {100, 0}, QStringLiteral("d"), false, QString(100, u'a'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto decision = textfieldlimit::shouldChangeCuttingToLimit(c.text, c.range, c.replacement, 100);
        EXPECT_EQ(decision.accept, c.accept);
        EXPECT_EQ(decision.replacementText, c.result);
        EXPECT_EQ(decision.resignFirstResponder, c.resigns);
    }
}

TEST(TextFieldLimitTest, InsetsTextFieldInsetsItsText)
{
    InsetsTextField field(QRectF(0, 0, 200, 40));
    EXPECT_EQ(field.textRectForBounds(QRectF(0, 0, 200, 40)), QRectF(5, 0, 172, 40));
    EXPECT_EQ(field.editingRectForBounds(QRectF(0, 0, 200, 40)), QRectF(5, 0, 172, 40));
}
