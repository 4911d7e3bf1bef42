#include "devserver/core/detail/PictureUploadService.h"

#include "devserver/core/detail/Replies.h"
#include "devserver/core/detail/RequestForm.h"

#include "platform/Clock.h"

#include <QCryptographicHash>
#include <QImage>
#include <QUuid>

namespace devserver::detail {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

// A picture larger than this is refused: the uploads carry avatars and phone photos.
constexpr qsizetype kLargestUploadedPicture = 16 * 1024 * 1024;

QByteArray uploadMd5Hex(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

} // namespace

void PictureUploadService::addRoutes(ServiceRouter& router)
{
    router.addWithSession("POST", QStringLiteral("/face/upload"),
                          [this](const HttpRequest& request, Session& session) { return upload(request, session, Kind::Avatar); });
    router.addWithSession("POST", QStringLiteral("/photowall/upload"),
                          [this](const HttpRequest& request, Session& session) { return upload(request, session, Kind::Photo); });
}

HttpResponse PictureUploadService::upload(const HttpRequest& request, Session& session, Kind kind)
{
    const RequestForm form = RequestForm::read(request);
    if (!form.ok())
        return errorReply(400, form.problem());
    const auto offset = form.number(QStringLiteral("offset"));
    const auto flag = form.number(QStringLiteral("flag"));
    const auto chunkSize = form.number(QStringLiteral("filesize"));
    const QString ticket = form.field(QStringLiteral("ticket")).value_or(QString());
    const RequestForm::FilePart* file = form.onlyFile();
    if (!offset || !flag || *flag > 1 || !chunkSize)
        return errorReply(400, QStringLiteral("offset、flag、filesize 不正确"));
    if (!file || file->data.isEmpty())
        return errorReply(400, QStringLiteral("缺少图片文件"));
    if (quint64(file->data.size()) != *chunkSize)
        return errorReply(400, QStringLiteral("filesize 与文件大小不符"));

    const QString key = QStringLiteral("%1/%2").arg(int(kind)).arg(session.uid);
    Upload* pending = m_uploads.contains(key) ? &m_uploads[key] : nullptr;
    if (*offset == 0) {
        if (!ticket.isEmpty())
            return errorReply(400, QStringLiteral("第一块不带 ticket"));
    } else {
        if (!pending || ticket != pending->ticket)
            return errorReply(400, QStringLiteral("ticket 不正确"));
        if (quint64(pending->received.size()) != *offset)
            return errorReply(400, QStringLiteral("offset 不正确"));
    }
    const QByteArray before = *offset == 0 || !pending ? QByteArray() : pending->received;
    if (before.size() + file->data.size() > kLargestUploadedPicture)
        return errorReply(400, QStringLiteral("图片太大"));
    const QByteArray received = before + file->data;

    if (*flag == 1) {
        Upload& upload = m_uploads[key];
        if (*offset == 0)
            upload.ticket = QUuid::createUuid().toString(QUuid::WithoutBraces);
        upload.received = received;
        return jsonReply(QJsonObject{{QStringLiteral("code"), 200}, {QStringLiteral("ticket"), upload.ticket}});
    }
    if (form.field(QStringLiteral("md5")).value_or(QString()).toLower().toLatin1() != uploadMd5Hex(received))
        return errorReply(400, QStringLiteral("md5 不正确"));
    if (QImage::fromData(received).isNull())
        return errorReply(400, QStringLiteral("文件不是图片"));
    m_uploads.remove(key);
    return finish(session, kind, received);
}

HttpResponse PictureUploadService::finish(Session& session, Kind kind, const QByteArray& picture)
{
    Person& person = *session.person;
    QByteArray& kept = kind == Kind::Avatar ? person.uploadedAvatar : person.uploadedShow;
    if (kept == picture)
        return jsonReply(QJsonObject{{QStringLiteral("code"), 201}, {QStringLiteral("msg"), QStringLiteral("201图片已经在")}});
    kept = picture;
    qint64& changed = kind == Kind::Avatar ? person.avatarTime : person.showTime;
    // A change within the same second still moves the time on, so cached copies are dropped.
    changed = std::max(platform::Clock::shared().now().toSecsSinceEpoch(), changed + 1);
    if (kind == Kind::Avatar)
        person.sysAvatar = 0;
    if (m_changed)
        m_changed(person);
    if (kind == Kind::Photo && m_photoUploaded)
        m_photoUploaded(session.uid);
    return jsonReply(QJsonObject{{QStringLiteral("code"), 200}, {QStringLiteral("msg"), QStringLiteral("上传成功")}});
}

} // namespace devserver::detail
