// Pictures of an HTML text frame: smileys, chat thumbnails from the cache folder and resource
// images, by their source's scheme.
#include "richtext/html/LDTextFrame.h"

#include "richtext/ImageManager.h"
#include "richtext/html/detail/LDXml.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "platform/Bundle.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/PathBelow.h"

#include <QFileInfo>
#include <QPainter>

namespace {

const QString kSmileyScheme = QStringLiteral("smiley://");
const QString kImageScheme = QStringLiteral("image://");
const QString kPelnarScheme = QStringLiteral("imageForPelnar://");
const QString kCommentPictureScheme = QStringLiteral("postCommentWithPic://");
// One-line texts show pictures no taller than this.
constexpr qint64 kSingleLinePictureHeight = 20;
// The cat and cos stickers keep their own size up to this.
constexpr qreal kStickerSide = 100;

bool isSticker(qint64 smileyId)
{
    return (smileyId >= 281 && smileyId <= 296) || (smileyId >= 1120 && smileyId <= 1135);
}

// A new picture of exactly `size` with the picture drawn one point in from every edge.
UIImage resized(const UIImage& picture, const QSizeF& size)
{
    constexpr qreal scale = 2;
    QImage canvas((size * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(scale);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    picture.drawInRect(painter, QRectF(1, 1, size.width() - 2, size.height() - 2));
    painter.end();
    return UIImage(canvas, scale);
}

} // namespace

QString LDTextFrame::framedName(const QString& url)
{
    const QString last = url.section(u'/', -1);
    return last.size() > 4 ? last.mid(2, last.size() - 4) : QString();
}

QString LDTextFrame::cachedThumbPath(const QString& name)
{
    // The name comes from a message: it may only name a file inside the thumbnail folder.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\'))
        return {};
    const QString folder = ZqBaseFileConfigManager::shareManager().cachePath();
    const QString path = platform::pathBelow(folder, platform::format("pic/thumb/%@", name));
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

UIImage LDTextFrame::imageForURL(const QString& url) const
{
    if (url.startsWith(kSmileyScheme)) {
        const qint64 smileyId = framedName(url).toLongLong();
        const AnimatedImage smiley = ImageManager::instance().smileyForId(smileyId);
        if (smiley.isNull())
            return {};
        UIImage picture(smiley.firstFrame(), smiley.firstFrame().devicePixelRatio());
        const QSizeF size = picture.size();
        if (isSticker(smileyId)) {
            if (size.width() > kStickerSide || size.height() > kStickerSide)
                picture = resized(picture, {kStickerSide, kStickerSide});
        } else if (smileySize.width() > 0 && smileySize.height() > 0 &&
                   (size.width() > smileySize.width() || size.height() > smileySize.height())) {
            picture = resized(picture, smileySize);
        }
        return picture;
    }
    if (url.startsWith(kImageScheme)) {
        if (singleLine)
            return {};
        const QString path = cachedThumbPath(framedName(url));
        return path.isEmpty() ? UIImage::imageNamed(QStringLiteral("pic_start.png")) : UIImage::imageWithContentsOfFile(path);
    }
    if (url.startsWith(kPelnarScheme))
        return UIImage::imageNamed(singleLine ? QStringLiteral("chat_msg_photo.png") : framedName(url));
    if (url.startsWith(kCommentPictureScheme))
        return UIImage::imageNamed(url.mid(kCommentPictureScheme.size()));
    return {};
}

QString LDTextFrame::pushImage(const xmlNode* element, const xmlNode* linkTarget)
{
    const std::optional<QString> src = richtext::detail::attributeOf(element, "src");
    if (!src) {
        LOG_WARN("LDTextFrame pushImage: src属性没有");
        return {};
    }
    const QString& source = *src;
    const UIImage picture = imageForURL(source);
    if (picture.isNull()) {
        LOG_WARN("LDTextFrame pushImage: %@ 图片不存在", source);
        const QString table = QStringLiteral("RichText");
        if (source.startsWith(kSmileyScheme)) {
            const qint64 smileyId = framedName(source).toLongLong();
            const QString name = ImageManager::instance().dicSmileyText().value(QString::number(smileyId));
            if (!name.isEmpty())
                return platform::format(platform::Bundle::mainBundle().localizedString(QStringLiteral("LDTextFrame_lb_Text_SmileyName"), {}, table), name);
            return platform::format(platform::Bundle::mainBundle().localizedString(QStringLiteral("LDTextFrame_lb_Text_SmileyID"), {}, table), smileyId);
        }
        if (source.startsWith(kImageScheme))
            return platform::Bundle::mainBundle().localizedString(QStringLiteral("ChatMsgProcess_Msg_Image"), {}, QStringLiteral("Message"));
        return {};
    }
    auto node = std::make_unique<LDImageNode>(picture);
    node->link = true;
    node->src = LDLinkKey{nullptr, source};
    if (const auto width = richtext::detail::attributeOf(element, "width"))
        node->imageWidth = width->toLongLong();
    if (const auto height = richtext::detail::attributeOf(element, "height"))
        node->imageHeight = height->toLongLong();
    if (!singleLine) {
        const qint64 lineWidth = qint64(currentLine()->width());
        if (node->imageWidth > lineWidth && node->imageWidth > 0) {
            node->imageHeight = node->imageHeight * lineWidth / node->imageWidth;
            node->imageWidth = lineWidth;
        }
    } else if (node->imageHeight > kSingleLinePictureHeight) {
        node->imageWidth = node->imageWidth * kSingleLinePictureHeight / node->imageHeight;
        node->imageHeight = kSingleLinePictureHeight;
    }
    if (qreal(node->imageWidth) > currentLine()->widthRemaining())
        pushNewline();
    if (linkTarget)
        recordLinkRect(node->src, node->width(), node->height());
    const qreal nodeHeight = node->height();
    currentLine()->addNode(std::move(node), nodeHeight);
    m_whitespaceNeeded = true;
    return {};
}
