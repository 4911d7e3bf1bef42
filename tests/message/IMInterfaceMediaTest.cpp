// The IM module's interface object as the media clients' delegate: the folders under the
// configured cache path, the file server and the sessions, and the login that hands it on.
#include "MessageTestEnvironment.h"

#include "im/module/IMInterfaceInstance.h"
#include "message/net/AudioRequestNet.h"
#include "message/net/FileRequestNet.h"
#include "message/net/PicRequestNet.h"

#include "foundation/category/FileManagerExt.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "user/core/CurUserInfo.h"

#include "message/net/MediaServices.h"
#include "richtext/STPictureSource.h"
#include "foundation/audio/VoiceFilePaths.h"

#include "testsupport/LogRecorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class IMInterfaceMediaTest : public MessageTestEnvironment {
protected:
    void TearDown() override
    {
        PicRequestNet::instance().setDelegate({});
        AudioRequestNet::instance().setDelegate({});
        FileRequestNet::instance().setDelegate({});
        MessageTestEnvironment::TearDown();
    }

    std::shared_ptr<IMInterfaceInstance> im = std::make_shared<IMInterfaceInstance>();
};

TEST_F(IMInterfaceMediaTest, FoldersAreMadeUnderTheCachePathAndKeptOutOfBackups)
{
    const QString cache = ZqBaseFileConfigManager::shareManager().cachePath();
    struct Case {
        const char* name;
        std::function<QString()> folder;
        QString path;
    };
    const Case cases[] = {
        {"voice", [&] { return im->audioSaveDirectory(); }, cache + u"/audio"_s},
        {"pictures", [&] { return im->pictureSaveDirectory(); }, cache + u"/pic"_s},
        {"thumbnails", [&] { return im->thumbPictureSaveDirectory(); }, cache + u"/pic/thumb"_s},
        {"files", [&] { return im->fileSaveDirectory(); }, cache + u"/file"_s},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.folder(), row.path);
        EXPECT_TRUE(QFileInfo(row.path).isDir());
        EXPECT_TRUE(isItemSkipBackup(row.path));
    }
}

TEST_F(IMInterfaceMediaTest, AFolderThatCannotBeMadeIsLoggedAndAnsweredAllTheSame)
{
    // A file where the cache folder should be.
    const QString cache = ZqBaseFileConfigManager::shareManager().cachePath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(cache).path()));
    QFile blocker(cache);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    testsupport::LogRecorder log;
    EXPECT_EQ(im->audioSaveDirectory(), cache + u"/audio"_s);
    EXPECT_TRUE(log.contains(platform::log::Level::Error, u"[ERROR] 音频目录创建失败:"_s + cache + u"/audio"_s));
    EXPECT_EQ(im->thumbPictureSaveDirectory(), cache + u"/pic/thumb"_s);
    EXPECT_TRUE(log.contains(platform::log::Level::Error, u"[ERROR] 聊天图片的目录创建失败:"_s + cache + u"/pic/thumb"_s));
    EXPECT_EQ(im->fileSaveDirectory(), cache + u"/file"_s);
    EXPECT_TRUE(log.contains(platform::log::Level::Error, u"[ERROR] 文件目录创建失败:"_s + cache + u"/file"_s));
    QFile::remove(cache);
}

TEST_F(IMInterfaceMediaTest, TheLoginMakesItTheClientsDelegateWithTheServerAndSessions)
{
    ZqBaseFileConfigManager::shareManager().setShareFileServerURL(u"https://sfs.example"_s);
    CurUserInfo::instance().setStrSid(u"sid-1"_s);
    CurUserInfo::instance().setSfsSid(u"sfs-1"_s);
    im->handleNotifyDidLogin();
    EXPECT_EQ(PicRequestNet::instance().delegate().get(), static_cast<PicNetDelegate*>(im.get()));
    EXPECT_EQ(AudioRequestNet::instance().delegate().get(), static_cast<AudioNetDelegate*>(im.get()));
    EXPECT_EQ(FileRequestNet::instance().delegate().get(), static_cast<FileRequestNetDelegate*>(im.get()));
    for (const QString& domain : {im->pictureServerDomain(), im->audioServerDomain(), im->fileServerDomain()})
        EXPECT_EQ(domain, u"https://sfs.example"_s);
    EXPECT_EQ(im->pictureServerSid(), u"sid-1"_s);
    EXPECT_EQ(im->audioServerSid(), u"sid-1"_s);
    EXPECT_EQ(im->fileServerSid(), u"sfs-1"_s);
    EXPECT_EQ(PicRequestNet::instance().pictureUrlByKey(u"k.jpg"_s).toString(), u"https://sfs.example/ops/down.php?k=k.jpg"_s);
    // Held weakly: the interface gone, the clients have no delegate.
    im.reset();
    EXPECT_EQ(PicRequestNet::instance().delegate(), nullptr);
    CurUserInfo::instance().setStrSid(QString());
    CurUserInfo::instance().setSfsSid(QString());
}

TEST_F(IMInterfaceMediaTest, StartUpInstallsThePictureSourceAndTheVoicePaths)
{
    im->handleNotifyDidLogin();
    installMediaServices();
    EXPECT_EQ(STPictureSource::current()->pictureThumbFilePathByKey(u"k.jpg"_s), im->thumbPictureSaveDirectory() + u"/k.jpg"_s);
    EXPECT_EQ(STPictureSource::current()->pictureFilePathByKey(u"../k.jpg"_s), QString());
    EXPECT_EQ(AudioWavFilePathByKey(u"v1"_s), im->audioSaveDirectory() + u"/v1.wav"_s);
    STPictureSource::install(nullptr);
    VoiceFilePaths::install(nullptr);
}

} // namespace
