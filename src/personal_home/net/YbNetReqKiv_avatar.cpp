#include "personal_home/net/YbNetReqKiv_avatar.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"

#include "personal_home/net/detail/MainHostManager.h"

#include "foundation/category/DataDigestExt.h"
#include "foundation/category/PubFunction.h"
#include "foundation/network/YbNetReqKiv.h"

#include "shell/core/InterfaceFactory.h"
#include "user/core/AvatarImageCache.h"
#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"

namespace {

std::shared_ptr<BaseHTTPRequestOperationManager>& uploadManagerSlot()
{
    static std::shared_ptr<BaseHTTPRequestOperationManager> slot;
    return slot;
}

// The login user's avatar is now a picture of their own: the system avatar is replaced, the
// cached pictures of the old one go, and the observers and the user module hear of it.
void announceNewAvatar()
{
    constexpr std::uint32_t kOwnPicture = 0;
    const std::uint64_t uid = CurUserInfo::instance().qwUid();
    const auto users = UserInterface::singleton();
    if (users)
        users->updateUserSysAvatar(kOwnPicture, uid);
    // The address stays the same, so the pages that reload on the notice would get the old
    // picture from the image cache.
    if (const auto pictures = std::dynamic_pointer_cast<AvatarImageCache>(
            InterfaceFactory::factory().interfaceFor(InterfaceFactory::kPhotoWallInterface)))
        pictures->removeAvatarImageCacheForUid(uid);
    if (const auto homes = InterfaceFactory::factory().interfaceFor<PersonalHomeInterfaceInstance>(
            InterfaceFactory::kPersonalHomeInterface))
        homes->notifyLoginUserAvatarChanged();
    if (users)
        users->avatarChange(1, kOwnPicture);
}

} // namespace

QVariantMap YbNetReqKiv_avatar::getUploadImgDictionary(qint64 offset, qint64 bytesLeft, const QString& ticket,
                                                       qint64 fileSize, const QString& md5)
{
    QVariantMap fields{{QStringLiteral("offset"), offset},
                       {QStringLiteral("flag"), bytesLeft != 0 ? 1 : 0},
                       {QStringLiteral("wizard"), 0},
                       {QStringLiteral("filesize"), fileSize}};
    if (!ticket.isEmpty())
        fields.insert(QStringLiteral("ticket"), ticket);
    if (bytesLeft == 0)
        fields.insert(QStringLiteral("md5"), md5);
    return fields;
}

YbNetReqKiv_avatar::Operation YbNetReqKiv_avatar::netReqUploadAvatar(const QVariantMap& fields, const QString& imageName,
                                                                     const QByteArray& imageData, OperationBlock block,
                                                                     ProgressBlock progress, bool isOrgImg)
{
    const QString path = isOrgImg ? QStringLiteral("photowall/upload") : QStringLiteral("face/upload");
    const bool lastChunk = fields.value(QStringLiteral("flag")).toInt() == 0;
    const auto withSession = [](const HTTPHeaderFields& header) {
        return CurUserInfo::instance().sessionCookieProperties(header);
    };
    const auto body = [imageData, imageName](MultipartFormData& form) {
        form.appendPartWithFileData(imageData, QStringLiteral("file"), imageName, QStringLiteral("image/jpeg"));
    };
    return manager()->POST(
        path, fields, withSession, body, std::move(progress),
        [block, isOrgImg, lastChunk](const Operation& operation, const QVariant& reply) {
            QString problem;
            if (!YbNetReqKiv::returnFromServerCorrectForResponeHeader(operation->response(), operation->responseData(),
                                                                     &problem)) {
                if (block)
                    block(operation, problem, false, QVariant());
                return;
            }
            if (!isOrgImg && lastChunk && reply.toMap().value(QStringLiteral("code")).toLongLong() == kCodeStored)
                announceNewAvatar();
            if (block)
                block(operation, QString(), true, reply);
        },
        [block](const Operation& operation, const platform::Error& error) {
            if (block)
                block(operation, YbNetReqKiv::getErrorMsg(operation.get(), error), false, QVariant());
        });
}

std::shared_ptr<BaseHTTPRequestOperationManager> YbNetReqKiv_avatar::manager()
{
    auto& slot = uploadManagerSlot();
    if (!slot)
        slot = personal_home_net::makeMainHostManager(kUploadTimeoutSeconds);
    return slot;
}

void YbNetReqKiv_avatar::deleteManager()
{
    uploadManagerSlot().reset();
}

YbNetReqKiv_avatar::Operation YbNetReqKiv_avatar::netReqUploadWholeAvatar(const QByteArray& imageData,
                                                                          OperationBlock block, ProgressBlock progress)
{
    return netReqUploadAvatar(getUploadImgDictionary(0, 0, QString(), imageData.size(), md5String(imageData)),
                              PubFunction::createUUID() + QStringLiteral(".jpg"), imageData, std::move(block),
                              std::move(progress), false);
}

std::optional<QString> YbNetReqKiv_avatar::wholeUploadFailure(const QString& errorText, bool success,
                                                               const QVariantMap& reply)
{
    if (!success)
        return errorText;
    const qint64 code = reply.value(QStringLiteral("code")).toLongLong();
    if (code == kCodeStored || code == kCodeAlreadyStored)
        return std::nullopt;
    return reply.value(QStringLiteral("msg")).toString();
}
