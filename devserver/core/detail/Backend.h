#pragma once

#include "devserver/core/SecurityCentreSettings.h"
#include "devserver/core/detail/AccountLoginService.h"
#include "devserver/core/detail/AppMessageControlService.h"
#include "devserver/core/detail/AppMessenger.h"
#include "devserver/core/detail/AppPlatform.h"
#include "devserver/core/detail/AppPlatformService.h"
#include "devserver/core/detail/BlobStore.h"
#include "devserver/core/detail/CampusService.h"
#include "devserver/core/detail/ClassService.h"
#include "devserver/core/detail/CommunityAvatarService.h"
#include "devserver/core/detail/CommunityLifeService.h"
#include "devserver/core/detail/ControlService.h"
#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/EngagementBackend.h"
#include "devserver/core/detail/FileServerService.h"
#include "devserver/core/detail/FlowBagService.h"
#include "devserver/core/detail/ForumBoxService.h"
#include "devserver/core/detail/ForumControlService.h"
#include "devserver/core/detail/ForumFeedService.h"
#include "devserver/core/detail/ForumInteractionService.h"
#include "devserver/core/detail/ForumModel.h"
#include "devserver/core/detail/ForumPostService.h"
#include "devserver/core/detail/ForumSearchService.h"
#include "devserver/core/detail/ForumTeamService.h"
#include "devserver/core/detail/FriendDynamicsService.h"
#include "devserver/core/detail/GroupBook.h"
#include "devserver/core/detail/GroupRecordService.h"
#include "devserver/core/detail/GroupRestService.h"
#include "devserver/core/detail/GroupShareService.h"
#include "devserver/core/detail/ImControlService.h"
#include "devserver/core/detail/ImageService.h"
#include "devserver/core/detail/JobNumberLoginService.h"
#include "devserver/core/detail/MicroblogBackend.h"
#include "devserver/core/detail/OldOrgService.h"
#include "devserver/core/detail/OrgControlService.h"
#include "devserver/core/detail/Organisation.h"
#include "devserver/core/detail/PassportSessionService.h"
#include "devserver/core/detail/PortalOrgService.h"
#include "devserver/core/detail/PublicControlService.h"
#include "devserver/core/detail/PublicPlatform.h"
#include "devserver/core/detail/PublicPlatformService.h"
#include "devserver/core/detail/RegistrationServices.h"
#include "devserver/core/detail/RelationBackend.h"
#include "devserver/core/detail/ReleaseService.h"
#include "devserver/core/detail/ReportService.h"
#include "devserver/core/detail/RoamingService.h"
#include "devserver/core/detail/SecondaryBackend.h"
#include "devserver/core/detail/SecurityCentreService.h"
#include "devserver/core/detail/ServiceRouter.h"
#include "devserver/core/detail/SessionStore.h"
#include "devserver/core/detail/SquareControlService.h"
#include "devserver/core/detail/SquareModel.h"
#include "devserver/core/detail/SquareService.h"
#include "devserver/core/detail/TrafficControls.h"
#include "devserver/core/detail/UserService.h"
#include "devserver/im/ImAccounts.h"

#include <QUrl>

#include <array>

namespace devserver::detail {

// Everything the stand-in backend knows and does, behind one entry per site: the HTTPS
// services ("main"), the four failure-report servers ("report1" to "report4") and the test
// controls. Each request is counted, answered by a scripted reply when one waits for its path,
// and else routed to its service.
//
// Not thread-safe: every call runs on the backend's one state queue, so the services share
// their data without locks.
class Backend {
public:
    static inline const QString kMainSite = QStringLiteral("main");
    static constexpr int kReportServers = 4;
    // The security centre's path on the main site (the configuration's "RegisterVexo").
    static inline const QString kSecurityCentrePath = QStringLiteral("/securitycentre");

    // `ticketFile`: where the login tickets outlive the backend; empty keeps them in memory.
    Backend(DemoData data, SecurityCentreSettings settings, QString clientVersion, const QString& ticketFile = {},
            std::vector<PublicAccount> publicAccounts = {}, bool forumBenchmarkSeed = false,
            qint64 benchmarkFileBytes = 0, RegistrationServices::Settings registration = {},
            MicroblogBackend::Settings microblog = {}, EngagementBackend::Settings engagement = {});
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    // Where the main site is reached, for the links it hands out.
    void setMainBaseUrl(const QUrl& baseUrl);

