#include "im/module/IMInterfaceInstance.h"

#include "im/ChatScreenFactory.h"
#include "group/core/GroupInterface.h"
#include "im/service/IMService.h"
#include "message/db/MsgDao.h"
#include "message/db/RecentDao.h"
#include "message/net/AudioRequestNet.h"
#include "message/net/FileRequestNet.h"
#include "message/net/MediaServices.h"
#include "message/net/PicRequestNet.h"
#include "public_service/core/PublicSrvAccounts.h"
#include "user/core/CurUserInfo.h"
#include "user/net/UserNet.h"

#include "shell/core/InterfaceFactory.h"

#include "foundation/category/FileManagerExt.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/Clock.h"
#include "platform/DispatchQueue.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/UserDefaults.h"

#include <QDir>

#include <cmath>
#include <QFileInfo>

namespace {

// "<cache path>/<name>", created with its parents when missing (and then kept out of device
// backups); a failure is logged with `failureLine` and the path answered all the same.
QString mediaDirectory(const QString& name, const char* failureLine)
{
    const QString path = ZqBaseFileConfigManager::shareManager().cachePath() + u'/' + name;
    if (QFileInfo::exists(path))
        return path;
    if (QDir().mkpath(path))
        addSkipBackupAttributeToItemAtURL(path);
    else
        LOG_ERROR(QString::fromUtf8(failureLine), path);
    return path;
}

} // namespace

void IMInterfaceInstance::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kImInterface, [] { return std::make_shared<IMInterfaceInstance>(); });
    installMediaServices();
}

int IMInterfaceInstance::backgroundTaskCount() const
{
    return im::IMService::instance()->backgroundTaskCount();
}

void IMInterfaceInstance::avatarChange(std::uint32_t isAvatar, std::uint32_t sysAvatar)
{
    UserNet::instance()->avatarChange(isAvatar, sysAvatar);
}

void IMInterfaceInstance::signChange(const QString& signature)
{
    UserNet::instance()->signChange(signature);
}

void IMInterfaceInstance::nickNameChange(const QString& nickName)
{
    UserNet::instance()->nickNameChange(nickName);
}

bool IMInterfaceInstance::databaseUpdate(std::int64_t localVersion)
{
    // The conversation rows first: their upgrade reads the messages as they were.
    const bool recent = RecentDao::instance().databaseUpdateDao(localVersion);
    const bool messages = MsgDao::instance().databaseUpdateDao(localVersion);
    return recent && messages;
}

void IMInterfaceInstance::handleNotifyDidLogin()
{
    const std::weak_ptr<IMInterfaceInstance> self = weak_from_this();
    PicRequestNet::instance().setDelegate(self);
    AudioRequestNet::instance().setDelegate(self);
    FileRequestNet::instance().setDelegate(self);
    if (const auto groups = GroupInterface::singleton())
        groups->createNetRequestmanager();
    PublicSrvAccounts::current()->createNetRequestmanager();
    platform::Services::localNotifications()->cancelAll();
}

void IMInterfaceInstance::handleNotifyDidLogout()
{
    ChatScreenFactory::current()->removeAllMessageDrafts();
    if (const auto groups = GroupInterface::singleton())
        groups->deleteNetRequestmanager();
    const auto accounts = PublicSrvAccounts::current();
    accounts->removeAllObject();
    accounts->deleteNetRequestmanager();
    platform::Services::localNotifications()->cancelAll();
}

void IMInterfaceInstance::handleNotifyIMServiceStatusOnline()
{
    const std::weak_ptr<IMInterfaceInstance> weak = weak_from_this();
    dispatch_async_counted(platform::DispatchQueue::global(), [weak] {
        const auto self = weak.lock();
        if (!self || !self->canUpdatePublicList())
            return;
        PublicSrvAccounts::current()->synchronizePublicListFromNetWorkAndLogin();
        self->savePublicSrvUpdateTime(double(platform::Clock::shared().nowMSecsSinceEpoch()) / 1000.0);
    });
}

namespace {

QString publicListTimeKey()
{
    return platform::format(u"last_update_public_psp_time_%llu", CurUserInfo::instance().qwUid());
}

} // namespace

double IMInterfaceInstance::getPublicSrvLastUpdateTime() const
{
    return platform::UserDefaults::standardUserDefaults().doubleForKey(publicListTimeKey());
}

void IMInterfaceInstance::savePublicSrvUpdateTime(double secondsSince1970)
{
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setDouble(secondsSince1970, publicListTimeKey());
    if (const platform::Status written = defaults.synchronize(); !written)
        LOG_ERROR("公众号列表更新时间保存失败:%@", written.error().localizedDescription());
}

bool IMInterfaceInstance::canUpdatePublicList() const
{
    const double now = double(platform::Clock::shared().nowMSecsSinceEpoch()) / 1000.0;
    return std::abs(now - getPublicSrvLastUpdateTime()) >= kPublicListUpdateInterval;
}

QString IMInterfaceInstance::audioSaveDirectory()
{
    return mediaDirectory(QStringLiteral("audio"), "[ERROR] 音频目录创建失败:%@");
}

QString IMInterfaceInstance::pictureSaveDirectory()
{
    return mediaDirectory(QStringLiteral("pic"), "[ERROR] 聊天图片的目录创建失败:%@");
}

QString IMInterfaceInstance::thumbPictureSaveDirectory()
{
    return mediaDirectory(QStringLiteral("pic/thumb"), "[ERROR] 聊天图片的目录创建失败:%@");
}

QString IMInterfaceInstance::fileSaveDirectory()
{
    return mediaDirectory(QStringLiteral("file"), "[ERROR] 文件目录创建失败:%@");
}

QString IMInterfaceInstance::audioServerDomain()
{
    return ZqBaseFileConfigManager::shareManager().shareFileServerURL();
}

QString IMInterfaceInstance::pictureServerDomain()
{
    return ZqBaseFileConfigManager::shareManager().shareFileServerURL();
}

QString IMInterfaceInstance::fileServerDomain()
{
    return ZqBaseFileConfigManager::shareManager().shareFileServerURL();
}

QString IMInterfaceInstance::audioServerSid()
{
    return CurUserInfo::instance().strSid();
}

QString IMInterfaceInstance::pictureServerSid()
{
    return CurUserInfo::instance().strSid();
}

QString IMInterfaceInstance::fileServerSid()
{
    return CurUserInfo::instance().sfsSid();
}
