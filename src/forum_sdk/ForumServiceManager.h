#pragma once

#include "forum_sdk/ForumSDKConfiguration.h"
#include "forum_sdk/ForumSdkOutEventCallback.h"

#include <QString>

#include <memory>
#include <mutex>

class ForumNewsServiceProtocol;
class ForumPostServiceProtocol;
class ForumTeamServiceProtocol;
class ForumMessageBoxServiceProtocol;
class ForumComplexSearchServiceProtocol;

// The forum SDK's entry: one per process, for the whole process. It owns the configuration
// (made by the first configuring call, session reset or stop) and the five services through
// which the application reaches the forum. Thread-safe.
class ForumServiceManager : public std::enable_shared_from_this<ForumServiceManager> {
public:
    // Posted (no object) on the default notification centre by a stop; every service cancels the
    // requests it keeps, synchronously on the stopping thread.
    static inline const QString kForumSdkStopNotification = QStringLiteral("forum_sdk_stop");

    static std::shared_ptr<ForumServiceManager> currentManager();

    // Copies the nine values of the given configuration (read under its lock) into the
    // manager's; the given object is not kept. A base URL changed while the shared request
    // manager exists takes effect after the next stop.
    void setConfiguration(std::shared_ptr<ForumSdkOutEventCallback> clientService, const ForumSDKConfiguration& configuration);
    // Sets these five values and leaves the tag, cloud and app ids and the API key as they are.
    void setConfiguration(std::shared_ptr<ForumSdkOutEventCallback> clientService, const QString& uid,
                          const QString& sessionId, const QString& baseUrl, qint64 netRequsetTimeout);
    // Requests built from now on carry the new session; those in flight keep theirs.
    void resetSessionId(const QString& sessionId);
    // Cancels every request the services keep, drops the shared request manager (requests in
    // flight that are not kept run to their end), and clears the configuration but its time-out.
    void stopForumSDK();

    // Null until the first configuring call, session reset or stop.
    std::shared_ptr<ForumSDKConfiguration> forumSDKConfiguration() const;

    std::shared_ptr<ForumNewsServiceProtocol> newsService() const { return m_newsService; }
    std::shared_ptr<ForumPostServiceProtocol> postService() const { return m_postService; }
    std::shared_ptr<ForumTeamServiceProtocol> teamService() const { return m_teamService; }
    std::shared_ptr<ForumMessageBoxServiceProtocol> msgBoxService() const { return m_msgBoxService; }
    std::shared_ptr<ForumComplexSearchServiceProtocol> searchService() const { return m_searchService; }

    // For make_shared; use currentManager().
    ForumServiceManager() = default;

private:
    void createServices();
    std::shared_ptr<ForumSDKConfiguration> obtainConfiguration();

    mutable std::mutex m_mutex;
    std::shared_ptr<ForumSDKConfiguration> m_configuration; // guarded by m_mutex; made once
    // Set once while currentManager() creates the manager, read-only after.
    std::shared_ptr<ForumNewsServiceProtocol> m_newsService;
    std::shared_ptr<ForumPostServiceProtocol> m_postService;
    std::shared_ptr<ForumTeamServiceProtocol> m_teamService;
    std::shared_ptr<ForumMessageBoxServiceProtocol> m_msgBoxService;
    std::shared_ptr<ForumComplexSearchServiceProtocol> m_searchService;
};
