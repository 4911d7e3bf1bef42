#pragma once

#include "devserver/core/detail/SquareModel.h"
#include "devserver/core/detail/SquareRoutes.h"

#include <functional>

namespace devserver::detail {

// The square's lists and search, each a GET with the cookie session:
//
// - api/square/index: "banner" (the freshman welcome's for a student taking part in it, then
//   teams, communities and one community banner of scope id 0),
//   the hot "posts", "communities" (the hot ones with the asker's role) and "teams";
// - pwlqs/advact/judgeOpenWOflowBag/{unit} (no session): {"count": 1} while the campaign is
//   open, 0 closed, an empty body while switched so;
// - life/api/: community/tags?page&size, community/categories/page/P/size/S (every category
//   whatever the size), community/hots?[ghost_v&]page&size, community/recommend?page&size,
//   community/kinds/category/{id}/page/P/size/S, community/joined/page/P/size/S,
//   users/{uid}/community/{joined,control}?page&size (the asker's own), communities?filter
//   (category or hotword)&value&page&size with the matched "words", POST
//   community/search_hot_words?page&size.
//
// Not thread-safe: it lives on the backend's state queue.
class SquareService {
public:
    static inline const QString kCampaignPrefix = QStringLiteral("/pwlqs/advact/judgeOpenWOflowBag/");

    // The welcome banner: "type" "welcome", scope id 0, and the name of one of the client's own
    // pictures as its "avatar".
    static inline const QString kWelcomeBannerPicture = QStringLiteral("WelcomeNewStudentBanner.png");
    static inline const QString kWelcomeBannerName = QStringLiteral("迎新季：学长学姐带你认识校园");

    explicit SquareService(SquareModel& model) : m_model(model), m_forum(model.forum()) {}

    void addRoutes(SquareRoutes& routes);
    // Who is shown the welcome banner (the freshman welcome decides); nobody until it is set.
    void setWelcomeAudience(std::function<bool(quint64 uid)> takesPart) { m_welcomeAudience = std::move(takesPart); }

    // The index as the asker sees it.
    QJsonObject index(quint64 viewer);

private:
    loopback_http::HttpResponse campaign(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse tags(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse categories(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse hots(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse recommended(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse ofCategory(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse joined(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse usersLists(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse search(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse hotWords(const loopback_http::HttpRequest& request);

    // {total, list} of community records for the viewer.
    QJsonObject page(const std::vector<quint64>& ids, const SquarePaging& paging, quint64 viewer);
    std::vector<quint64> communitiesOf(quint64 uid, bool managedOnly) const;
    QStringList tagNamesOf(quint64 community) const;

    SquareModel& m_model; // not owned, outlives this
    ForumModel& m_forum;  // not owned
    std::function<bool(quint64 uid)> m_welcomeAudience;
};

} // namespace devserver::detail
