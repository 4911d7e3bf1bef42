// The folder photo library: albums by kind, filters, equal assets across listings, refused
// access, saving a shot (its completion always called) and the camera's status.
#include "FakeCameraService.h"
#include "PhotoFixtures.h"
#include "UiFrameworkTest.h"

#include "ui_framework/assets/ZqAssetsLibrary.h"

#include "platform/NotificationCenter.h"
#include "platform/Sandbox.h"
#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>

using namespace uiframeworktest;

namespace {

// Only the files' order by age counts: their times are set from a moment of the tests' own.
const QDateTime kFilesNow(QDate(2026, 6, 1), QTime(12, 0));

class ZqAssetsLibraryTest : public UiFrameworkTest {
protected:
    void SetUp() override
    {
        UiFrameworkTest::SetUp();
        ZqAssetsLibrary::setLibraryFolder(root.path());
        ZqAssetsLibrary::setAccessDenied(false);
    }
    void TearDown() override
    {
        CameraService::install(nullptr);
        UiFrameworkTest::TearDown();
    }

    void addFile(const QString& album, const QString& name, const QString& fixture, qint64 ageSeconds)
    {
        QDir().mkpath(root.path() + QLatin1Char('/') + album);
        const QString path = root.path() + QLatin1Char('/') + album + QLatin1Char('/') + name;
        ASSERT_TRUE(QFile::copy(fixturePath(fixture), path));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(kFilesNow.addSecs(-ageSeconds), QFileDevice::FileModificationTime));
    }

    QList<ZqAssetsGroup> list(ZqAssetsLibrary& library, platform::Error* error = nullptr)
    {
        std::optional<QList<ZqAssetsGroup>> result;
        library.assetsGroupsWithCompletion([&](const QList<ZqAssetsGroup>& groups, const platform::Error& e) {
            result = groups;
            if (error)
                *error = e;
        });
        EXPECT_FALSE(result.has_value()); // never inside the call
        EXPECT_TRUE(testsupport::waitUntil([&] { return result.has_value(); }));
        return result.value_or(QList<ZqAssetsGroup>{});
    }

    testsupport::TempDir root;
};

TEST_F(ZqAssetsLibraryTest, AlbumsComeByKindAndEmptyOnesAreLeftOut)
{
    addFile(QStringLiteral("Holidays"), QStringLiteral("a.jpg"), QStringLiteral("photo_640x640.jpg"), 50);
    addFile(QStringLiteral("Photo Stream"), QStringLiteral("b.jpg"), QStringLiteral("photo_640x960.jpg"), 40);
    addFile(QStringLiteral("Camera Roll"), QStringLiteral("old.jpg"), QStringLiteral("photo_960x640.jpg"), 300);
    addFile(QStringLiteral("Camera Roll"), QStringLiteral("new.jpg"), QStringLiteral("photo_exif_right.jpg"), 10);
    addFile(QStringLiteral("Albums B"), QStringLiteral("clip.mov"), QStringLiteral("photo_640x640.jpg"), 20);
    QDir().mkpath(root.path() + QStringLiteral("/Empty"));

    ZqAssetsLibrary photos(1);
    const QList<ZqAssetsGroup> groups = list(photos);
    QStringList names;
    QList<qint64> kinds;
    for (const ZqAssetsGroup& group : groups) {
        names << group.name;
        kinds << group.type;
    }
    // The platform's own albums by their Chinese names, the others by their folders'.
    EXPECT_EQ(names, (QStringList{QStringLiteral("相机胶卷"), QStringLiteral("我的照片流"), QStringLiteral("Holidays")}));
    EXPECT_EQ(kinds, (QList<qint64>{16, 32, 2}));
    EXPECT_EQ(photos.assetsGroups().size(), 3);
    // Oldest first in the album; the picker shows them reversed, newest first.
    const QList<ZqAsset> roll = groups[0].assets();
    ASSERT_EQ(roll.size(), 2);
    EXPECT_TRUE(roll[0].url.path().endsWith(QLatin1String("old.jpg")));
    // All assets: the video album is listed too.
    ZqAssetsLibrary all(0);
    EXPECT_EQ(list(all).size(), 4);
    // Two listings give equal assets that find each other.
    EXPECT_TRUE(list(photos)[0].assets().contains(roll[1]));
}

