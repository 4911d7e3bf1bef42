#include "devserver/core/detail/Backend.h"

#include "devserver/core/DemoFiles.h"
#include "devserver/core/detail/FileFixtures.h"
#include "devserver/core/detail/ForumSeed.h"
#include "devserver/core/detail/ImGroups.h"
#include "devserver/core/detail/Replies.h"
#include "devserver/core/detail/SquareSeed.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace devserver::detail {

namespace {

// Every identity of every person: the followers of a compulsory public account.
qsizetype identityCount(const Directory& directory)
{
    qsizetype count = 0;
    for (const Person& person : directory.people())
        count += person.identities.size();
    return count;
}

// A team approved or refused, told to its creator: 45/"5061" with the team in "msgbody".
AppMessage teamDecidedMessage(const ForumTeam& team)
{
    const QJsonObject body{{QStringLiteral("id"), qint64(team.id)},
                           {QStringLiteral("name"), team.name},
                           {QStringLiteral("avatar"), qint64(team.avatar)},
                           {QStringLiteral("approval_action"), team.status == forum::kApproved ? 1 : -1},
                           {QStringLiteral("approval_info"), team.approvalInfo}};
    return AppMessage{AppMessage::kJson, 0,
                      AppMessageBody::json(45, QStringLiteral("5061"), QString::number(team.id),
                                           QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact)))};
}

} // namespace

