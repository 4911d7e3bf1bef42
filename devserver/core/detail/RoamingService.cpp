#include "devserver/core/detail/RoamingService.h"

#include "devserver/core/DemoFiles.h"
#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"

#include <QDateTime>

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

// 2025-11-20 09:30 Beijing time: when the demo history starts.
constexpr qint64 kHistoryStart = 1763602200;
constexpr int kGroupSpeakers = 3;

std::optional<quint64> numberParameter(const HttpRequest& request, const QString& name)
{
    return JsonReader::toUnsigned(request.query().queryItemValue(name));
}

} // namespace

void RoamingService::addRoutes(ServiceRouter& router)
{
    router.add("GET", QStringLiteral("/imroam/chat"), [this](const HttpRequest& request) { return chat(request); });
    router.add("GET", QStringLiteral("/imroam/groupchat"), [this](const HttpRequest& request) { return groupChat(request); });
}

const Session* RoamingService::sessionOf(const HttpRequest& request)
{
    const Session* session = m_sessions.find(request.query().queryItemValue(QStringLiteral("sid")));
    return session && !session->expired ? session : nullptr;
}

HttpResponse RoamingService::chat(const HttpRequest& request)
{
    const auto peer = numberParameter(request, QStringLiteral("fid"));
    if (!peer)
        return errorReply(400, QStringLiteral("参数 fid 不正确"));
    const Session* session = sessionOf(request);
    if (!session)
        return errorReply(401, QStringLiteral("未登录或登录已过期"));
    const Directory::Member member = m_directory.findUid(*peer);
    if (!member || *peer == session->uid)
        return errorReply(404, QStringLiteral("用户不存在"));
    return HttpResponse::bytes(page(member.person->name, {*peer, session->uid}, session->uid), "text/html; charset=utf-8");
}

HttpResponse RoamingService::groupChat(const HttpRequest& request)
{
    const auto gid = numberParameter(request, QStringLiteral("gid"));
    const bool categoryOk = !request.query().hasQueryItem(QStringLiteral("category"))
                         || numberParameter(request, QStringLiteral("category"));
    if (!gid || !categoryOk)
        return errorReply(400, QStringLiteral("参数 gid 或 category 不正确"));
    const Session* session = sessionOf(request);
    if (!session)
        return errorReply(401, QStringLiteral("未登录或登录已过期"));
    for (const auto& group : m_directory.groups()) {
        if (group.id != *gid)
            continue;
        if (!group.members.contains(session->uid))
            return errorReply(403, QStringLiteral("不是该群的成员"));
        return HttpResponse::bytes(page(group.name, group.members.first(kGroupSpeakers), session->uid), "text/html; charset=utf-8");
    }
    return errorReply(404, QStringLiteral("群组不存在"));
}

QByteArray RoamingService::page(const QString& title, const QList<quint64>& speakers, quint64 reader) const
{
    using namespace DemoFiles;
    const QString base = m_baseUrl.toString();
    const auto picture = [&base](const QString& key) {
        return QStringLiteral("<a href=\"downloadimg:%1\"><img src=\"%2/ops/down.php?k=%1&amp;thumb=120\" alt=\"[图片]\"></a>")
            .arg(key, base);
    };
    const auto file = [&base](const QString& key, const QString& label) {
        return QStringLiteral("<a class=\"file\" href=\"%1/ofs/down.php?uid=%2&amp;k=%3\">%4</a>")
            .arg(base)
            .arg(kOwner)
            .arg(key, label.toHtmlEscaped());
    };
    const QStringList bodies{
        QStringLiteral("这是我们在服务器上的聊天记录。"),
        picture(kPhotoKey),
        picture(kGifKey819199),
        file(kVoiceKey, QStringLiteral("[语音] 3″")),
        file(kNotesKey, QStringLiteral("[文件] ") + kNotesName),
        file(kStreamKey, QStringLiteral("[文件] ") + kStreamName),
        file(kNoExtensionKey, QStringLiteral("[文件] ") + kNoExtensionName),
    };
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
                                  "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                                  "<title>%1</title><style>body{font-family:sans-serif;margin:8px;background:#f1efef}"
                                  ".msg{margin:8px 0}.mine{text-align:right}.who{color:#888;font-size:12px}"
                                  ".body{display:inline-block;background:#fff;border-radius:6px;padding:6px 8px}"
                                  "img{max-width:120px}</style></head>\n<body>\n")
                       .arg(title.toHtmlEscaped());
    for (qsizetype i = 0; i < bodies.size(); ++i) {
        const quint64 speaker = speakers.at(i % speakers.size());
        const Directory::Member member = m_directory.findUid(speaker);
        const QString time = QDateTime::fromSecsSinceEpoch(kHistoryStart + i * 300, Qt::OffsetFromUTC, 8 * 3600)
                                 .toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        html += QStringLiteral("<div class=\"msg %1\"><div class=\"who\">%2 %3</div><div class=\"body\">%4</div></div>\n")
                    .arg(speaker == reader ? QStringLiteral("mine") : QStringLiteral("theirs"),
                         member ? member.person->name.toHtmlEscaped() : QString::number(speaker), time, bodies.at(i));
    }
    html += QStringLiteral("</body></html>\n");
    return html.toUtf8();
}

} // namespace devserver::detail
