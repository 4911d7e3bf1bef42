#include "platform/Bundle.h"
#include "platform/PropertyList.h"
#include "platform/StringTable.h"

#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringEncoder>

#include <gtest/gtest.h>

using platform::Bundle;

namespace {

void writeResource(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A resources folder like the application's, in a temporary folder.
class BundleFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeResource(root("Info.plist"),
                      platform::PropertyList::toData(QVariantMap{{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("2.1.0")},
                                                                 {QStringLiteral("CFBundleDisplayName"), QStringLiteral("Tovane")}},
                                                     platform::PropertyListFormat::Binary)
                          .value());
        writeResource(root("zh-Hans.lproj/Localizable.strings"), "\"Common_msg_Network_DisConnect\" = \"网络连接失败\";\n");
        QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        writeResource(root("zh-Hans.lproj/InfoPlist.strings"), utf16.encode(QStringLiteral("\"CFBundleDisplayName\" = \"校园\";")));
        writeResource(root("zh-Hans.lproj/Broken.strings"), "\"a\" = \"b\"");
        writeResource(root("images/Action_Copy.png"), "png");
        writeResource(root("zh-Hans.lproj/welcome.html"), "<html/>");
        writeResource(root("SysConfig.plist"), "plist");
    }

    QString root(const char* relative = nullptr) const
    {
        return relative ? dir.filePath(QString::fromUtf8(relative)) : dir.path();
    }

    testsupport::TempDir dir;
};

} // namespace

TEST_F(BundleFixture, FindsResourcesInTheFolderThenInItsLocalisation)
{
    const Bundle bundle(root());
    struct Row {
        QString name;
        QString type;
        QString subdirectory;
        QString expected;
    };
    const std::vector<Row> rows = {
        {QStringLiteral("SysConfig"), QStringLiteral("plist"), {}, root("SysConfig.plist")},
        {QStringLiteral("SysConfig.plist"), {}, {}, root("SysConfig.plist")},
        {QStringLiteral("Action_Copy"), QStringLiteral("png"), QStringLiteral("images"), root("images/Action_Copy.png")},
        {QStringLiteral("images/Action_Copy.png"), {}, {}, root("images/Action_Copy.png")},
        {QStringLiteral("welcome"), QStringLiteral("html"), {}, root("zh-Hans.lproj/welcome.html")},
        {QStringLiteral("missing"), QStringLiteral("png"), {}, QString()},
        {QStringLiteral("images"), {}, {}, QString()}, // a folder is no resource
        {QString(), QStringLiteral("png"), {}, QString()},
        // names that climb out of the resources find nothing
        {QStringLiteral("../outside"), QStringLiteral("txt"), {}, QString()},
        {QStringLiteral("images/../../x"), {}, {}, QString()},
        {QStringLiteral("Action_Copy"), QStringLiteral("png"), QStringLiteral("../images"), QString()},
        {root("SysConfig.plist"), {}, {}, QString()},
        {QStringLiteral("SysConfig"), QStringLiteral("/plist"), {}, QString()},
    };
    for (const Row& row : rows)
        EXPECT_EQ(bundle.pathForResource(row.name, row.type, row.subdirectory), row.expected)
            << row.name.toStdString() << " " << row.type.toStdString() << " " << row.subdirectory.toStdString();
}

TEST_F(BundleFixture, ReadsInformationEntriesAndLocalisedTexts)
{
    const Bundle bundle(root());
    EXPECT_EQ(bundle.objectForInfoDictionaryKey(QStringLiteral("CFBundleShortVersionString")), QVariant(QStringLiteral("2.1.0")));
    EXPECT_EQ(bundle.localizedString(QStringLiteral("Common_msg_Network_DisConnect")), QStringLiteral("网络连接失败"));
    EXPECT_EQ(bundle.localizedString(QStringLiteral("CFBundleDisplayName"), {}, QStringLiteral("InfoPlist")), QStringLiteral("校园"));
}

TEST_F(BundleFixture, AMissingKeyFallsBackAndIsLoggedOnce)
{
    const Bundle bundle(root());
    testsupport::LogRecorder recorder;
    EXPECT_EQ(bundle.localizedString(QStringLiteral("http_request_err_timeout")), QStringLiteral("http_request_err_timeout"));
    EXPECT_EQ(bundle.localizedString(QStringLiteral("http_request_err_timeout"), QStringLiteral("请求超时")), QStringLiteral("请求超时"));
    EXPECT_EQ(bundle.localizedString(QStringLiteral("http_request_err_timeout")), QStringLiteral("http_request_err_timeout"));
    const QStringList lines = recorder.messages().filter(QStringLiteral("http_request_err_timeout"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(recorder.contains(platform::log::Level::Warn, QStringLiteral("no text for the key \"http_request_err_timeout\" in the table Localizable")));
}

TEST_F(BundleFixture, MissingOrMalformedTablesAndInfoAreEmptyAndLogged)
{
    testsupport::LogRecorder recorder;
    const Bundle bundle(root());
    EXPECT_EQ(bundle.localizedString(QStringLiteral("a"), {}, QStringLiteral("Broken")), QStringLiteral("a"));
    EXPECT_TRUE(recorder.contains(platform::log::Level::Error, QStringLiteral("Broken.strings unreadable")));
    EXPECT_EQ(bundle.localizedString(QStringLiteral("k"), QStringLiteral("默认"), QStringLiteral("General")), QStringLiteral("默认"));
    EXPECT_TRUE(recorder.contains(QStringLiteral("General.strings unreadable")));

    const Bundle empty(dir.filePath(QStringLiteral("nothing-here")));
    EXPECT_TRUE(empty.infoDictionary().isEmpty());
    EXPECT_TRUE(recorder.contains(platform::log::Level::Warn, QStringLiteral("bundle: no information entries")));

    writeResource(root("Info.plist"), "<plist><dict>");
    const Bundle malformed(root());
    EXPECT_TRUE(malformed.infoDictionary().isEmpty());
}

TEST_F(BundleFixture, MainBundleFollowsTheResourcesOption)
{
    const QString original = Bundle::mainBundle().resourcePath();
    Bundle::setMainResourcePath(root());
    EXPECT_EQ(Bundle::mainBundle().resourcePath(), QDir::cleanPath(root()));
    EXPECT_EQ(platform::localizedString(QStringLiteral("Common_msg_Network_DisConnect")), QStringLiteral("网络连接失败"));
    EXPECT_EQ(platform::localizedString(QStringLiteral("CFBundleDisplayName"), QStringLiteral("InfoPlist")), QStringLiteral("校园"));
    Bundle::setMainResourcePath(QString());
    EXPECT_EQ(Bundle::mainBundle().resourcePath(), Bundle::defaultResourcePath());
    Bundle::setMainResourcePath(original);
}

TEST(Bundle, TheApplicationsStringTablesAllParse)
{
    // Tests run with the source tree's resources as the main bundle.
    const QString resources = Bundle::mainBundle().resourcePath();
    ASSERT_TRUE(QFileInfo(resources + QStringLiteral("/zh-Hans.lproj/Localizable.strings")).isFile()) << resources.toStdString();
    QDirIterator it(resources, {QStringLiteral("*.strings")}, QDir::Files, QDirIterator::Subdirectories);
    int tables = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        const auto table = platform::StringTable::readFile(path);
        EXPECT_TRUE(table.ok()) << path.toStdString() << ": " << (table.ok() ? "" : table.error().localizedFailureReason().toStdString());
        ++tables;
    }
    EXPECT_GE(tables, 1);
}
