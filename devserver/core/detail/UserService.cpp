#include "devserver/core/detail/UserService.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/PictureMaker.h"
#include "devserver/core/detail/ProfileJson.h"
#include "devserver/core/detail/Replies.h"
#include "devserver/core/detail/ScaledPicture.h"

#include "platform/Clock.h"

#include <QJsonArray>
#include <QSize>

#include <algorithm>

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

std::optional<quint64> queryNumber(const HttpRequest& request, const QString& name)
{
    return JsonReader::toUnsigned(request.query().queryItemValue(name));
}

// The optional paging and time parameters: absent reads as the fallback, present must be a
// number.
std::optional<quint64> queryNumberOr(const HttpRequest& request, const QString& name, quint64 fallback)
{
    if (!request.query().hasQueryItem(name))
        return fallback;
    return queryNumber(request, name);
}

HttpResponse badParameter(const QString& name)
{
    return errorReply(400, QStringLiteral("参数 %1 不正确").arg(name));
}

} // namespace

UserService::UserService(Directory& directory) : m_directory(directory)
{
}

void UserService::addRoutes(ServiceRouter& router)
{
    router.addWithSession("GET", QStringLiteral("/user/info"),
                          [this](const HttpRequest& request, Session&) { return info(request, false); });
    router.addWithSession("GET", QStringLiteral("/user/infoext"),
                          [this](const HttpRequest& request, Session&) { return info(request, true); });
    router.addWithSession("GET", QStringLiteral("/face/url"),
                          [this](const HttpRequest& request, Session&) { return avatarUrls(request); });
    router.addWithSession("GET", QStringLiteral("/show/update"),
                          [this](const HttpRequest& request, Session&) { return changes(request); });
    router.addWithSession("POST", QStringLiteral("/user/modi"),
                          [this](const HttpRequest& request, Session& session) { return modify(request, session); });
    router.addWithSession("GET", QStringLiteral("/search/user"),
                          [this](const HttpRequest& request, Session&) { return search(request); });
    router.addWithSession("GET", QStringLiteral("/face"),
                          [this](const HttpRequest& request, Session&) { return picture(request, Picture::Avatar); });
    router.addWithSession("GET", QStringLiteral("/show"),
                          [this](const HttpRequest& request, Session&) { return picture(request, Picture::Show); });
    router.addWithSession("GET", QStringLiteral("/photowall"),
                          [this](const HttpRequest& request, Session&) { return picture(request, Picture::PhotoWall); });
}

HttpResponse UserService::info(const HttpRequest& request, bool extension)
{
    const auto uid = queryNumber(request, QStringLiteral("uid"));
    if (!uid)
        return badParameter(QStringLiteral("uid"));
    const Directory::Member member = m_directory.findUid(*uid);
    if (!member)
        return errorReply(404, QStringLiteral("用户不存在"));
    if (!extension)
        return jsonReply(ProfileJson::profile(m_directory, *member.person, *member.identity));
    return jsonReply(QJsonArray{ProfileJson::profileExtension(m_directory, *member.person, *member.identity)});
}

HttpResponse UserService::avatarUrls(const HttpRequest& request)
{
    const QString size = request.query().queryItemValue(QStringLiteral("size"));
    const QStringList uids = request.query().queryItemValue(QStringLiteral("uids"), QUrl::FullyDecoded).split(QLatin1Char(','));
    if (!QStringList{QStringLiteral("f40"), QStringLiteral("f100"), QStringLiteral("f152"), QStringLiteral("f640")}.contains(size))
        return badParameter(QStringLiteral("size"));
    if (uids.size() > kMostUidsPerAvatarQuery)
        return errorReply(400, QStringLiteral("一次最多查询 %1 个用户").arg(kMostUidsPerAvatarQuery));
    QJsonArray avatars;
    for (const QString& text : uids) {
        const auto uid = JsonReader::toUnsigned(text);
        if (!uid)
            return badParameter(QStringLiteral("uids"));
        const Directory::Member member = m_directory.findUid(*uid);
        if (!member)
            continue;
        QUrl url = m_baseUrl;
        url.setPath(QStringLiteral("/face"));
        url.setQuery(QStringLiteral("uid=%1&size=%2").arg(*uid).arg(size));
        avatars.append(QJsonObject{{QStringLiteral("uid"), static_cast<qint64>(*uid)},
                                   {QStringLiteral("url"), url.toString()},
                                   {QStringLiteral("updatetime"), member.person->avatarTime},
                                   {QStringLiteral("updatetime1"), member.person->showTime}});
    }
    return jsonReply(avatars);
}

