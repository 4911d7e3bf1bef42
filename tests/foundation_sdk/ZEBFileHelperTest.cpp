#include "foundation_sdk/system/ZEBFileHelper.h"

#include "platform/Bundle.h"
#include "testsupport/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class ZEBFileHelperTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Bundle::setMainResourcePath(resources.path()); }
    void TearDown() override { platform::Bundle::setMainResourcePath({}); }

    QString write(const QString& name, qsizetype size) const
    {
        QFile file(resources.path() + u'/' + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
        return file.fileName();
    }

    testsupport::TempDir resources;
};

} // namespace

TEST_F(ZEBFileHelperTest, AFileExistsOnlyPastTenBytes)
{
    EXPECT_FALSE(zeb_isFileExistInPath(write(QStringLiteral("ten"), 10)));
    EXPECT_TRUE(zeb_isFileExistInPath(write(QStringLiteral("eleven"), 11)));
    EXPECT_FALSE(zeb_isFileExistInPath(resources.path() + u"/missing"));
}

TEST_F(ZEBFileHelperTest, RetinaNamesAndPaths)
{
    const QString root = resources.path();
    struct Case {
        const char* name;
        const char* extension;
        bool retina;
        const char* expected; // below the resources; nullptr: nothing
    };
    const Case cases[] = {
        {"icon@2X", "png", false, "/icon.png"},
        {"icon", "png", true, "/icon@2x.png"},
        {"icon@2x", "png", true, "/icon@2x.png"},
        {"", "png", true, nullptr},
        {"icon", "", false, nullptr},
    };
    for (const Case& c : cases) {
        const auto path = zeb_imageFilePathByFileName(QString::fromUtf8(c.name), QString::fromUtf8(c.extension), c.retina);
        if (c.expected)
            EXPECT_EQ(path, root + QString::fromUtf8(c.expected)) << c.name;
        else
            EXPECT_FALSE(path.has_value()) << c.name;
    }
    EXPECT_EQ(zeb_imageFilePathByName(QStringLiteral("back@2x.png"), false), root + u"/back.png");
    EXPECT_FALSE(zeb_imageFilePathByName({}, true).has_value());

    EXPECT_TRUE(zeb_isRetinaFilePath(QStringLiteral("/a@2x/b@2X.png")));
    EXPECT_FALSE(zeb_isRetinaFilePath(QStringLiteral("/a@2x/b.png")));

    write(QStringLiteral("only@2x.png"), 20);
    write(QStringLiteral("both@2x.png"), 20);
    write(QStringLiteral("both.png"), 20);
    EXPECT_TRUE(zeb_isRetinaImageFileOnly(QStringLiteral("only.png")));
    EXPECT_TRUE(zeb_isRetinaImageFileOnly(QStringLiteral("only@2x.png")));
    EXPECT_FALSE(zeb_isRetinaImageFileOnly(QStringLiteral("both.png")));
    EXPECT_FALSE(zeb_isRetinaImageFileOnly(QStringLiteral("none.png")));

    // No scale type selects a file yet, even one that is there.
    for (const std::uint16_t scale : {0, 1, 2, 3}) {
        EXPECT_FALSE(zeb_isImageFilePath(root + u"/both@2x.png", scale));
        EXPECT_FALSE(zeb_isImageFileOnly(QStringLiteral("only.png"), scale));
        EXPECT_FALSE(zeb_imageFilePathByFileName(QStringLiteral("both"), QStringLiteral("png"), scale).has_value());
        EXPECT_FALSE(zeb_imageFilePathByName(QStringLiteral("both.png"), scale).has_value());
    }
}

TEST_F(ZEBFileHelperTest, BackupMarks)
{
    const QString missing = resources.path() + u"/missing";
    EXPECT_FALSE(zeb_addSkipBackupAttributeToItemAtURL(missing));
    EXPECT_EQ(zeb_getSkipBackupAttributeToItemAtURL(missing), 0);

    const QString file = write(QStringLiteral("data"), 1);
    EXPECT_EQ(zeb_getSkipBackupAttributeToItemAtURL(file), -1);
    EXPECT_FALSE(zeb_isItemSkipBackup(file));
    // A file system without extended attributes cannot keep the mark: then it is reported.
    const bool marked = zeb_addSkipBackupAttributeToItemAtURL(file);
    EXPECT_EQ(zeb_isItemSkipBackup(file), marked);
    EXPECT_EQ(zeb_getSkipBackupAttributeToItemAtURL(file), marked ? 1 : -1);
}
