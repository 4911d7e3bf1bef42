#include "devserver/core/detail/CommunityAvatarService.h"

#include "devserver/core/detail/CommunityLifeService.h"
#include "devserver/core/detail/Replies.h"
#include "devserver/core/detail/RequestForm.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QRegularExpression>

namespace devserver::detail {

using namespace forum;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

const QString kAvatarRequestPath = CommunityLifeService::kApi + QStringLiteral("community/request/avatars");
const QString kAvatarCommunitiesPrefix = CommunityLifeService::kApi + QStringLiteral("communities/");

// The picture as a JPEG: a JPEG as it came, another picture converted; nothing for no picture.
std::optional<QByteArray> avatarJpeg(const QByteArray& bytes)
{
    QImage image;
    if (!image.loadFromData(bytes))
        return std::nullopt;
    if (bytes.startsWith("\xFF\xD8"))
        return bytes;
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", 90);
    return jpeg;
}

} // namespace

void CommunityAvatarService::addRoutes(SquareRoutes& routes)
{
    routes.add("POST", kAvatarRequestPath,
               [this](const HttpRequest& request, Session& session) { return upload(request, session, 0); });
    routes.addPrefix("POST", kAvatarCommunitiesPrefix, [this](const HttpRequest& request, Session& session) {
        const auto segments = squareSegments(request, kAvatarCommunitiesPrefix);
        if (!segments || segments->size() != 2 || segments->at(1) != QLatin1String("avatar"))
            return m_model.badInput(QStringLiteral("路径有误"));
        const auto cid = squareId(segments->at(0));
        if (!cid)
            return m_model.badInput(QStringLiteral("团体编号有误"));
        return upload(request, session, *cid);
    });
    routes.addOpenPrefix("GET", kAvatarRequestPath + QLatin1Char('/'), [this](const HttpRequest& request) {
        const auto segments = squareSegments(request, kAvatarRequestPath + QLatin1Char('/'));
        return segments && segments->size() == 1 ? download(segments->at(0), 0) : m_model.badInput(QStringLiteral("路径有误"));
    });
    routes.addOpenPrefix("GET", kAvatarCommunitiesPrefix, [this](const HttpRequest& request) { return communitiesGet(request); });
}

HttpResponse CommunityAvatarService::communitiesGet(const HttpRequest& request)
{
    const auto segments = squareSegments(request, kAvatarCommunitiesPrefix);
    const auto cid = segments ? squareId(segments->value(0)) : std::nullopt;
    if (segments && segments->size() == 3 && segments->at(1) == QLatin1String("avatar"))
        return cid ? download(segments->at(2), *cid) : m_model.badInput(QStringLiteral("团体编号有误"));
    if (!segments || segments->size() != 1 || !cid)
        return m_model.badInput(QStringLiteral("路径有误"));
    // The detail needs the session the other square routes need.
    Session* session = m_sessions.fromRequest(request);
    if (!session)
        return errorReply(401, QStringLiteral("请先登录"));
    return m_life.detailOf(*cid, *session);
}

HttpResponse CommunityAvatarService::download(const QString& fkey, quint64 cid) const
{
    static const QRegularExpression kKey(QStringLiteral("^[A-Za-z0-9-]{1,64}$"));
    if (!kKey.match(fkey).hasMatch())
        return m_model.badInput(QStringLiteral("头像编号有误"));
    const SquareModel::Avatar* avatar = m_model.avatar(fkey);
    if (!avatar || avatar->community != cid)
        return errorReply(404, QStringLiteral("没有这个头像"));
    return HttpResponse::bytes(avatar->jpeg, "image/jpeg");
}

