#include "devserver/core/detail/MicroblogPictureService.h"

#include "devserver/core/detail/Replies.h"
#include "devserver/core/detail/RequestForm.h"

#include <QBuffer>
#include <QImageReader>

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

// The picture's kind as its extension, for the kinds a post may carry.
QString extensionOf(const QByteArray& format)
{
    if (format == "jpeg" || format == "jpg")
        return QStringLiteral("jpg");
    if (format == "png" || format == "gif")
        return QString::fromLatin1(format);
    return {};
}

} // namespace

void MicroblogPictureService::addRoutes(MicroblogRoutes& routes)
{
    routes.add("POST", QStringLiteral("/upload_api/image"), [this](const HttpRequest& request, Session& session) { return upload(request, session); });
}

std::optional<quint64> MicroblogPictureService::addPicture(quint64 owner, const QByteArray& bytes, bool threeD)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    const QString ext = extensionOf(reader.format());
    const QSize size = reader.size();
    if (ext.isEmpty() || !size.isValid())
        return std::nullopt;
    MicroblogPicture picture;
    picture.owner = owner;
    picture.fileId = m_keep(bytes);
    picture.width = size.width();
    picture.height = size.height();
    picture.ext = ext;
    picture.threeD = threeD;
    return m_model.addPicture(picture);
}

HttpResponse MicroblogPictureService::upload(const HttpRequest& request, const Session& session)
{
    const RequestForm form = RequestForm::read(request);
    if (!form.ok())
        return errorReply(400, form.problem());
    bool threeD = false;
    if (form.field(QStringLiteral("image_type"))) {
        const auto flag = form.number(QStringLiteral("image_type"));
        if (!flag || *flag > 1)
            return errorReply(400, QStringLiteral("image_type 应为 0 或 1"));
        threeD = *flag == 1;
    }
    const RequestForm::FilePart* file = form.file(QStringLiteral("image"));
    if (!file || file->data.isEmpty())
        return errorReply(400, QStringLiteral("缺少图片文件 image"));
    if (file->data.size() > kLargestPicture)
        return errorReply(400, QStringLiteral("图片不能超过 %1 MB").arg(kLargestPicture / (1024 * 1024)));
    const auto id = addPicture(session.uid, file->data, threeD);
    if (!id)
        return errorReply(400, QStringLiteral("文件不是 JPEG、PNG 或 GIF 图片"));
    return jsonReply(QJsonObject{{QStringLiteral("image_id"), QString::number(*id)}});
}

} // namespace devserver::detail