Backend::Backend(DemoData data, SecurityCentreSettings settings, QString clientVersion, const QString& ticketFile,
                 std::vector<PublicAccount> publicAccounts, bool forumBenchmarkSeed, qint64 benchmarkFileBytes,
                 RegistrationServices::Settings registration, MicroblogBackend::Settings microblog,
                 EngagementBackend::Settings engagement)
    : m_directory(std::move(data)),
      m_groups(m_directory),
      m_organisation(m_directory),
      m_securityCentre(m_directory, m_sessions, std::move(settings)),
      m_jobNumberLogin(m_directory, m_sessions),
      m_accountLogin(m_directory, m_sessions),
      m_passportSession(m_directory, m_sessions),
      m_users(m_directory),
      m_campus(m_directory),
      m_oldOrg(m_organisation),
      m_portalOrg(m_organisation),
      m_classes(m_organisation),
      m_release(std::move(clientVersion)),
      m_fileServer(m_blobs),
      m_images(m_sessions),
      m_groupRecords(m_directory),
      m_groupRest(m_directory, m_groups),
      m_groupShare(m_directory),
      m_friendDynamics(m_directory),
      m_roaming(m_directory, m_sessions),
      m_relations(m_directory, m_sessions, m_messenger),
      m_microblog(m_directory, m_sessions, m_relations.relations(),
                  [this](QByteArray picture) { return m_images.addPicture(std::move(picture)); }, std::move(microblog)),
      m_control({m_directory, m_sessions, m_traffic, m_securityCentre, m_release, m_reports,
                 [this] {
                     QJsonArray reports;
                     for (const auto& router : m_reportRouters)
                         reports.append(router.describe());
                     return QJsonObject{{kMainSite, m_mainRouter.describe()},
                                        {QStringLiteral("report"), reports},
                                        {QStringLiteral("control"), m_controlRouter.describe()}};
                 }}),
      m_imControl(m_directory),
      m_orgControl(m_organisation),
      m_publicPlatform(std::move(publicAccounts), identityCount(m_directory)),
      m_publicRest(m_publicPlatform, m_sessions),
      m_publicControl(m_directory, m_publicPlatform, m_publicRest),
      m_forum(m_directory),
      m_forumPosts(m_forum),
      m_forumFeeds(m_forum),
      m_forumBoxes(m_forum),
      m_forumInteractions(m_forum),
      m_forumSearch(m_forum),
      m_forumTeams(m_forum),
      m_forumControl(m_forum, m_forumPosts, m_forumInteractions, m_forumTeams),
      m_square(m_forum),
      m_communityLife(m_square, m_groups, m_messenger),
      m_squareRest(m_square),
      m_flowBag(m_directory, m_square),
      m_communityAvatars(m_square, m_sessions, m_communityLife),
      m_squareControl(m_square, m_communityLife),
      m_platformApps(forumBenchmarkSeed),
      m_platformRest(m_platformApps, m_sessions, m_messenger.board(), m_directory.unit().id),
      m_appMessages(m_directory, m_messenger),
      m_engagement(m_directory, m_sessions, m_messenger, engagement),
      m_secondary(m_directory, m_sessions, m_engagement.clock(), m_messenger,
                  [this](quint64 uid, qint64 exp) { m_engagement.birthdayWished(uid, exp); },
                  SecondaryBackend::Settings{engagement.benchmarkSeed}),
      m_registration(m_directory, m_sessions, m_messenger, m_relations.relations(), std::move(registration)),
      m_mainRouter(&m_sessions),
      m_reportRouters{ServiceRouter(nullptr), ServiceRouter(nullptr), ServiceRouter(nullptr), ServiceRouter(nullptr)},
      m_controlRouter(nullptr)
{
    if (!ticketFile.isEmpty())
        m_sessions.keepTicketsIn(ticketFile, [this](quint64 uid) { return m_directory.findUid(uid).person; });
    m_securityCentre.addRoutes(m_mainRouter, kSecurityCentrePath);
    m_jobNumberLogin.addRoutes(m_mainRouter);
    m_accountLogin.addRoutes(m_mainRouter);
    m_passportSession.addRoutes(m_mainRouter);
    m_users.addRoutes(m_mainRouter);
    m_users.onProfileChanged([this](const Person& person) { m_organisation.profileChanged(person); });
    m_campus.addRoutes(m_mainRouter);
    m_oldOrg.addRoutes(m_mainRouter);
    m_portalOrg.addRoutes(m_mainRouter);
    m_classes.addRoutes(m_mainRouter);
    m_release.addRoutes(m_mainRouter);
    m_fileServer.addRoutes(m_mainRouter);
    m_images.addRoutes(m_mainRouter);
    m_groupRecords.addRoutes(m_mainRouter);
    m_groupRest.addRoutes(m_mainRouter);
    m_groupShare.addRoutes(m_mainRouter);
    m_friendDynamics.addRoutes(m_mainRouter);
    m_roaming.addRoutes(m_mainRouter);
    m_relations.addRoutes(m_mainRouter);
    m_microblog.addRoutes(m_mainRouter);
    m_publicRest.addRoutes(m_mainRouter);
    const auto keepPicture = [this](QByteArray png) { return m_images.addPicture(std::move(png)); };
    if (forumBenchmarkSeed)
        ForumSeed::seedBenchmark(m_forum, keepPicture);
    else
        ForumSeed::seed(m_forum, keepPicture);
    // After the forum's, whose pictures take the first file ids.
    m_microblog.seed();
    ForumRoutes forumRoutes(m_mainRouter, m_sessions, m_forum);
    m_forumPosts.addRoutes(forumRoutes);
    m_forumFeeds.addRoutes(forumRoutes);
    m_forumBoxes.addRoutes(forumRoutes);
    m_forumInteractions.addRoutes(forumRoutes);
    m_forumSearch.addRoutes(forumRoutes);
    m_forumTeams.addRoutes(forumRoutes);
    m_forum.setTeamDecidedHandler([this](const ForumTeam& team) { m_messenger.send(team.creator, teamDecidedMessage(team)); });
    SquareSeed::seed(m_square, m_communityLife);
    const ForumCommunity* studentsCommunity = m_forum.community(SquareSeed::kStudentsCommunity);
    m_appMessages.seed(studentsCommunity ? studentsCommunity->imGid : 0);
    m_relations.sendSeedMessages();
    SquareRoutes squareRoutes(m_mainRouter, m_square, [this] { m_communityLife.settle(); });
    m_squareRest.addRoutes(squareRoutes);
    m_flowBag.addRoutes(squareRoutes);
    m_communityLife.addRoutes(squareRoutes);
    m_communityAvatars.addRoutes(squareRoutes);
    m_platformRest.addRoutes(m_mainRouter);
    m_registration.addRoutes(m_mainRouter);
    m_squareRest.setWelcomeAudience([this](quint64 uid) { return m_registration.takesPartInWelcome(uid); });
    m_engagement.addRoutes(m_mainRouter);
    m_engagement.seed();
    m_secondary.addRoutes(m_mainRouter);
    m_secondary.seed();
    m_registration.onProfileChanged([this](const Person& person) { m_organisation.profileChanged(person); });
    m_registration.onPhotoUploaded([this](quint64 uid) { m_engagement.photoUploaded(uid); });
    m_release.setSeparateReleases([this](quint64 appid, const QString& product) -> std::optional<ReleaseService::SeparateRelease> {
        const PlatformApp* app = m_platformApps.findProduct(quint32(appid), product);
        if (!app)
            return std::nullopt;
        return ReleaseService::SeparateRelease{
            QJsonObject{{QStringLiteral("ver"), ReleaseService::versionNumber(app->version)},
                        {QStringLiteral("vername"), app->version},
                        {QStringLiteral("isforce"), false},
                        {QStringLiteral("url_itunes"), m_platformRest.releaseUrl(*app)},
                        {QStringLiteral("msg"), QStringLiteral("%1 %2 已发布").arg(app->name, app->version)}},
            app->bundleId, app->version, app->name};
    });
    for (Blob& fixture : FileFixtures::make())
        m_blobs.add(std::move(fixture));
    if (benchmarkFileBytes > 0) {
        QByteArray bytes(benchmarkFileBytes, Qt::Uninitialized);
        for (qint64 i = 0; i < benchmarkFileBytes; ++i)
            bytes[i] = char(i * 131 % 251);
        m_blobs.add(Blob{DemoFiles::kBenchmarkFileKey, DemoFiles::kOwner, DemoFiles::kBenchmarkFileKey,
                         "application/octet-stream", std::move(bytes), false});
    }
    for (int server = 1; server <= kReportServers; ++server)
        m_reports.addRoutes(m_reportRouters.at(server - 1), server);
    m_control.addRoutes(m_controlRouter);
    m_imControl.addRoutes(m_controlRouter);
    m_orgControl.addRoutes(m_controlRouter);
    m_fileServer.addControlRoutes(m_controlRouter);
    m_groupShare.addControlRoutes(m_controlRouter);
    m_publicControl.addRoutes(m_controlRouter);
    m_forumControl.addRoutes(m_controlRouter);
    m_squareControl.addRoutes(m_controlRouter);
    m_platformRest.addControlRoutes(m_controlRouter);
    m_appMessages.addRoutes(m_controlRouter);
    m_relations.addControlRoutes(m_controlRouter);
    m_microblog.addControlRoutes(m_controlRouter);
    m_registration.addControlRoutes(m_controlRouter);
    m_engagement.addControlRoutes(m_controlRouter);
    m_secondary.addControlRoutes(m_controlRouter);
}