TEST_F(ZqAssetsLibraryTest, AnAlbumListsOldestFirstAndEqualTimesByNameLastFirst)
{
    const QDateTime older = kFilesNow.addSecs(-600);
    const QDateTime newer = older.addSecs(60);
    struct File {
        const char* name;
        QDateTime modified;
    };
    const QString album = root.path() + QStringLiteral("/Trip");
    QDir().mkpath(album);
    for (const File& file : {File{"b.jpg", newer}, File{"a.jpg", newer}, File{"c.jpg", newer}, File{"B.jpg", newer},
                             File{"z.jpg", older}}) {
        const QString path = album + QLatin1Char('/') + QString::fromUtf8(file.name);
        ASSERT_TRUE(QFile::copy(fixturePath(QStringLiteral("photo_640x640.jpg")), path));
        QFile opened(path);
        ASSERT_TRUE(opened.open(QIODevice::ReadWrite));
        ASSERT_TRUE(opened.setFileTime(file.modified, QFileDevice::FileModificationTime));
    }
    QStringList names;
    for (const ZqAsset& asset : ZqAssetsGroup{QStringLiteral("Trip"), album}.assets())
        names << asset.url.fileName();
    EXPECT_EQ(names, (QStringList{QStringLiteral("z.jpg"), QStringLiteral("c.jpg"), QStringLiteral("b.jpg"),
                                  QStringLiteral("a.jpg"), QStringLiteral("B.jpg")}));
}

TEST_F(ZqAssetsLibraryTest, OnlyEmptyAlbumsGiveAnEmptyListAndARefusalAnError)
{
    QDir().mkpath(root.path() + QStringLiteral("/Camera Roll"));
    ZqAssetsLibrary library(1);
    platform::Error error;
    EXPECT_TRUE(list(library, &error).isEmpty());
    EXPECT_EQ(error.code, 0);

    ZqAssetsLibrary::setAccessDenied(true);
    EXPECT_TRUE(list(library, &error).isEmpty());
    EXPECT_EQ(error.code, ZqAssetsLibrary::kErrorAccessUserDenied);
}

TEST_F(ZqAssetsLibraryTest, AddedPhotosPostTheChangeNoticeAndShowInTheNextListing)
{
    ZqAssetsLibrary library(1);
    int notices = 0;
    const platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        ZqAssetsLibrary::kChangedNotification, [&](const platform::Notification&) { ++notices; });
    EXPECT_TRUE(list(library).isEmpty());

    struct Step {
        const char* album;
        const char* file;
        QStringList albums;
        qsizetype tripPhotos;
    };
    for (const Step& step : {Step{"Trip", "one.jpg", {QStringLiteral("Trip")}, 1},
                             Step{"Trip", "two.jpg", {QStringLiteral("Trip")}, 2},
                             Step{"Camera Roll", "shot.jpg", {QStringLiteral("相机胶卷"), QStringLiteral("Trip")}, 2}}) {
        SCOPED_TRACE(step.file);
        const int before = notices;
        addFile(QString::fromUtf8(step.album), QString::fromUtf8(step.file), QStringLiteral("photo_640x640.jpg"), 5);
        ASSERT_TRUE(testsupport::waitUntil([&] { return notices > before; }));
        QStringList names;
        qsizetype tripPhotos = 0;
        for (const ZqAssetsGroup& group : list(library)) {
            names << group.name;
            if (group.name == QLatin1String("Trip"))
                tripPhotos = group.assets().size();
        }
        EXPECT_EQ(names, step.albums);
        EXPECT_EQ(tripPhotos, step.tripPhotos);
    }
}

TEST_F(ZqAssetsLibraryTest, APhotoStillBeingWrittenPostsTheNoticeAgainOnceItReadsAsAPicture)
{
    QDir().mkpath(root.path() + QStringLiteral("/Camera Roll"));
    ZqAssetsLibrary library(1);
    int notices = 0;
    const platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        ZqAssetsLibrary::kChangedNotification, [&](const platform::Notification&) { ++notices; });

    // The file appears empty, as a copy starts; its folder's change is the first notice.
    QFile fixture(fixturePath(QStringLiteral("photo_640x640.jpg")));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray bytes = fixture.readAll();
    QFile photo(root.path() + QStringLiteral("/Camera Roll/copying.jpg"));
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    ASSERT_TRUE(testsupport::waitUntil([&] { return notices > 0; }));
    const int whileEmpty = notices;

    // Its bytes arrive: no folder changes, yet the picture is told once it reads whole.
    ASSERT_EQ(photo.write(bytes), bytes.size());
    photo.close();
    ASSERT_TRUE(testsupport::waitUntil([&] { return notices > whileEmpty; })) << "a notice once the photo can be read";
    const QList<ZqAssetsGroup> groups = list(library);
    ASSERT_EQ(groups.size(), 1);
    ASSERT_EQ(groups.first().assets().size(), 1);
    EXPECT_FALSE(groups.first().assets().first().adaptiveThumbNail().isNull());
}

