#include "FoundationTestEnvironment.h"
#include "TestText.h"

#include "foundation/category/FileManagerExt.h"
#include "foundation/category/ImageCacheExt.h"
#include "foundation/category/LocalizableMdthodsExt.h"

#include "platform/UserDefaults.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

class FileManagerExtTest : public FoundationTestEnvironment {
protected:
    QString resource(const QString& name) const { return QDir(resourcesPath()).filePath(name); }
};

} // namespace

TEST_F(FileManagerExtTest, RetinaImagePaths)
{
    EXPECT_TRUE(isRetinaFilePath(utf8("/a/icon@2X.png")));
    EXPECT_FALSE(isRetinaFilePath(utf8("/a@2x/icon.png")));
    EXPECT_EQ(imageFilePathByFileName(utf8("icon@2x"), utf8("png"), false), resource(utf8("icon.png")));
    EXPECT_EQ(imageFilePathByFileName(utf8("icon"), utf8("png"), true), resource(utf8("icon@2x.png")));
    EXPECT_EQ(imageFilePathByFileName(QString(), utf8("png"), true), std::nullopt);
    EXPECT_EQ(imageFilePathByFileName(utf8("icon"), QString(), true), std::nullopt);
    EXPECT_EQ(imageFilePathByName(utf8("bg.jpg"), true), resource(utf8("bg@2x.jpg")));
    EXPECT_EQ(imageFilePathByName(QString(), false), std::nullopt);

    writeResource(utf8("only@2x.png"), "x");
    writeResource(utf8("both@2x.png"), "x");
    writeResource(utf8("both.png"), "x");
    EXPECT_TRUE(isRetinaImageFileOnly(utf8("only.png")));
    EXPECT_FALSE(isRetinaImageFileOnly(utf8("both.png")));
    EXPECT_FALSE(isRetinaImageFileOnly(utf8("none.png")));
}

TEST_F(FileManagerExtTest, AFileCountsFromElevenBytes)
{
    writeResource(utf8("ten"), QByteArray(10, 'x'));
    writeResource(utf8("eleven"), QByteArray(11, 'x'));
    EXPECT_FALSE(isFileExistInPath(resource(utf8("ten"))));
    EXPECT_TRUE(isFileExistInPath(resource(utf8("eleven"))));
    EXPECT_FALSE(isFileExistInPath(resource(utf8("missing"))));
    EXPECT_FALSE(isFileExistInPath(resourcesPath())); // a folder
}

TEST_F(FileManagerExtTest, PreferredLanguages)
{
    platform::UserDefaults::standardUserDefaults().setObject(QStringList({utf8("zh-Hans"), utf8("en")}),
                                                             utf8("AppleLanguages"));
    EXPECT_EQ(LocalizableMdthodsExt::getSupportLanguages(), QStringList({utf8("zh-Hans"), utf8("en")}));
    EXPECT_TRUE(LocalizableMdthodsExt::isSupportLanguage(utf8("en")));
    EXPECT_FALSE(LocalizableMdthodsExt::isSupportLanguage(utf8("EN")));
    EXPECT_TRUE(LocalizableMdthodsExt::getCurrentLanguage().has_value());
}

namespace {

// A cache that keeps each image in a file named after its key.
class FolderImageCache : public ImageCacheFiles {
public:
    explicit FolderImageCache(QString folder) : m_folder(std::move(folder)) {}
    QString cachePathForKey(const QString& key) const override { return QDir(m_folder).filePath(key); }

private:
    QString m_folder;
};

} // namespace

TEST_F(FileManagerExtTest, ImageCacheFilesOnlyWithARegisteredCache)
{
    std::optional<platform::Error> error;
    EXPECT_EQ(imageFilePathForKey(utf8("a.jpg")), std::nullopt);
    EXPECT_EQ(getImageFileSizeForKey(utf8("a.jpg"), &error), 0u);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, 260);

    ImageCacheFiles::registerShared(std::make_shared<FolderImageCache>(resourcesPath()));
    writeResource(utf8("a.jpg"), QByteArray(1234, 'j'));
    EXPECT_EQ(imageFilePathForKey(utf8("a.jpg")), resource(utf8("a.jpg")));
    error.reset();
    EXPECT_EQ(getImageFileSizeForKey(utf8("a.jpg"), &error), 1234u);
    EXPECT_FALSE(error);
    EXPECT_EQ(getImageFileSizeForKey(utf8("missing.jpg"), &error), 0u);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain, utf8("NSCocoaErrorDomain"));
    EXPECT_EQ(error->userInfo.value(utf8("NSFilePath")).toString(), resource(utf8("missing.jpg")));
    EXPECT_EQ(getImageFileSizeForKey(utf8("missing.jpg"), nullptr), 0u); // no error asked for
    ImageCacheFiles::registerShared(nullptr);
}
