#include "foundation/category/BundleExt.h"
#include "foundation/category/FileManagerExt.h"
#include "foundation/category/OtherUnit.h"
#include "foundation/fileconfig/ClientInfo.h"
#include "foundation/fileconfig/DeviceModel.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "platform/Bundle.h"
#include "platform/PropertyList.h"

#include "testsupport/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <limits>

namespace {

// A bundle folder with the given information entries and string tables.
QString makeBundle(const testsupport::TempDir& dir, const QVariantMap& info, const QString& infoPlistStrings = {})
{
    EXPECT_TRUE(platform::PropertyList::writeFile(dir.filePath(QStringLiteral("Info.plist")), info, platform::PropertyListFormat::Xml).ok());
    if (!infoPlistStrings.isNull()) {
        QDir(dir.path()).mkpath(QStringLiteral("zh-Hans.lproj"));
        QFile table(dir.filePath(QStringLiteral("zh-Hans.lproj/InfoPlist.strings")));
        EXPECT_TRUE(table.open(QIODevice::WriteOnly));
        table.write(infoPlistStrings.toUtf8());
    }
    return dir.path();
}

} // namespace

TEST(ClientInfo, PlatformComesFromTheApplicationId)
{
    struct Row {
        qulonglong appId;
        qulonglong platform;
    };
    for (const Row& row : {Row{1000132, 20}, Row{10, 0}, Row{7, 70}}) {
        const QVariantMap dictionary = ClientInfo::buildDictionary({{QStringLiteral("app_id"), row.appId}});
        EXPECT_EQ(dictionary.value(QStringLiteral("appid")).toULongLong(), row.appId);
        EXPECT_EQ(dictionary.value(QStringLiteral("platform")).toULongLong(), row.platform);
    }
}

TEST(ClientInfo, TheSharedDictionaryHasTheEightKeys)
{
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_SOURCE_DIR "/resources"));
    const QVariantMap& dictionary = clientInfoDictionary();
    EXPECT_EQ(&dictionary, &ZqBaseFileConfigManager::clientInfoDictionary());
    EXPECT_EQ(dictionary.keys(), (QStringList{QStringLiteral("appid"), QStringLiteral("deviceid"), QStringLiteral("devicetype"),
                                              QStringLiteral("packetid"), QStringLiteral("platform"), QStringLiteral("platformver"),
                                              QStringLiteral("systype"), QStringLiteral("sysver")}));
    EXPECT_EQ(dictionary.value(QStringLiteral("packetid")), QVariant(QStringLiteral("")));
    EXPECT_EQ(dictionary.value(QStringLiteral("deviceid")), QVariant(QStringLiteral("")));
    EXPECT_EQ(dictionary.value(QStringLiteral("appid")).toULongLong(),
              zq_fileConfigProductAppID(ZqBaseFileConfigManager::shareManager().productConfigAttributes()));
    EXPECT_EQ(dictionary.value(QStringLiteral("platformver")).toString(), QStringLiteral("0.1.0"));
    EXPECT_EQ(dictionary.value(QStringLiteral("devicetype")).toString(), deviceModelShortName());

    const ClientInfo info = ZqBaseFileConfigManager::shareManager().defaultClientInfo();
    EXPECT_EQ(info.dictionary(), dictionary);
}

TEST(ClientInfo, OnlyPresentFieldsGoIntoTheDictionary)
{
    ClientInfo info;
    info.setSysver(QStringLiteral("12"));
    EXPECT_EQ(info.dictionary(), (QVariantMap{{QStringLiteral("sysver"), QStringLiteral("12")}}));
    const ClientInfo read = ClientInfo::clientInfoWithDictionary({{QStringLiteral("appid"), QStringLiteral("88")}});
    EXPECT_EQ(read.appid(), 88);
    EXPECT_TRUE(read.platformver().isNull());
}

