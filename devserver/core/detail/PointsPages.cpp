#include "devserver/core/detail/PointsPages.h"

#include "devserver/core/detail/Replies.h"

#include <QUrlQuery>

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

constexpr int kVoteOptions = 3;

} // namespace

void PointsPages::addRoutes(ServiceRouter& router, const qint64& latencyMs)
{
    router.add("GET", kVotePath, delayedHandler(latencyMs, [this](const HttpRequest&) {
                   return page(QStringLiteral("校园投票"),
                               QStringLiteral("<form method=\"post\" action=\"%1\">"
                                              "<p>你最喜欢的校园活动是？</p>"
                                              "<label><input type=\"radio\" name=\"option\" value=\"1\" checked>运动会</label>"
                                              "<label><input type=\"radio\" name=\"option\" value=\"2\">歌手大赛</label>"
                                              "<label><input type=\"radio\" name=\"option\" value=\"3\">读书节</label>"
                                              "<button type=\"submit\">投票</button></form>")
                                   .arg(kVotePath));
               }));
    router.addWithSession("POST", kVotePath, delayedHandler(latencyMs, [this](const HttpRequest& request, Session& session) {
                              return vote(request, session);
                          }));
    router.add("GET", kActivityPath, delayedHandler(latencyMs, [this](const HttpRequest&) {
                   return page(QStringLiteral("校园活动周"), QStringLiteral("<p>本周每天都有社团开放日，欢迎参加。</p>"));
               }));
    for (const QString& signal : {kReturnBackPath, kReceivePointPath}) {
        router.add("GET", signal, delayedHandler(latencyMs, [this](const HttpRequest&) {
                       return page(QStringLiteral("积分"), QStringLiteral("<p>请返回应用。</p>"));
                   }));
    }
}

HttpResponse PointsPages::vote(const HttpRequest& request, const Session& session)
{
    const QUrlQuery form(QString::fromUtf8(request.body()));
    bool number = false;
    const int option = form.queryItemValue(QStringLiteral("option")).toInt(&number);
    if (!number || option < 1 || option > kVoteOptions)
        return errorReply(400, QStringLiteral("option 须为 1 到 3"));
    m_points.act(session.uid, QStringLiteral("VOTE"), 1, m_clock.seconds());
    return page(QStringLiteral("投票成功"),
                QStringLiteral("<p>谢谢参与！</p><p><a href=\"%1%2\">领取积分</a></p>").arg(m_baseUrl, kReceivePointPath));
}

HttpResponse PointsPages::page(const QString& title, const QString& content) const
{
    const QString html = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head><body>"
                                        "<h1>%1</h1>%2<p><a href=\"%3%4\">返回</a></p></body></html>")
                             .arg(title, content, m_baseUrl, kReturnBackPath);
    return HttpResponse::bytes(html.toUtf8(), "text/html; charset=utf-8");
}

} // namespace devserver::detail