std::optional<QList<quint64>> Backend::imGroupMembers(const QString& gid, quint16 type) const
{
    return ImGroups::members(m_directory, gid, type);
}

std::optional<im::ImGroupRoster> Backend::imGroupRoster(const QString& gid, quint16 type) const
{
    return ImGroups::roster(m_directory, gid, type);
}

quint16 Backend::imChangeGroup(const QString& gid, quint16 type, const im::ImGroupChange& change)
{
    return ImGroups::change(m_groups, gid, type, change);
}

void Backend::setMainBaseUrl(const QUrl& baseUrl)
{
    m_users.setBaseUrl(baseUrl);
    m_release.setBaseUrl(baseUrl);
    m_friendDynamics.setBaseUrl(baseUrl);
    m_roaming.setBaseUrl(baseUrl);
    m_publicRest.setBaseUrl(baseUrl);
    m_forum.setBaseUrl(baseUrl.toString(QUrl::StripTrailingSlash));
    m_microblog.setBaseUrl(baseUrl.toString(QUrl::StripTrailingSlash));
    m_platformRest.setBaseUrl(baseUrl);
    m_registration.setBaseUrl(baseUrl);
    m_engagement.setBaseUrl(baseUrl.toString(QUrl::StripTrailingSlash));
    m_secondary.setBaseUrl(baseUrl.toString(QUrl::StripTrailingSlash));
}

loopback_http::HttpResponse Backend::handleMain(const loopback_http::HttpRequest& request)
{
    return serve(kMainSite, m_mainRouter, request);
}

loopback_http::HttpResponse Backend::handleReport(int server, const loopback_http::HttpRequest& request)
{
    return serve(reportSite(server), m_reportRouters.at(server - 1), request);
}

loopback_http::HttpResponse Backend::handleControl(const loopback_http::HttpRequest& request)
{
    return m_controlRouter.handle(request);
}

loopback_http::HttpResponse Backend::serve(const QString& site, const ServiceRouter& router,
                                           const loopback_http::HttpRequest& request)
{
    m_traffic.count(site, request.path());
    if (auto scripted = m_traffic.takeScripted(site, request.path()))
        return *scripted;
    if (site == kMainSite) {
        const MicroblogBasePath::Placement placement = m_microblog.basePath().place(request);
        if (placement.refused)
            return errorReply(404, QStringLiteral("没有这个接口"));
        if (placement.rebased)
            return router.handle(*placement.rebased);
    }
    return router.handle(request);
}

} // namespace devserver::detail
