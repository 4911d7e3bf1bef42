#include "devserver/core/detail/FriendDynamicsService.h"

#include "devserver/core/DemoFiles.h"
#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <cmath>

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

const QString kPrefix = QStringLiteral("/api/dynamic_msgs/");
// 2025-11-24 00:00 UTC: the demo's recent past.
constexpr qint64 kDynamicsEpoch = 1763942400;

} // namespace

void FriendDynamicsService::addRoutes(ServiceRouter& router)
{
    router.addPrefixWithSession("GET", kPrefix, [this](const HttpRequest& request, Session&) { return latest(request); });
}

qint64 FriendDynamicsService::dynamicTime(quint64 uid)
{
    return kDynamicsEpoch + qint64(uid % 1000) * 60;
}

Directory::Member FriendDynamicsService::nextIdentity(quint64 uid) const
{
    std::vector<Directory::Member> all;
    for (const auto& person : m_directory.people())
        for (const auto& identity : person.identities)
            all.push_back(m_directory.findUid(identity.uid));
    for (size_t i = 0; i < all.size(); ++i) {
        if (all.at(i).identity->uid == uid)
            return all.at((i + 1) % all.size());
    }
    return all.front();
}

QJsonObject FriendDynamicsService::dynamic(const Directory::Member& member) const
{
    enum Kind { Signature, Microblog, Photo };
    const quint64 uid = member.identity->uid;
    const auto kind = static_cast<Kind>(uid % 3);
    const QJsonArray images{QJsonObject{{QStringLiteral("path"), DemoFiles::kPhotoKey}}};
    const QString imagePrefix = m_baseUrl.toString() + QStringLiteral("/ops/down.php?k=");
    QJsonObject body;
    QString business;
    switch (kind) {
    case Signature:
        business = QStringLiteral("SIGNATURE");
        body = {{QStringLiteral("content"), member.person->signature}};
        break;
    case Microblog: {
        const Directory::Member friendOf = nextIdentity(uid);
        business = QStringLiteral("MICROBLOG");
        body = {{QStringLiteral("content"), QStringLiteral("课程设计终于做完了，谢谢<M %1>@%2</M>的帮助[笑脸]")
                                                .arg(friendOf.identity->uid)
                                                .arg(friendOf.person->name)},
                {QStringLiteral("imagepre"), imagePrefix},
                {QStringLiteral("images"), images}};
        break;
    }
    case Photo:
        business = QStringLiteral("PHOTO");
        body = {{QStringLiteral("content"), QStringLiteral("更新了照片墙")},
                {QStringLiteral("imagepre"), imagePrefix},
                {QStringLiteral("images"), images}};
        break;
    }
    return {{QStringLiteral("time"), dynamicTime(uid)},
            {QStringLiteral("uid"), qint64(uid)},
            {QStringLiteral("business"), business},
            {QStringLiteral("jsonbody"), body}};
}

HttpResponse FriendDynamicsService::latest(const HttpRequest& request) const
{
    static const QRegularExpression kPath(QStringLiteral("^(\\d{1,19})/friends$"));
    const QRegularExpressionMatch match = kPath.match(request.path().mid(kPrefix.size()));
    bool timeIsNumber = false;
    const double since = request.query().queryItemValue(QStringLiteral("time")).toDouble(&timeIsNumber);
    const auto uid = match.hasMatch() ? JsonReader::toUnsigned(match.captured(1)) : std::nullopt;
    if (!uid || !timeIsNumber || !std::isfinite(since) || since < 0)
        return errorReply(400, QStringLiteral("地址应为 /api/dynamic_msgs/{uid}/friends?time=秒数"));
    const Directory::Member member = m_directory.findUid(*uid);
    if (!member)
        return errorReply(404, QStringLiteral("用户不存在"));
    if (double(dynamicTime(*uid)) <= since)
        return HttpResponse(204);
    return jsonReply(dynamic(member));
}

} // namespace devserver::detail