HttpResponse UserService::changes(const HttpRequest& request)
{
    const auto position = queryNumberOr(request, QStringLiteral("pos"), 0);
    const auto size = queryNumberOr(request, QStringLiteral("size"), kMostChangesPerPage);
    const auto avatarSince = queryNumberOr(request, QStringLiteral("updatetime"), 0);
    const auto showSince = queryNumberOr(request, QStringLiteral("updatetime1"), 0);
    if (!position || !size || !avatarSince || !showSince || *size == 0 || *size > kMostChangesPerPage)
        return errorReply(400, QStringLiteral("分页或时间参数不正确"));
    QJsonArray changed;
    for (const auto& person : m_directory.people()) {
        const bool avatarChanged = person.avatarTime > static_cast<qint64>(*avatarSince);
        const bool showChanged = person.showTime > static_cast<qint64>(*showSince);
        if (!avatarChanged && !showChanged)
            continue;
        for (const auto& identity : person.identities) {
            changed.append(QJsonObject{{QStringLiteral("uid"), static_cast<qint64>(identity.uid)},
                                       {QStringLiteral("facetime"), person.avatarTime},
                                       {QStringLiteral("walltime"), person.showTime}});
        }
    }
    QJsonArray page;
    for (qsizetype i = static_cast<qsizetype>(*position); i < changed.size() && page.size() < static_cast<qsizetype>(*size); ++i)
        page.append(changed.at(i));
    return jsonReply(QJsonObject{{QStringLiteral("total"), changed.size()}, {QStringLiteral("data"), page}});
}

HttpResponse UserService::modify(const HttpRequest& request, Session& session)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return errorReply(400, QStringLiteral("请求体不是 JSON 对象"));
    const auto uid = JsonReader::toUnsigned(body->value(QStringLiteral("uid")));
    if (!uid)
        return badParameter(QStringLiteral("uid"));
    if (*uid != session.uid)
        return errorReply(403, QStringLiteral("只能修改自己的资料"));
    if (body->size() < 2)
        return errorReply(400, QStringLiteral("修改个人资料项不能为空"));
    for (auto it = body->begin(); it != body->end(); ++it) {
        if (it.key() != QLatin1String("uid") && !ProfileJson::isChangeable(it.key()))
            return errorReply(400, QStringLiteral("不能修改的资料项: ") + it.key());
    }
    // Every value is tried on a scratch copy first, so a bad one leaves the profile as it was.
    Person scratch = *session.person;
    for (auto it = body->begin(); it != body->end(); ++it) {
        if (it.key() != QLatin1String("uid") && !ProfileJson::change(scratch, it.key(), it.value()))
            return errorReply(400, QStringLiteral("资料项的值不正确: ") + it.key());
    }
    Person& person = *session.person;
    const quint32 sysAvatarBefore = person.sysAvatar;
    for (auto it = body->begin(); it != body->end(); ++it)
        if (it.key() != QLatin1String("uid"))
            ProfileJson::change(person, it.key(), it.value());
    const qint64 now = platform::Clock::shared().now().toSecsSinceEpoch();
    person.updateTime = now;
    if (person.sysAvatar != sysAvatarBefore)
        person.avatarTime = now;
    if (m_profileChanged)
        m_profileChanged(person);
    return jsonReply(QJsonObject{});
}

