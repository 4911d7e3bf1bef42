#include "forum_sdk/ForumSDKConfiguration.h"

#define FORUM_CONFIGURATION_VALUE(Type, getter, setter, field)                                     \
    Type ForumSDKConfiguration::getter() const                                                     \
    {                                                                                              \
        std::lock_guard lock(m_mutex);                                                             \
        return m_values.field;                                                                     \
    }                                                                                              \
    void ForumSDKConfiguration::setter(const Type& value)                                          \
    {                                                                                              \
        std::lock_guard lock(m_mutex);                                                             \
        m_values.field = value;                                                                    \
    }

FORUM_CONFIGURATION_VALUE(QString, uid, setUid, uid)
FORUM_CONFIGURATION_VALUE(QString, sessionId, setSessionId, sessionId)
FORUM_CONFIGURATION_VALUE(QString, baseUrl, setBaseUrl, baseUrl)
FORUM_CONFIGURATION_VALUE(QString, tagId, setTagId, tagId)
FORUM_CONFIGURATION_VALUE(QString, cloudId, setCloudId, cloudId)
FORUM_CONFIGURATION_VALUE(QString, appId, setAppId, appId)
FORUM_CONFIGURATION_VALUE(QString, apiKey, setApiKey, apiKey)

#undef FORUM_CONFIGURATION_VALUE

qint64 ForumSDKConfiguration::timeout() const
{
    std::lock_guard lock(m_mutex);
    return m_values.timeout;
}

void ForumSDKConfiguration::setTimeout(qint64 timeout)
{
    std::lock_guard lock(m_mutex);
    m_values.timeout = timeout;
}

std::shared_ptr<ForumSdkOutEventCallback> ForumSDKConfiguration::clientService() const
{
    std::lock_guard lock(m_mutex);
    return m_values.clientService;
}

void ForumSDKConfiguration::setClientService(std::shared_ptr<ForumSdkOutEventCallback> clientService)
{
    std::lock_guard lock(m_mutex);
    m_values.clientService = std::move(clientService);
}

ForumSDKConfiguration::Values ForumSDKConfiguration::values() const
{
    std::lock_guard lock(m_mutex);
    return m_values;
}

void ForumSDKConfiguration::assign(const ForumSDKConfiguration& other)
{
    if (&other == this)
        return;
    const Values copied = other.values();
    std::lock_guard lock(m_mutex);
    m_values = copied;
}

void ForumSDKConfiguration::cleanConfigration()
{
    std::lock_guard lock(m_mutex);
    const qint64 timeout = m_values.timeout;
    m_values = Values{};
    m_values.timeout = timeout;
}

HTTPHeaderFields ForumSDKConfiguration::curConfigrationSessionCookieProperties(const HTTPHeaderFields&) const
{
    const Values now = values();
    // An absent value goes out as an empty field: a request never fails for it.
    auto text = [](const QString& value) { return value.isNull() ? QStringLiteral("") : value; };
    return {{kHeaderSID, text(now.sessionId)}, {kHeaderTagId, text(now.tagId)},     {kHeaderUid, text(now.uid)},
            {kHeaderClientType, kClientType},  {kHeaderCloudId, text(now.cloudId)}, {kHeaderAppId, text(now.appId)},
            {kHeaderApiKey, text(now.apiKey)}};
}
