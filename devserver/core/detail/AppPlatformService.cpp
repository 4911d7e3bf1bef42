#include "devserver/core/detail/AppPlatformService.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/PictureMaker.h"
#include "devserver/core/detail/Replies.h"

#include "platform/Clock.h"

#include <QJsonArray>
#include <QUrlQuery>

namespace devserver::detail {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

std::optional<quint64> platformNumber(const QUrlQuery& query, const QString& name)
{
    const QString text = query.queryItemValue(name);
    if (text.isEmpty() || text.size() > 19)
        return std::nullopt;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return text.toULongLong();
}

QString withBase(QString text, const QString& base)
{
    return text.replace(QStringLiteral("{base}"), base);
}

QString htmlEscaped(const QString& text)
{
    return text.toHtmlEscaped();
}

HttpResponse htmlPage(const QString& html)
{
    return HttpResponse::bytes(html.toUtf8(), "text/html; charset=utf-8");
}

} // namespace

void AppPlatformService::addRoutes(ServiceRouter& router)
{
    router.addWithSession("GET", QStringLiteral("/app/unitmenu"), [this](const HttpRequest&, Session&) { return delayed(unitMenu()); });
    router.addWithSession("GET", QStringLiteral("/app/typemenu"), [this](const HttpRequest&, Session&) { return delayed(typeMenu()); });
    router.addWithSession("GET", QStringLiteral("/app/info"),
                          [this](const HttpRequest& request, Session&) { return delayed(info(request)); });
    router.addWithSession("GET", QStringLiteral("/app/isperm"),
                          [this](const HttpRequest& request, Session&) { return delayed(isPerm(request)); });
    router.addWithSession("GET", QStringLiteral("/app/ver"),
                          [this](const HttpRequest& request, Session&) { return delayed(version(request)); });
    router.addWithSession("GET", QStringLiteral("/app/msgcounturl"),
                          [this](const HttpRequest& request, Session&) { return delayed(countUrl(request)); });
    // The count URL carries its session in the query, as the client fills it in.
    router.add("GET", QStringLiteral("/app/msgcount"), [this](const HttpRequest& request) { return delayed(counts(request)); });
    // Icons go to image views, which send no cookie.
    router.add("GET", QStringLiteral("/app/menuicon"), [this](const HttpRequest& request) { return delayed(menuIcon(request)); });
    router.add("GET", QStringLiteral("/app/typeicon"), [this](const HttpRequest& request) { return delayed(typeIcon(request)); });
    router.addWithSession("GET", QStringLiteral("/api/unit_menus"), [this](const HttpRequest& request, Session&) { return unitMenus(request); });
    router.add("GET", QStringLiteral("/schoolhome"), [this](const HttpRequest& request) { return homePage(request); });
    router.addPrefix("GET", QStringLiteral("/webapp/"), [this](const HttpRequest& request) { return webApp(request); });
    router.add("GET", QStringLiteral("/photo"), [this](const HttpRequest& request) { return album(request); });
    router.add("GET", QStringLiteral("/album/picture"), [this](const HttpRequest& request) { return albumPicture(request); });
}

void AppPlatformService::addControlRoutes(ServiceRouter& router)
{
    router.add("POST", QStringLiteral("/control/platform"), [this](const HttpRequest& request) { return switches(request); });
}