HttpResponse UserService::search(const HttpRequest& request)
{
    const QString keyword = request.query().queryItemValue(QStringLiteral("keyword"), QUrl::FullyDecoded).trimmed();
    const auto start = queryNumberOr(request, QStringLiteral("start"), 0);
    const auto size = queryNumberOr(request, QStringLiteral("size"), kMostSearchResults);
    if (keyword.isEmpty())
        return errorReply(400, QStringLiteral("搜索文字不能为空"));
    if (!start || !size || *size == 0 || *size > kMostSearchResults)
        return errorReply(400, QStringLiteral("分页参数不正确"));
    const auto found = m_directory.search(keyword);
    QJsonArray page;
    for (size_t i = *start; i < found.size() && page.size() < static_cast<qsizetype>(*size); ++i) {
        page.append(QJsonObject{{QStringLiteral("uid"), static_cast<qint64>(found[i].identity->uid)},
                                {QStringLiteral("username"), found[i].person->name}});
    }
    return jsonReply(QJsonObject{{QStringLiteral("total"), static_cast<qint64>(found.size())},
                                 {QStringLiteral("data"), page}});
}

HttpResponse UserService::picture(const HttpRequest& request, Picture kind)
{
    static const QHash<QString, QSize> avatarSizes{{QStringLiteral("f40"), {40, 40}}, {QStringLiteral("f100"), {100, 100}},
                                                   {QStringLiteral("f152"), {152, 152}}, {QStringLiteral("f640"), {640, 640}}};
    static const QHash<QString, QSize> showSizes{{QStringLiteral("f0"), {150, 200}}, {QStringLiteral("f1"), {600, 800}}};
    static const QHash<QString, QSize> wallSizes{{QStringLiteral("f300"), {300, 400}}, {QStringLiteral("f1920"), {1440, 1920}}};
    const auto& sizes = kind == Picture::Avatar ? avatarSizes : kind == Picture::Show ? showSizes : wallSizes;

    const auto uid = queryNumber(request, QStringLiteral("uid"));
    const QString sizeName = request.query().queryItemValue(QStringLiteral("size"));
    if (!uid)
        return badParameter(QStringLiteral("uid"));
    if (!sizes.contains(sizeName))
        return badParameter(QStringLiteral("size"));
    const Directory::Member member = m_directory.findUid(*uid);
    if (!member)
        return errorReply(404, QStringLiteral("用户不存在"));
    if (kind != Picture::Avatar && member.person->showTime == 0)
        return errorReply(404, QStringLiteral("该用户没有照片"));

    const qint64 changed = kind == Picture::Avatar ? member.person->avatarTime : member.person->showTime;
    const QString key = QStringLiteral("%1/%2/%3/%4").arg(static_cast<int>(kind)).arg(*uid).arg(sizeName).arg(changed);
    auto it = m_pictures.find(key);
    if (it == m_pictures.end()) {
        const QSize size = sizes.value(sizeName);
        // A changed picture looks different: its change time takes part in the drawing.
        const quint64 look = *uid * 1000003u + static_cast<quint64>(changed);
        const QByteArray& uploaded = kind == Picture::Avatar ? member.person->uploadedAvatar : member.person->uploadedShow;
        if (!uploaded.isEmpty())
            it = m_pictures.insert(key, scaledJpeg(uploaded, std::max(size.width(), size.height())).value_or(QByteArray()));
        else
            it = m_pictures.insert(key, kind == Picture::Avatar ? PictureMaker::avatarPng(look, size.width())
                                                                : PictureMaker::photoPng(look, size.width(), size.height()));
    }
    // An upload is kept only once it decoded, so its copies are JPEG; drawn pictures are PNG.
    const bool uploaded = !(kind == Picture::Avatar ? member.person->uploadedAvatar : member.person->uploadedShow).isEmpty();
    return HttpResponse::bytes(*it, uploaded ? "image/jpeg" : "image/png");
}

} // namespace devserver::detail
