// The picture a chat message sends, written into the picture folders under its key.
#include "message/ChatMsgProcess.h"

#include "message/net/PicRequestNet.h"
#include "message/net/detail/TransferSupport.h"

#include "foundation/category/DataDigestExt.h"
#include "foundation/category/FileManagerExt.h"
#include "foundation_sdk/ui/ImageDrawing.h"
#include "ui_framework/image/UIImage_Compress.h"

#include "platform/Log.h"

#include <QFileInfo>

namespace {

constexpr double kPictureQuality = 0.75;

} // namespace

namespace ChatMsgProcess {

std::optional<QString> writeSendingPictureFile(const QImage& picture)
{
    const UIImage image(picture);
    const QByteArray full = imagedrawing::jpegData(image, kPictureQuality);
    const QString key = QStringLiteral("_Vexo_ip_%1.jpg").arg(md5String(full));
    PicRequestNet& pictures = PicRequestNet::instance();
    const QString picturePath = pictures.pictureFilePathByKey(key);
    if (!full.isEmpty() && !QFileInfo(picturePath).exists()) {
        const QString thumbPath = pictures.pictureThumbFilePathByKey(key);
        const QByteArray thumbnail = dataWithScaledImageForScenes(image, ImageCompressSceneBlogAndIMThumbnail);
        if (media_transfer::writeFileAtomically(picturePath, full))
            addSkipBackupAttributeToItemAtURL(picturePath);
        if (media_transfer::writeFileAtomically(thumbPath, thumbnail))
            addSkipBackupAttributeToItemAtURL(thumbPath);
    }
    if (full.isEmpty() || !QFileInfo(picturePath).isFile()) {
        LOG_ERROR("文件上传错误,文件不存在");
        return std::nullopt;
    }
    return key;
}

} // namespace ChatMsgProcess