TEST_F(ZqAssetsLibraryTest, WithoutAFolderSetTheDataFoldersOwnLibraryElseTheUsersPictures)
{
    // The user's Pictures folder is $HOME/Pictures when no XDG user-dirs file names another.
    testsupport::TempDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toLocal8Bit());
    ZqAssetsLibrary::setLibraryFolder(QString());
    const QString own = platform::Sandbox::documentsDirectory() + QStringLiteral("/PhotoLibrary");
    const QString pictures = home.filePath(QStringLiteral("Pictures"));

    EXPECT_EQ(ZqAssetsLibrary::libraryFolder(), own) << "no Pictures folder";

    ASSERT_TRUE(QDir().mkpath(pictures + QStringLiteral("/Screenshots")));
    ASSERT_TRUE(QFile::copy(fixturePath(QStringLiteral("photo_640x640.jpg")), pictures + QStringLiteral("/Screenshots/a.jpg")));
    EXPECT_EQ(ZqAssetsLibrary::libraryFolder(), pictures);
    {
        ZqAssetsLibrary library(1);
        const QList<ZqAssetsGroup> albums = list(library);
        ASSERT_EQ(albums.size(), 1);
        EXPECT_EQ(albums[0].name, QStringLiteral("Screenshots"));
        EXPECT_EQ(albums[0].assets().size(), 1);
    }

    ASSERT_TRUE(QDir().mkpath(own));
    EXPECT_EQ(ZqAssetsLibrary::libraryFolder(), own) << "the data folder's own library comes first";
}

TEST_F(ZqAssetsLibraryTest, SavingAShotAlwaysAnswers)
{
    struct Case {
        const char* name;
        bool denied;
        bool withImage;
        bool saved;
    };
    for (const Case& c : {Case{"saved", false, true, true}, Case{"refused", true, true, false}, Case{"no image", false, false, false}}) {
        SCOPED_TRACE(c.name);
        ZqAssetsLibrary::setAccessDenied(c.denied);
        ZqAssetsLibrary library(1);
        bool answered = false;
        std::optional<ZqAsset> asset;
        platform::Error error;
        library.writeImageToSavedPhotosAlbum(c.withImage ? fixtureImage(QStringLiteral("photo_640x640.jpg")) : UIImage(),
                                             [&](const std::optional<ZqAsset>& a, const platform::Error& e) {
                                                 answered = true;
                                                 asset = a;
                                                 error = e;
                                             });
        ASSERT_TRUE(testsupport::waitUntil([&] { return answered; }));
        EXPECT_EQ(asset.has_value(), c.saved);
        EXPECT_EQ(error.code == 0, c.saved);
        if (c.saved) {
            EXPECT_TRUE(asset->url.path().contains(QLatin1String("/Camera Roll/")));
            EXPECT_EQ(QImage(asset->url.toLocalFile()).size(), QSize(640, 640));
        }
    }
}

// A shot saved among the person's own pictures is theirs as any file they make: the permissions
// their file-creation mask gives, not the data folder's owner-only ones, which a shot kept in
// the data folder's own library has.
TEST_F(ZqAssetsLibraryTest, AShotAmongThePersonsOwnPicturesHasThePermissionsOfTheirOtherFiles)
{
    const mode_t mask = platform::Sandbox::personsFileCreationMask();
    struct Case {
        const char* name;
        QString library;
        mode_t file;
        mode_t folder;
    };
    const Case cases[] = {
        {"among the person's pictures", root.filePath(QStringLiteral("Pictures")), 0666 & ~mask, 0777 & ~mask},
        {"in the data folder's own library", platform::Sandbox::documentsDirectory() + QStringLiteral("/PhotoLibrary"), 0600, 0700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir().mkpath(c.library));
        ZqAssetsLibrary::setLibraryFolder(c.library);
        ZqAssetsLibrary library(1);
        std::optional<ZqAsset> asset;
        bool answered = false;
        library.writeImageToSavedPhotosAlbum(fixtureImage(QStringLiteral("photo_640x640.jpg")),
                                             [&](const std::optional<ZqAsset>& saved, const platform::Error&) {
                                                 answered = true;
                                                 asset = saved;
                                             });
        ASSERT_TRUE(testsupport::waitUntil([&] { return answered; }));
        ASSERT_TRUE(asset);
        const auto modeOf = [](const QString& path) {
            struct stat status {};
            return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 0777 : mode_t(07777);
        };
        EXPECT_EQ(modeOf(asset->url.toLocalFile()), c.file);
        EXPECT_EQ(modeOf(c.library + QStringLiteral("/Camera Roll")), c.folder);
    }
}

TEST_F(ZqAssetsLibraryTest, CameraStatus)
{
    using A = CameraService::Authorization;
    struct Case {
        bool present;
        A status;
        int expected;
    };
    EXPECT_EQ(ZqAssetsCamera::cameraAccessStatus(), 0); // the default: no camera
    for (const Case& c : {Case{false, A::Denied, 0}, Case{true, A::Denied, 1}, Case{true, A::Restricted, 1},
                          Case{true, A::NotDetermined, 2}, Case{true, A::Authorized, 2}}) {
        CameraService::install(std::make_shared<FakeCameraService>(c.present, c.status));
        EXPECT_EQ(ZqAssetsCamera::cameraAccessStatus(), c.expected) << c.present << int(c.status);
    }
}

} // namespace
