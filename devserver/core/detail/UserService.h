#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/ServiceRouter.h"
#include "devserver/core/detail/SessionStore.h"

#include <QHash>
#include <QUrl>

#include <functional>

namespace devserver::detail {

// The user service of the office platform and the people's pictures; every endpoint needs
// a session:
//
// - GET "/user/info?uid=": the profile; "/user/infoext?uid=&extra=1": [its extension];
// - GET "/face/url?uids=a,b,...&size=f100" (at most 50 uids): [{uid, url, updatetime,
//   updatetime1}];
// - GET "/show/update?pos=&size=&updatetime=&updatetime1=": {total, data: [{uid, facetime,
//   walltime}]}, the people whose avatar or show picture changed after the given times;
// - POST "/user/modi" {fields..., uid}: changes the session user's own profile, 200 {};
// - GET "/search/user?keyword=&start=&size=": {total, data: [{uid, username}]};
// - GET "/face?uid=&size=f40|f100|f152|f640", "/show?uid=&size=f0|f1" (404 without a show
//   picture), "/photowall?uid=&size=f300|f1920": PNG pictures.
//
// A bad parameter answers 400 and an unknown uid 404, each with {"msg"}.
class UserService {
public:
    static constexpr int kMostUidsPerAvatarQuery = 50;
    static constexpr int kMostSearchResults = 100;
    static constexpr int kMostChangesPerPage = 200;

    explicit UserService(Directory& directory);

    void addRoutes(ServiceRouter& router);
    // Where the avatar URLs of "/face/url" point.
    void setBaseUrl(const QUrl& baseUrl) { m_baseUrl = baseUrl; }
    // Told after "/user/modi" changed a person's profile, so the directory's records move on.
    void onProfileChanged(std::function<void(const Person&)> changed) { m_profileChanged = std::move(changed); }

private:
    loopback_http::HttpResponse info(const loopback_http::HttpRequest& request, bool extension);
    loopback_http::HttpResponse avatarUrls(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse changes(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse modify(const loopback_http::HttpRequest& request, Session& session);
    loopback_http::HttpResponse search(const loopback_http::HttpRequest& request);
    enum class Picture { Avatar, Show, PhotoWall };
    loopback_http::HttpResponse picture(const loopback_http::HttpRequest& request, Picture kind);

    Directory& m_directory; // not owned, outlives this
    QUrl m_baseUrl;
    std::function<void(const Person&)> m_profileChanged;
    QHash<QString, QByteArray> m_pictures; // PNGs made so far, by kind, uid, size and change time
};

} // namespace devserver::detail
