#include "forum_sdk/ForumServiceManager.h"

#include "forum_sdk/sdkinner/net/ForumNetRequest.h"
#include "forum_sdk/service/detail/ForumComplexSearchService.h"
#include "forum_sdk/service/detail/ForumMessageBoxService.h"
#include "forum_sdk/service/detail/ForumNewsService.h"
#include "forum_sdk/service/detail/ForumPostService.h"
#include "forum_sdk/service/detail/ForumTeamService.h"

#include "platform/NotificationCenter.h"

std::shared_ptr<ForumServiceManager> ForumServiceManager::currentManager()
{
    static std::once_flag once;
    static std::shared_ptr<ForumServiceManager> manager;
    std::call_once(once, [] {
        auto created = std::make_shared<ForumServiceManager>();
        created->createServices();
        manager = std::move(created);
    });
    return manager;
}

void ForumServiceManager::createServices()
{
    const std::shared_ptr<ForumServiceManager> self = shared_from_this();
    m_newsService = ForumServiceInner::serviceWithManager<ForumNewsService>(self);
    m_postService = ForumServiceInner::serviceWithManager<ForumPostService>(self);
    m_teamService = ForumServiceInner::serviceWithManager<ForumTeamService>(self);
    m_msgBoxService = ForumServiceInner::serviceWithManager<ForumMessageBoxService>(self);
    m_searchService = ForumServiceInner::serviceWithManager<ForumComplexSearchService>(self);
}

std::shared_ptr<ForumSDKConfiguration> ForumServiceManager::obtainConfiguration()
{
    std::lock_guard lock(m_mutex);
    if (!m_configuration)
        m_configuration = std::make_shared<ForumSDKConfiguration>();
    return m_configuration;
}

std::shared_ptr<ForumSDKConfiguration> ForumServiceManager::forumSDKConfiguration() const
{
    std::lock_guard lock(m_mutex);
    return m_configuration;
}

void ForumServiceManager::setConfiguration(std::shared_ptr<ForumSdkOutEventCallback> clientService,
                                           const ForumSDKConfiguration& configuration)
{
    const std::shared_ptr<ForumSDKConfiguration> own = obtainConfiguration();
    own->assign(configuration);
    own->setClientService(std::move(clientService));
}

void ForumServiceManager::setConfiguration(std::shared_ptr<ForumSdkOutEventCallback> clientService, const QString& uid,
                                           const QString& sessionId, const QString& baseUrl, qint64 netRequsetTimeout)
{
    const std::shared_ptr<ForumSDKConfiguration> own = obtainConfiguration();
    own->setClientService(std::move(clientService));
    own->setUid(uid);
    own->setSessionId(sessionId);
    own->setBaseUrl(baseUrl);
    own->setTimeout(netRequsetTimeout);
}

void ForumServiceManager::resetSessionId(const QString& sessionId)
{
    obtainConfiguration()->setSessionId(sessionId);
}

void ForumServiceManager::stopForumSDK()
{
    platform::NotificationCenter::defaultCenter().post(kForumSdkStopNotification);
    ForumNetRequest::destoryNetManager();
    obtainConfiguration()->cleanConfigration();
}
