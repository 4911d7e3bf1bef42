#include "foundation_sdk/system/ZEBSystemInfo.h"

#include "platform/Bundle.h"
#include "platform/Services.h"
#include "platform/UserDefaults.h"
#include "testsupport/RecordingUrlOpener.h"
#include "testsupport/TempDir.h"

#include <QCryptographicHash>
#include <QDir>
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

TEST(ZEBSystemInfoTest, DisplayNamePrefersTheLocalisedOne)
{
    const BundleFolder folder("<key>CFBundleDisplayName</key><string>Campus</string>");
    platform::Bundle::setMainResourcePath(folder.dir.path());
    const platform::Bundle& bundle = platform::Bundle::mainBundle();
    EXPECT_EQ(zeb_displayNameString(bundle), QStringLiteral("Campus")) << "no InfoPlist table";

    QDir(folder.dir.path()).mkpath(platform::Bundle::kLocalization + u".lproj");
    QFile table(folder.dir.path() + u'/' + platform::Bundle::kLocalization + u".lproj/InfoPlist.strings");
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.write("\"CFBundleDisplayName\" = \"\xE6\xA0\xA1\xE5\x9B\xAD\";\n");
    table.close();
    platform::Bundle::setMainResourcePath(folder.dir.path());
    EXPECT_EQ(zeb_displayNameString(platform::Bundle::mainBundle()), QStringLiteral(u"校园"));
    platform::Bundle::setMainResourcePath({});
}

TEST(ZEBSystemInfoTest, ScreenClasses)
{
    struct Case {
        QSizeF pixels;
        bool pad;
        bool requiresPhoneOS;
        bool phone35, retina35, retina4, isPad, padRetina;
    };
    const Case cases[] = {
        {{320, 480}, false, true, true, false, false, false, false},
        {{960, 640}, false, true, false, true, false, false, false},
        {{640, 1136}, false, true, false, false, true, false, false},
        {{768, 1024}, true, true, true, false, false, true, false},
        {{1536, 2048}, true, true, false, true, false, false, true},
        {{768, 1024}, true, false, false, false, false, true, false},
        {{640, 1136}, true, true, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        const ZEBScreenClasses classes = zeb_screenClasses(c.pixels, c.pad, c.requiresPhoneOS);
        const auto row = QStringLiteral("%1x%2 pad %3").arg(c.pixels.width()).arg(c.pixels.height()).arg(c.pad).toStdString();
        EXPECT_EQ(classes.isPhone35, c.phone35) << row;
        EXPECT_EQ(classes.isPhoneRetina35, c.retina35) << row;
        EXPECT_EQ(classes.isPhoneRetina4, c.retina4) << row;
        EXPECT_EQ(classes.isPad, c.isPad) << row;
        EXPECT_EQ(classes.isPadRetina, c.padRetina) << row;
        EXPECT_EQ(classes.isPhone(), c.phone35 || c.retina35 || c.retina4) << row;
    }
    // This window is the 4-inch phone's, 640 x 1136 pixels.
    EXPECT_TRUE(ZEBSystemInfo::isScreenSize(1136, 640));
    EXPECT_TRUE(ZEBSystemInfo::isPhoneRetina4());
    EXPECT_FALSE(ZEBSystemInfo::isDevicePad());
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

    // The identifiers of a vendor identifier with and without this application's.
    EXPECT_FALSE(zeb_uniqueDeviceIdentifier().has_value());
    EXPECT_FALSE(zeb_uniqueGlobalDeviceIdentifier().has_value());
    platform::UserDefaults::standardUserDefaults().setObject(QStringLiteral("abc"), kVendorIdentifierKey);
    EXPECT_EQ(zeb_uniqueGlobalDeviceIdentifier(), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_EQ(zeb_uniqueDeviceIdentifier(),
              QString::fromLatin1(QCryptographicHash::hash("abccampus.app", QCryptographicHash::Md5).toHex()));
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