    loopback_http::HttpResponse handleMain(const loopback_http::HttpRequest& request);
    // `server` is 1 to 4.
    loopback_http::HttpResponse handleReport(int server, const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse handleControl(const loopback_http::HttpRequest& request);

    static QString reportSite(int server) { return QStringLiteral("report%1").arg(server); }
    // Keeps the site's answer to the request back while a test holds its path (true); the
    // answer goes when the hold ends (POST /control/hold).
    bool keepBack(const QString& site, const loopback_http::HttpRequest& request, const loopback_http::HttpResponder& responder,
                  const loopback_http::HttpResponse& answer)
    {
        return m_traffic.keepBack(site, request.path(), {responder, answer});
    }

    // What the IM server asks (BackendImAccounts brings its questions to this queue).
    bool isLiveSessionOf(const QString& sid, quint64 uid) const { return m_sessions.isLiveSessionOf(sid, uid); }
    bool hasUser(quint64 uid) const { return bool(m_directory.findUid(uid)); }
    std::optional<QList<quint64>> imGroupMembers(const QString& gid, quint16 type) const;
    std::optional<im::ImGroupRoster> imGroupRoster(const QString& gid, quint16 type) const;
    quint16 imChangeGroup(const QString& gid, quint16 type, const im::ImGroupChange& change);
    // The IM server and the server lookup, for their test controls; null detaches them.
    void attachImServers(im::ImServer* im, im::LookupServer* lookup)
    {
        m_imControl.attach(im, lookup);
        m_groupShare.attachIm(im);
        m_publicControl.attach(im);
        m_messenger.attach(im);
    }
    // The public-service accounts (BackendPublicAccounts brings the IM server's questions here).
    PublicPlatform& publicPlatform() { return m_publicPlatform; }

private:
    loopback_http::HttpResponse serve(const QString& site, const ServiceRouter& router,
                                      const loopback_http::HttpRequest& request);

    Directory m_directory;
    GroupBook m_groups;
    Organisation m_organisation;
    SessionStore m_sessions;
    TrafficControls m_traffic;
    SecurityCentreService m_securityCentre;
    JobNumberLoginService m_jobNumberLogin;
    AccountLoginService m_accountLogin;
    PassportSessionService m_passportSession;
    UserService m_users;
    CampusService m_campus;
    OldOrgService m_oldOrg;
    PortalOrgService m_portalOrg;
    ClassService m_classes;
    ReleaseService m_release;
    BlobStore m_blobs;
    FileServerService m_fileServer;
    ImageService m_images;
    GroupRecordService m_groupRecords;
    GroupRestService m_groupRest;
    GroupShareService m_groupShare;
    FriendDynamicsService m_friendDynamics;
    RoamingService m_roaming;
    RelationBackend m_relations;
    MicroblogBackend m_microblog;
    ReportService m_reports;
    ControlService m_control;
    ImControlService m_imControl;
    OrgControlService m_orgControl;
    PublicPlatform m_publicPlatform;
    PublicPlatformService m_publicRest;
    PublicControlService m_publicControl;
    ForumModel m_forum;
    ForumPostService m_forumPosts;
    ForumFeedService m_forumFeeds;
    ForumBoxService m_forumBoxes;
    ForumInteractionService m_forumInteractions;
    ForumSearchService m_forumSearch;
    ForumTeamService m_forumTeams;
    ForumControlService m_forumControl;
    AppMessenger m_messenger;
    SquareModel m_square;
    CommunityLifeService m_communityLife;
    SquareService m_squareRest;
    FlowBagService m_flowBag;
    CommunityAvatarService m_communityAvatars;
    SquareControlService m_squareControl;
    AppPlatform m_platformApps;
    AppPlatformService m_platformRest;
    AppMessageControlService m_appMessages;
    EngagementBackend m_engagement;
    SecondaryBackend m_secondary;
    RegistrationServices m_registration;

    ServiceRouter m_mainRouter;
    std::array<ServiceRouter, kReportServers> m_reportRouters;
    ServiceRouter m_controlRouter;
};

} // namespace devserver::detail
