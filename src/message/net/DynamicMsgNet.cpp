#include "message/net/DynamicMsgNet.h"

#include "message/content/MessageContentDynamic.h"
#include "message/content/detail/ContentValues.h"

#include "user/core/CurUserInfo.h"

#include "foundation/category/JsonExt.h"
#include "foundation/category/SafeDictionary.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "platform/Format.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

QString portalBaseURL()
{
    const QVariantMap hosts =
        zq_fileConfigKivCurrentVersionApiURL(ZqBaseFileConfigManager::shareManager().kivApiAttributes()).toMap();
    return BaseHTTPRequestOperationManager::baseURLFromHost(zq_fileConfigKivPortalURL(hosts).toString()).toString();
}

// The reply's body ("jsonbody"), given as an object or as JSON text.
QVariantMap dynamicBody(const QVariantMap& reply)
{
    return content_values::object(reply, QStringLiteral("jsonbody"));
}

QStringList microblogImages(const QVariantMap& body)
{
    const QString prefix = content_values::text(body, QStringLiteral("imagepre"));
    QStringList images;
    for (const QVariant& image : safeObjectForKey(body, QStringLiteral("images")).toList())
        images.append(platform::format("%@%@", prefix, content_values::text(image.toMap(), QStringLiteral("path"))));
    return images;
}

} // namespace

std::shared_ptr<DynamicMsgNet> DynamicMsgNet::instance()
{
    static const auto manager = std::make_shared<DynamicMsgNet>();
    return manager;
}

std::optional<QVariantMap> DynamicMsgNet::getFriendDynamicMsgWithUid(const QString& uid, double time)
{
    const QString address = platform::format("%@/api/dynamic_msgs/%@/friends?time=%@", portalBaseURL(),
                                             QString::fromLatin1(QUrl::toPercentEncoding(uid)),
                                             QString::number(time, 'f', 6));
    const HeaderBlock sessionCookie = [](const HTTPHeaderFields&) {
        return HTTPHeaderFields{{QStringLiteral("Cookie"), platform::format("KIVSID=%@", CurUserInfo::instance().strSid())}};
    };
    std::optional<platform::Error> error;
    const OperationPtr operation = GETSynchronous(address, QVariant(), sessionCookie, &error);
    const std::optional<HTTPResponse> response = operation ? operation->response() : std::nullopt;
    if (error || !response || response->statusCode != 200)
        return std::nullopt;

    const QVariantMap reply = JSONValueExt(operation->responseString()).toMap();
    QVariantMap dynamic;
    for (const QString& key : {QStringLiteral("time"), QStringLiteral("uid"), QStringLiteral("business")}) {
        if (const QVariant value = safeObjectForKey(reply, key); value.isValid())
            dynamic.insert(key, value);
    }
    const QString business = content_values::text(reply, QStringLiteral("business"));
    const QVariantMap body = dynamicBody(reply);
    if (business == u"SIGNATURE") {
        dynamic.insert(QStringLiteral("detail"), content_values::text(body, QStringLiteral("content")));
    } else if (business == u"MICROBLOG") {
        dynamic.insert(QStringLiteral("detail"), separateAtElements(content_values::text(body, QStringLiteral("content"))));
        dynamic.insert(QStringLiteral("images"), microblogImages(body));
    } else if (business == u"PHOTO") {
        return std::nullopt;
    }
    return dynamic;
}

QString DynamicMsgNet::separateAtElements(const QString& text)
{
    if (text.isEmpty())
        return {};
    static const QRegularExpression mention(QStringLiteral("<M[^>]*\\d*>[^<]*<\\/M>"));
    QString visible;
    qsizetype cursor = 0;
    for (const QRegularExpressionMatch& match : mention.globalMatch(text)) {
        const QString mark = match.captured();
        const qsizetype found = text.indexOf(mark, cursor, Qt::CaseInsensitive);
        if (found < 0)
            continue;
        visible += text.mid(cursor, found - cursor);
        const qsizetype open = mark.indexOf(u'>');
        const qsizetype close = mark.lastIndexOf(u'<');
        visible += mark.mid(open + 1, close - open - 1);
        cursor = found + mark.size();
    }
    return visible + text.mid(cursor);
}

QList<STElementPtr> DynamicMsgNet::separateFaceElements(const QString& text)
{
    return MessageContentDynamic::separateFaceElements(text);
}
