#include "square/service/ForumSDKWrapperService.h"

#include "forum_sdk/ForumSDKConfiguration.h"
#include "forum_sdk/ForumServiceManager.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/BaseHTTPRequestOperationManager.h"
#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"

std::unique_ptr<ForumSDKConfiguration> ForumSDKWrapperService::configurationForCurrentUser()
{
    const QVariantMap& section = ZqBaseFileConfigManager::shareManager().forumSDKConfigAttributes();
    auto configuration = std::make_unique<ForumSDKConfiguration>();
    configuration->setBaseUrl(
        BaseHTTPRequestOperationManager::baseURLFromHost(zq_fileConfigForumSDKConfigMainURL(section).toString()).toString());
    configuration->setUid(QString::number(CurUserInfo::instance().qwUid()));
    configuration->setSessionId(UserInterface::curUserSession());
    configuration->setTimeout(kForumTimeout);
    configuration->setApiKey(zq_fileConfigForumSDKConfigApiKey(section).toString());
    configuration->setTagId(QString::number(zq_fileConfigForumSDKConfigTagIdKey(section)));
    configuration->setAppId(QString::number(zq_fileConfigForumSDKConfigAppIDKey(section)));
    configuration->setCloudId(zq_fileConfigForumSDKConfigCloudIDKey(section).toString());
    return configuration;
}

void ForumSDKWrapperService::startForumSDKService()
{
    ForumServiceManager::currentManager()->setConfiguration(shared_from_this(), *configurationForCurrentUser());
}

void ForumSDKWrapperService::resetForumSdkSessionId()
{
    const QString session = UserInterface::curUserSession();
    if (session.isEmpty())
        return;
    ForumServiceManager::currentManager()->resetSessionId(session);
}

void ForumSDKWrapperService::stopForumSDK()
{
    ForumServiceManager::currentManager()->stopForumSDK();
}

void ForumSDKWrapperService::forumSdkClientOutCallBack(qint64, const QVariant&, const QVariant&) {}