TEST(ClientInfo, MultiPointDescriptionIsFixedAtTheFirstCall)
{
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_SOURCE_DIR "/resources"));
    const QString expected = QStringLiteral("123456|%1|||V0.1.0").arg(deviceModelShortName());
    EXPECT_EQ(zq_fileConfigProductMutiPointDescription({{QStringLiteral("app_id"), 123456}}), expected);
    EXPECT_EQ(zq_fileConfigProductMutiPointDescription({{QStringLiteral("app_id"), 42}}), expected);
    EXPECT_TRUE(zq_fileConfigProductAboutIntroduction({}).startsWith(QStringLiteral("校园社区客户端")));
}

TEST(AppVersion, VersionsAsNumbers)
{
    struct Row {
        QString version;
        std::int64_t number;
    };
    const Row rows[] = {
        {QStringLiteral("2.1.0"), 2010000}, {QStringLiteral("2.1"), 2010000}, {QStringLiteral("2.1.0.5"), 2010005},
        {QStringLiteral("10.2"), 10020000}, {QStringLiteral("3"), 3000000},   {QStringLiteral("2.1b.x"), 2010000},
        {QStringLiteral("0"), 0},           {QStringLiteral("0.0.0"), 0},     {QString(), 0},
        {QStringLiteral("beta"), 0},        {QStringLiteral("0.0.1"), 1000000},
        // too long for the integer: saturated, never wrapped into a small or negative number
        {QStringLiteral("1.2.3.4.5.6.7.8.9.10.11"), std::numeric_limits<std::int64_t>::max()},
        {QStringLiteral("92233720368547758.99"), std::numeric_limits<std::int64_t>::max()},
        {QStringLiteral("99999999999999999999999"), std::numeric_limits<std::int64_t>::max()},
        {QStringLiteral("-9223372036854775807.-99"), 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(OtherUnit::versionNumber(row.version), row.number) << row.version.toStdString();
}

TEST(AppVersion, BundleStringsAndDisplayName)
{
    testsupport::TempDir plain;
    const platform::Bundle withoutTable(makeBundle(plain, {{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("2.1")},
                                                          {QStringLiteral("CFBundleVersion"), QStringLiteral("210")},
                                                          {QStringLiteral("CFBundleDisplayName"), QStringLiteral("Tovane")}}));
    EXPECT_EQ(shortVersionString(withoutTable), QStringLiteral("2.1"));
    EXPECT_EQ(versionString(withoutTable), QStringLiteral("210"));
    EXPECT_EQ(displayNameString(withoutTable), QStringLiteral("Tovane"));

    testsupport::TempDir localised;
    const platform::Bundle withTable(makeBundle(localised, {{QStringLiteral("CFBundleDisplayName"), QStringLiteral("Tovane")}},
                                                QStringLiteral("\"CFBundleDisplayName\" = \"掌上校园\";\n")));
    EXPECT_EQ(displayNameString(withTable), QStringLiteral("掌上校园"));

    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_SOURCE_DIR "/resources"));
    EXPECT_EQ(OtherUnit::getLocAppVersion(), QStringLiteral("0.1.0"));
    EXPECT_EQ(OtherUnit::getLocAppVersionInt(), 1000000);
}

TEST(AppVersion, BackupExclusion)
{
    testsupport::TempDir dir;
    const QString file = dir.filePath(QStringLiteral("103.db"));
    EXPECT_FALSE(addSkipBackupAttributeToItemAtURL(file));
    EXPECT_EQ(getSkipBackupAttributeToItemAtURL(file), 0);
    QFile created(file);
    ASSERT_TRUE(created.open(QIODevice::WriteOnly));
    created.close();
    EXPECT_EQ(getSkipBackupAttributeToItemAtURL(file), -1);
    EXPECT_FALSE(isItemSkipBackup(file));
    ASSERT_TRUE(addSkipBackupAttributeToItemAtURL(file));
    EXPECT_EQ(getSkipBackupAttributeToItemAtURL(file), 1);
    EXPECT_TRUE(isItemSkipBackup(file));
    EXPECT_TRUE(addSkipBackupAttributeToItemAtURL(dir.path()));
    EXPECT_TRUE(documentsDirectory().endsWith(QStringLiteral("/Documents")));
    EXPECT_TRUE(cachesDirectory().endsWith(QStringLiteral("/Library/Caches")));
}
