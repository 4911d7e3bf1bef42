#include "foundation_sdk/system/ZEBSystemInfo.h"

#include "platform/Bundle.h"
#include "platform/Services.h"
#include "testsupport/RecordingUrlOpener.h"
#include "testsupport/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A bundle folder whose Info.plist holds the given dictionary body.
class BundleFolder {
public:
    explicit BundleFolder(const QByteArray& entries)
    {
        QFile file(dir.path() + u"/Info.plist");
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + entries
                   + "</dict></plist>\n");
    }

    testsupport::TempDir dir;
};

QByteArray shortVersion(const char* version)
{
    return QByteArray("<key>CFBundleShortVersionString</key><string>") + version + "</string>";
}

} // namespace

TEST(ZEBSystemInfoTest, ApplicationVersionInt)
{
    struct Case {
        const char* version;
        std::int64_t expected;
    };
    const Case cases[] = {
        {"1.2.3", 1020300}, {"1.2", 1020000}, {"1.2.3.4", 1020304}, {"1.100.0", 2000000},
        {"0.0", 0},         {"a.b", 0},       {"12", 12000000},
    };
    for (const Case& c : cases) {
        const BundleFolder folder(shortVersion(c.version));
        const platform::Bundle bundle(folder.dir.path());
        EXPECT_EQ(zeb_applicationVersionInt(bundle), c.expected) << c.version;
        EXPECT_EQ(zeb_shortVersionString(bundle), QString::fromUtf8(c.version));
    }
    const BundleFolder none("");
    EXPECT_EQ(zeb_applicationVersionInt(platform::Bundle(none.dir.path())), 0);
}

TEST(ZEBSystemInfoTest, AppSchemaTakesTheFirstNamedEntryWithAScheme)
{
    const BundleFolder folder(
        "<key>CFBundleIdentifier</key><string>campus.app</string>"
        "<key>CFBundleURLTypes</key><array>"
        "<dict><key>CFBundleURLName</key><string>empty</string><key>CFBundleURLSchemes</key><array/></dict>"
        "<dict><key>CFBundleURLName</key><string>blank</string>"
        "<key>CFBundleURLSchemes</key><array><string></string></array></dict>"
        "<dict><key>CFBundleURLName</key><string>login</string>"
        "<key>CFBundleURLSchemes</key><array><string>campuslogin</string></array></dict>"
        "<dict><key>CFBundleURLName</key><string>share</string>"
        "<key>CFBundleURLSchemes</key><array><string>campusshare</string></array></dict>"
        "</array>");
    platform::Bundle::setMainResourcePath(folder.dir.path());
    EXPECT_EQ(ZEBSystemInfo::appSchema(), QStringLiteral("campuslogin"));
    EXPECT_EQ(ZEBSystemInfo::appSchema(QStringLiteral("share")), QStringLiteral("campusshare"));
    EXPECT_FALSE(ZEBSystemInfo::appSchema(QStringLiteral("blank")).has_value());
    EXPECT_FALSE(ZEBSystemInfo::appSchema(QStringLiteral("nobody")).has_value());
    EXPECT_EQ(ZEBSystemInfo::appIdentifier(), QStringLiteral("campus.app"));
    platform::Bundle::setMainResourcePath({});
}

TEST(ZEBSystemInfoTest, HandOverBuildsTheLinkAndRefusesShortOnes)
{
    const auto opener = std::make_shared<testsupport::RecordingUrlOpener>();
    platform::Services::setUrlOpener(opener);
    struct Case {
        bool (*handOver)(const QString&);
        const char* argument;
        bool expected;
        const char* opened; // the URL handed to the system; nullptr: nothing opened
    };
    const Case cases[] = {
        {zeb_dialPhone, "10086", true, "tel:10086"},
        {zeb_dialPhone, "tel://10010", true, "tel:10010"},
        {zeb_dialPhone, "tel://", false, nullptr},
        {zeb_dialPhone, "", false, nullptr},
        {zeb_sendSMS, "1 2", true, "sms:1%202"},
        {zeb_sendEMail, "a@b.cn", true, "mailto:a@b.cn"},
    };
    for (const Case& c : cases) {
        opener->opened.clear();
        EXPECT_EQ(c.handOver(QString::fromUtf8(c.argument)), c.expected) << c.argument;
        if (c.opened) {
            ASSERT_EQ(opener->opened.size(), 1) << c.argument;
            EXPECT_EQ(opener->opened.front().toString(QUrl::FullyEncoded), QString::fromUtf8(c.opened));
        } else {
            EXPECT_TRUE(opener->opened.isEmpty()) << c.argument;
        }
    }
    opener->opens = false;
    EXPECT_FALSE(zeb_dialPhone(QStringLiteral("10086"))) << "not opened by the system";
    platform::Services::setUrlOpener(nullptr);
}
