#include "devserver/core/detail/RequestBodyLimits.h"

#include "devserver/core/detail/Replies.h"

#include <QStringList>

namespace devserver::detail {

namespace {

// The uploads, by the services that take them: the file server's picture and file blocks, the
// group share's files, the image service's blocks, the avatar and photo-wall blocks, the market's
// photos and the communities' avatars.
const QStringList kUploadPaths{QStringLiteral("/ops/upload_rest.php"),  QStringLiteral("/ofs/upload_u_rest.php"),
                               QStringLiteral("/gshare/upload"),        QStringLiteral("/files"),
                               QStringLiteral("/face/upload"),          QStringLiteral("/photowall/upload"),
                               QStringLiteral("/photo/upload/"),        QStringLiteral("/life/api/community/request/avatars")};
const QString kCommunitiesPrefix = QStringLiteral("/life/api/communities/");
const QString kCommunityAvatar = QStringLiteral("/avatar");
// The microblog's routes sit under a base path of the deployment's choosing.
const QString kMicroblogPicture = QStringLiteral("/upload_api/image");

bool isUpload(const QString& path)
{
    return kUploadPaths.contains(path) || (path.startsWith(kCommunitiesPrefix) && path.endsWith(kCommunityAvatar))
        || path.endsWith(kMicroblogPicture);
}

} // namespace

qint64 mostBodyBytes(const QByteArray& method, const QString& path)
{
    return method == "POST" && isUpload(path) ? kMostUploadBytes : kMostBodyBytes;
}

loopback_http::HttpResponse requestRefusal(int status, const QByteArray&)
{
    switch (status) {
    case 408:
        return errorReply(status, QStringLiteral("请求超时"));
    case 413:
        return errorReply(status, QStringLiteral("请求体过大"));
    case 431:
        return errorReply(status, QStringLiteral("请求头过大"));
    case 501:
        return errorReply(status, QStringLiteral("不支持该传输编码"));
    case 505:
        return errorReply(status, QStringLiteral("不支持该 HTTP 版本"));
    default:
        return errorReply(status, QStringLiteral("请求格式不正确"));
    }
}

} // namespace devserver::detail