HttpResponse CommunityAvatarService::upload(const HttpRequest& request, const Session& session, quint64 cid)
{
    const RequestForm form = RequestForm::read(request);
    if (!form.ok())
        return m_model.badInput(QStringLiteral("表单有误: ") + form.problem());
    const auto ticket = form.field(QStringLiteral("ticket"));
    const auto md5 = form.field(QStringLiteral("md5"));
    const auto fileSize = form.number(QStringLiteral("filesize"));
    const auto photo = form.field(QStringLiteral("photo"));
    const auto flag = form.number(QStringLiteral("flag"));
    const auto offset = form.number(QStringLiteral("offset"));
    const RequestForm::FilePart* file = form.file(QStringLiteral("photo"));
    if (!ticket || !md5 || !fileSize || !photo || !flag || !offset || !file || *flag > 1)
        return m_model.badInput(QStringLiteral("缺少字段或字段有误"));
    // The field arrives as text; the same bytes read the same way must give the same text.
    if (*photo != QString::fromUtf8(file->data))
        return m_model.badInput(QStringLiteral("两份图片数据不一致"));
    if (*fileSize == 0 || *fileSize > SquareModel::kMaxAvatarBytes || quint64(file->data.size()) > SquareModel::kBlockBytes)
        return m_model.badInput(QStringLiteral("文件大小有误"));
    if (cid != 0) {
        if (!m_model.forum().community(cid))
            return m_model.refusal(404, square_code::kUnknown, QStringLiteral("没有这个团体"));
        const int role = m_model.forum().scopeRole(kCommunity, cid, session.uid);
        if (role != kCommunityCreator && role != kCommunityManager)
            return m_model.refusal(403, square_code::kNotAllowed, QStringLiteral("只有创建者和管理员可以换头像"));
    }

    // The upload as it stands; the ticket it came with is spent only once the block is taken.
    AvatarUpload upload;
    if (ticket->isEmpty()) {
        if (*offset != 0)
            return m_model.badInput(QStringLiteral("第一块应从 0 开始"));
        upload = AvatarUpload{session.uid, cid, *fileSize, {}};
    } else {
        const auto found = m_model.uploads().find(*ticket);
        if (found == m_model.uploads().end() || found->second.uid != session.uid || found->second.community != cid)
            return m_model.badInput(QStringLiteral("ticket 有误"));
        if (*offset != quint64(found->second.data.size()) || *fileSize != found->second.fileSize)
            return m_model.badInput(QStringLiteral("offset 或 filesize 有误"));
        upload = found->second;
    }
    if (quint64(upload.data.size()) + quint64(file->data.size()) > upload.fileSize)
        return m_model.badInput(QStringLiteral("超出了文件大小"));
    upload.data.append(file->data);
    const auto spend = [&] {
        if (!ticket->isEmpty())
            m_model.uploads().erase(*ticket);
    };

    if (*flag == 1) {
        spend();
        const QString next = m_model.newTicket();
        m_model.uploads()[next] = std::move(upload);
        return jsonReply(QJsonObject{{QStringLiteral("code"), 200},
                                     {QStringLiteral("ticket"), next},
                                     {QStringLiteral("msg"), QStringLiteral("ok")},
                                     {QStringLiteral("post_max_size"), qint64(SquareModel::kBlockBytes)}});
    }
    static const QRegularExpression kMd5(QStringLiteral("^[0-9a-f]{32}$"));
    if (quint64(upload.data.size()) != upload.fileSize)
        return m_model.badInput(QStringLiteral("文件还不完整"));
    if (!kMd5.match(*md5).hasMatch())
        return m_model.badInput(QStringLiteral("md5 应为 32 位小写十六进制"));
    if (QString::fromLatin1(QCryptographicHash::hash(upload.data, QCryptographicHash::Md5).toHex()) != *md5)
        return m_model.badInput(QStringLiteral("md5 与文件不符"));
    const auto jpeg = avatarJpeg(upload.data);
    if (!jpeg)
        return m_model.badInput(QStringLiteral("不是图片"));
    spend();
    const QString fkey = m_model.addAvatar(cid, *jpeg);
    if (cid != 0)
        m_model.forum().community(cid)->avatar = fkey;
    return jsonReply(QJsonObject{{QStringLiteral("code"), 201},
                                 {QStringLiteral("fkey"), fkey},
                                 {QStringLiteral("msg"), QStringLiteral("ok")},
                                 {QStringLiteral("post_max_size"), qint64(SquareModel::kBlockBytes)}},
                     201);
}

} // namespace devserver::detail
