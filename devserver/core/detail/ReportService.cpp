#include "devserver/core/detail/ReportService.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"

namespace devserver::detail {

namespace {

const QStringList& reportNumberKeys()
{
    static const QStringList keys{QStringLiteral("appid"), QStringLiteral("productver")};
    return keys;
}

const QStringList& reportTextKeys()
{
    static const QStringList keys{
        QStringLiteral("product"),      QStringLiteral("vername"),       QStringLiteral("account"),
        QStringLiteral("platform"),     QStringLiteral("devicename"),    QStringLiteral("device_imei"),
        QStringLiteral("clientiplist"), QStringLiteral("clientdnslist"), QStringLiteral("nettype"),
        QStringLiteral("osinfo"),       QStringLiteral("local_time"),    QStringLiteral("host"),
        QStringLiteral("host_ip"),      QStringLiteral("opcode"),        QStringLiteral("errorinfo")};
    return keys;
}

} // namespace

void ReportService::addRoutes(ServiceRouter& router, int server)
{
    router.add("POST", kPath, [this, server](const loopback_http::HttpRequest& request) { return submit(request, server); });
}

loopback_http::HttpResponse ReportService::submit(const loopback_http::HttpRequest& request, int server)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return errorReply(400, QStringLiteral("报告不是 JSON 对象"));
    JsonReader reader(*body);
    for (auto it = body->begin(); it != body->end(); ++it) {
        if (reportNumberKeys().contains(it.key()))
            reader.unsignedNumber(it.key());
        else if (reportTextKeys().contains(it.key()))
            reader.text(it.key());
        else
            reader.fail(QStringLiteral("未知的成员 \"%1\"").arg(it.key()));
    }
    if (reader.ok() && reader.optionalText(QStringLiteral("opcode")).isEmpty())
        reader.fail(QStringLiteral("报告缺少 \"opcode\""));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    m_received.append(QJsonObject{{QStringLiteral("server"), server}, {QStringLiteral("report"), *body}});
    return jsonReply(QJsonObject{});
}

} // namespace devserver::detail