HttpResponse AppPlatformService::switches(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    const QJsonValue display = body->value(QStringLiteral("display"));
    if (!display.isUndefined() && (!display.isDouble() || display.toDouble() != double(display.toInt())))
        return errorReply(400, QStringLiteral("display 应为整数"));
    JsonReader reader(*body);
    const auto latency = reader.optionalUnsigned(QStringLiteral("latencyMs"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (latency && *latency > kLongestLatencyMs)
        return errorReply(400, QStringLiteral("latencyMs 最多 60000"));
    if (!display.isUndefined())
        m_platform.setHomePageDisplay(display.toInt());
    if (latency)
        m_latencyMs = qint64(*latency);
    return jsonReply(QJsonObject{{QStringLiteral("display"), m_platform.homePageDisplay()},
                                 {QStringLiteral("latencyMs"), m_latencyMs}});
}

HttpResponse AppPlatformService::delayed(HttpResponse response) const
{
    if (m_latencyMs > 0)
        response.setDelay(std::chrono::milliseconds(m_latencyMs));
    return response;
}

QJsonObject AppPlatformService::menuEntry(const PlatformApp& app, const QString& base)
{
    return QJsonObject{{QStringLiteral("appid"), qint64(app.appid)},
                       {QStringLiteral("code"), app.code},
                       {QStringLiteral("name"), app.name},
                       {QStringLiteral("menutype"), app.menuType},
                       {QStringLiteral("url"), withBase(app.url3g.isEmpty() ? app.url : app.url3g, base)},
                       {QStringLiteral("bussurl"), withBase(app.bussurl, base)},
                       {QStringLiteral("cfg"), app.cfg()},
                       {QStringLiteral("target"), app.target},
                       {QStringLiteral("display"), app.display},
                       {QStringLiteral("updatetime"), app.updateTime}};
}

HttpResponse AppPlatformService::unitMenu() const
{
    QJsonArray menu;
    for (const PlatformApp& app : m_platform.apps())
        if (app.listed)
            menu.append(menuEntry(app, m_base));
    return jsonReply(menu);
}

HttpResponse AppPlatformService::typeMenu() const
{
    QJsonArray types;
    for (const PlatformMenuType& type : m_platform.types())
        types.append(QJsonObject{{QStringLiteral("typename"), type.typeName}, {QStringLiteral("typecode"), type.typeCode}});
    return jsonReply(types);
}

HttpResponse AppPlatformService::info(const HttpRequest& request) const
{
    const auto appid = platformNumber(request.query(), QStringLiteral("appid"));
    const QString code = request.query().queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    if (!appid || code.isEmpty())
        return errorReply(400, QStringLiteral("appid 与 code 都是必需的"));
    QJsonArray menus;
    if (const PlatformApp* app = m_platform.find(quint32(*appid), code)) {
        QJsonObject entry{{QStringLiteral("appid"), qint64(app->appid)},
                          {QStringLiteral("code"), app->code},
                          {QStringLiteral("menuname"), app->name},
                          {QStringLiteral("url"), withBase(app->url, m_base)},
                          {QStringLiteral("bussurl_3g"), withBase(app->bussurl, m_base)},
                          {QStringLiteral("bussurl"), withBase(app->bussurl, m_base)},
                          {QStringLiteral("cfg"), app->cfg()}};
        if (!app->url3g.isEmpty())
            entry.insert(QStringLiteral("url_3g"), withBase(app->url3g, m_base));
        menus.append(entry);
    }
    return jsonReply(QJsonObject{{QStringLiteral("menus"), menus}});
}

HttpResponse AppPlatformService::isPerm(const HttpRequest& request) const
{
    const auto appid = platformNumber(request.query(), QStringLiteral("appid"));
    const QString code = request.query().queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    if (!appid || code.isEmpty())
        return errorReply(400, QStringLiteral("appid 与 code 都是必需的"));
    return jsonReply(QJsonObject{{QStringLiteral("perm"), m_platform.find(quint32(*appid), code) ? 1 : 0}});
}

HttpResponse AppPlatformService::version(const HttpRequest& request) const
{
    const auto appid = platformNumber(request.query(), QStringLiteral("appid"));
    const QString product = request.query().queryItemValue(QStringLiteral("product"), QUrl::FullyDecoded);
    if (!appid || product.isEmpty())
        return errorReply(400, QStringLiteral("appid 与 product 都是必需的"));
    const PlatformApp* app = m_platform.findProduct(quint32(*appid), product);
    if (!app)
        return errorReply(404, QStringLiteral("没有这个应用"));
    return jsonReply(QJsonObject{{QStringLiteral("url"), manifestUrl(*app)}});
}

namespace {

// "a,b,,c" -> a, b, c; nothing for a list without a code.
QStringList codesOf(const QUrlQuery& query)
{
    return query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

} // namespace

HttpResponse AppPlatformService::countUrl(const HttpRequest& request) const
{
    const auto appid = platformNumber(request.query(), QStringLiteral("appid"));
    const QStringList codes = codesOf(request.query());
    if (!appid || *appid > 0xFFFFFFFFu || codes.isEmpty())
        return errorReply(400, QStringLiteral("appid 与 code 都是必需的"));
    const bool known = std::any_of(codes.cbegin(), codes.cend(),
                                   [&](const QString& code) { return m_platform.find(quint32(*appid), code) != nullptr; });
    if (!known)
        return jsonReply(QJsonObject{{QStringLiteral("url"), QString()}});
    // The placeholders stay as they are for the client to replace.
    const QString url = m_base
                        + QStringLiteral("/app/msgcount?appid=%1&code=%2&sid={SID}&uid={UID}")
                              .arg(*appid)
                              .arg(QString::fromLatin1(QUrl::toPercentEncoding(codes.join(QLatin1Char(',')))));
    return jsonReply(QJsonObject{{QStringLiteral("url"), url}});
}

HttpResponse AppPlatformService::counts(const HttpRequest& request) const
{
    const QUrlQuery& query = request.query();
    const auto appid = platformNumber(query, QStringLiteral("appid"));
    const auto uid = platformNumber(query, QStringLiteral("uid"));
    const QStringList codes = codesOf(query);
    if (!appid || *appid > 0xFFFFFFFFu || !uid || codes.isEmpty())
        return errorReply(400, QStringLiteral("appid、code 与 uid 都是必需的"));
    Session* session = m_sessions.find(query.queryItemValue(QStringLiteral("sid")));
    if (!session || session->expired)
        return errorReply(401, QStringLiteral("请先登录"));
    // Another user's counts are not the session's to read.
    if (session->uid != *uid)
        return errorReply(403, QStringLiteral("只能查看自己的消息数"));
    QJsonObject answer;
    const QHash<QString, qint64> counted = m_board.counts(*uid, quint32(*appid), codes);
    for (auto count = counted.cbegin(); count != counted.cend(); ++count)
        answer.insert(count.key(), count.value());
    return jsonReply(answer);
}

QString AppPlatformService::manifestUrl(const PlatformApp& app) const
{
    return m_base + QStringLiteral("/api/release?appid=%1&product=%2&cver=0&type=plist").arg(app.appid).arg(app.productCode);
}

QString AppPlatformService::releaseUrl(const PlatformApp& app) const
{
    // The application's store page: a web page of this backend, as a store would answer.
    return m_base + QStringLiteral("/webapp/%1/store").arg(app.appid);
}

HttpResponse AppPlatformService::menuIcon(const HttpRequest& request) const
{
    const QUrlQuery& query = request.query();
    const auto appid = platformNumber(query, QStringLiteral("appid"));
    const QString size = query.queryItemValue(QStringLiteral("size"));
    if (!appid || (size != QLatin1String("f64") && size != QLatin1String("f32")))
        return errorReply(400, QStringLiteral("appid 与 size (f64 或 f32) 都是必需的"));
    quint64 look = *appid;
    if (*appid == 0) {
        const auto unit = platformNumber(query, QStringLiteral("unit_id"));
        if (!unit)
            return errorReply(400, QStringLiteral("单位图标需要 unit_id"));
        if (*unit != m_unitId)
            return errorReply(404, QStringLiteral("没有这个单位"));
        look = *unit;
    } else if (query.hasQueryItem(QStringLiteral("code"))) {
        if (!m_platform.find(quint32(*appid), query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded)))
            return errorReply(404, QStringLiteral("没有这个应用"));
    }
    return HttpResponse::bytes(PictureMaker::avatarPng(look * 7919, size == QLatin1String("f64") ? 64 : 32), "image/png");
}

HttpResponse AppPlatformService::typeIcon(const HttpRequest& request) const
{
    const QString code = request.query().queryItemValue(QStringLiteral("code"));
    const QString size = request.query().queryItemValue(QStringLiteral("size"));
    const bool known = std::any_of(m_platform.types().cbegin(), m_platform.types().cend(),
                                   [&code](const PlatformMenuType& type) { return type.typeCode == code; });
    if (size != QLatin1String("f64") && size != QLatin1String("f32"))
        return errorReply(400, QStringLiteral("size 应为 f64 或 f32"));
    if (!known)
        return errorReply(404, QStringLiteral("没有这个类型"));
    return HttpResponse::bytes(PictureMaker::avatarPng(code.toULongLong() * 104729, size == QLatin1String("f64") ? 64 : 32),
                               "image/png");
}

HttpResponse AppPlatformService::unitMenus(const HttpRequest& request) const
{
    if (request.query().hasQueryItem(QStringLiteral("time")) && !platformNumber(request.query(), QStringLiteral("time")))
        return errorReply(400, QStringLiteral("time 应为数字"));
    QJsonArray data;
    data.append(QJsonObject{{QStringLiteral("appid"), qint64(AppPlatform::kHomePageAppId)},
                            {QStringLiteral("code"), AppPlatform::kHomePageCode},
                            {QStringLiteral("display"), m_platform.homePageDisplay()},
                            {QStringLiteral("name"), QStringLiteral("学校主页")},
                            {QStringLiteral("menutype"), QStringLiteral("2")},
                            {QStringLiteral("url"), QString(m_base + QStringLiteral("/schoolhome"))},
                            {QStringLiteral("seq"), 1}});
    int seq = 2;
    for (const PlatformApp& app : m_platform.apps()) {
        if (!app.listed || app.display < 0)
            continue;
        QJsonObject entry = menuEntry(app, m_base);
        entry.insert(QStringLiteral("seq"), seq++);
        data.append(entry);
    }
    return jsonReply(QJsonObject{{QStringLiteral("time"), platform::Clock::shared().now().toSecsSinceEpoch()},
                                 {QStringLiteral("data"), data}});
}

HttpResponse AppPlatformService::homePage(const HttpRequest& request) const
{
    if (!platformNumber(request.query(), QStringLiteral("unitid")) || !platformNumber(request.query(), QStringLiteral("uid")))
        return errorReply(400, QStringLiteral("unitid 与 uid 都是必需的"));
    Session* session = m_sessions.find(request.query().queryItemValue(QStringLiteral("sid")));
    if (!session || session->expired)
        return errorReply(401, QStringLiteral("请先登录"));
    // The page speaks to the app through the browser's script bridge: Base64 of a JSON message.
    const QString html = QStringLiteral(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width\">"
        "<title>学校主页</title><script>"
        "function toApp(m){var t=btoa(unescape(encodeURIComponent(JSON.stringify(m))));"
        "if(window.WebViewJavascriptBridge){window.WebViewJavascriptBridge.send(t);}}"
        "</script></head><body><h1>%1</h1><p>欢迎，%2</p>"
        "<button id=\"album\" onclick=\"toApp({action:'open',name:'onAlbumOpen',type:0,param:{id:'%3'}})\">校园相册</button>"
        "<button id=\"close\" onclick=\"toApp({action:'exec',name:'onWebViewClose',type:0,param:{}})\">关闭</button>"
        "</body></html>")
                             .arg(htmlEscaped(QStringLiteral("屿南大学")))
                             .arg(htmlEscaped(session->person ? session->person->name : QString()))
                             .arg(AppPlatform::kFullAlbum);
    return htmlPage(html);
}

HttpResponse AppPlatformService::webApp(const HttpRequest& request) const
{
    const QString rest = request.path().mid(QStringLiteral("/webapp/").size());
    const auto appid = [&]() -> std::optional<quint64> {
        const QString first = rest.section(QLatin1Char('/'), 0, 0);
        bool ok = false;
        const quint64 id = first.toULongLong(&ok);
        return ok ? std::optional<quint64>(id) : std::nullopt;
    }();
    if (!appid)
        return errorReply(400, QStringLiteral("应用编号有误"));
    const PlatformApp* app = nullptr;
    for (const PlatformApp& candidate : m_platform.apps())
        if (candidate.appid == *appid)
            app = &candidate;
    if (!app)
        return errorReply(404, QStringLiteral("没有这个应用"));
    // A page opened with a live session (its "sid") greets the user in its title.
    const Session* session = m_sessions.find(request.query().queryItemValue(QStringLiteral("sid")));
    const QString visitor = session && !session->expired && session->person ? session->person->name : QString();
    const QString title = visitor.isEmpty() ? app->name : app->name + QStringLiteral(" · ") + visitor;
    // The application's icon is a request of the page's own to the platform: it loads only where
    // the browser trusts the platform's certificate for what a page asks for beside itself.
    return htmlPage(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                                   "<body><img id=\"icon\" alt=\"\" src=\"/app/menuicon?appid=%4&amp;size=f64\">"
                                   "<h1>%2</h1><p>%3</p></body></html>")
                        .arg(htmlEscaped(title), htmlEscaped(app->name), htmlEscaped(rest.section(QLatin1Char('/'), 1)),
                             QString::number(app->appid)));
}

HttpResponse AppPlatformService::album(const HttpRequest& request)
{
    const QUrlQuery& query = request.query();
    const auto id = platformNumber(query, QStringLiteral("id"));
    const auto start = platformNumber(query, QStringLiteral("start"));
    const auto count = platformNumber(query, QStringLiteral("count"));
    if (!id || !start || !count || *count == 0)
        return errorReply(400, QStringLiteral("id、start 与 count 都是必需的"));
    Session* session = m_sessions.find(query.queryItemValue(QStringLiteral("sid")));
    if (!session || session->expired)
        return errorReply(401, QStringLiteral("请先登录"));
    const auto found = m_platform.albums().find(*id);
    if (found == m_platform.albums().end())
        return errorReply(404, QStringLiteral("没有这个相册"));
    const std::vector<AlbumPicture>& pictures = found->second;
    if (*start >= pictures.size())
        return HttpResponse(204);
    QJsonObject data;
    const quint64 end = std::min<quint64>(pictures.size(), *start + std::min<quint64>(*count, 100));
    for (quint64 i = *start; i < end; ++i) {
        const AlbumPicture& picture = pictures[i];
        data.insert(QString::number(i - *start),
                    QJsonObject{{QStringLiteral("pic_id"), qint64(picture.id)},
                                {QStringLiteral("file_url"),
                                 QString(m_base + QStringLiteral("/album/picture?id=%1&sid=%2").arg(picture.id).arg(session->sid))},
                                {QStringLiteral("pic_desc"), picture.description},
                                {QStringLiteral("pic_title"), picture.title},
                                {QStringLiteral("user_name"), picture.userName},
                                {QStringLiteral("create_time"), QString::number(picture.createTime)},
                                {QStringLiteral("nav_cnt"), qint64(pictures.size())},
                                {QStringLiteral("album_name"), QStringLiteral("校园风光")}});
    }
    return jsonReply(QJsonObject{{QStringLiteral("total"), qint64(pictures.size())}, {QStringLiteral("data"), data}});
}

HttpResponse AppPlatformService::albumPicture(const HttpRequest& request)
{
    const auto id = platformNumber(request.query(), QStringLiteral("id"));
    if (!id)
        return errorReply(400, QStringLiteral("id 是必需的"));
    Session* session = m_sessions.find(request.query().queryItemValue(QStringLiteral("sid")));
    if (!session || session->expired)
        return errorReply(401, QStringLiteral("请先登录"));
    if (!m_platform.picture(*id))
        return errorReply(404, QStringLiteral("没有这张照片"));
    return HttpResponse::bytes(PictureMaker::photoJpeg(*id, 640, 480), "image/jpeg");
}

} // namespace devserver::detail
