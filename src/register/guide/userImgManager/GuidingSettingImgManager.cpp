#include "register/guide/userImgManager/GuidingSettingImgManager.h"

#include "ui_framework/assets/CameraService.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/image/UIImage_Resize.h"
#include "ui_framework/photo/YbQXVwImageCropViewController.h"

#include "foundation_sdk/ui/ImageDrawing.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/category/DeviceExt.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include "uikit/UIAlertView.h"

#include <QImageReader>

#include <algorithm>

namespace {

QString text(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

bool cameraDenied()
{
    const CameraService::Authorization status = CameraService::current()->authorizationStatus();
    return !canAccessCamera() || status == CameraService::Authorization::Restricted
           || status == CameraService::Authorization::Denied;
}

// The full-screen picture of a library photo, decoded upright; null when it cannot be read.
UIImage fullScreenImage(const ZqAsset& asset)
{
    QImageReader reader(asset.url.toLocalFile());
    reader.setAutoTransform(true);
    const QImage photo = reader.read();
    return photo.isNull() ? UIImage() : UIImage(photo);
}

// The square redrawn at `side` pixels (scale 1), whatever its shape.
UIImage redrawnSquare(const UIImage& image, int side)
{
    const QSizeF size(side, side);
    return imagedrawing::drawImage(size, 1.0, [&](QPainter& painter) {
        imagedrawing::drawStretched(painter, image, QRectF(QPointF(0, 0), size));
    });
}

bool isError(const platform::Error& error)
{
    return !error.domain.isEmpty() || error.code != 0;
}

} // namespace

GuidingSettingImgManager::GuidingSettingImgManager()
{
    m_uploadAvatar.setDelegate(this);
}

GuidingSettingImgManager::~GuidingSettingImgManager()
{
    stopAllRefreshWork();
    m_uploadAvatar.setDelegate(nullptr);
}

void GuidingSettingImgManager::onSetAvatorByCamera()
{
    if (cameraDenied()) {
        auto* alert = new UIAlertView(text("TakePic_cameraCannotUse_alert_title"), text("TakePic_cameraCannotUse_alert_msg"),
                                      nullptr, text("Common_msg_Confirm"));
        alert->show();
        return;
    }
    if (!CameraService::current()->hasCamera() || !m_parentVC)
        return;
    auto* picker = new CameraPickerController();
    picker->setDelegate(this);
    presentViewControllerEx(m_parentVC, picker, true);
}

void GuidingSettingImgManager::didFinishPickingImage(CameraPickerController* picker, const UIImage& originalImage)
{
    if (picker)
        picker->setDelegate(nullptr);
    const std::weak_ptr<bool> alive = m_alive;
    const QPointer<CameraPickerController> camera(picker);
    dispatch_async_counted(platform::DispatchQueue::main(), [this, alive, camera, originalImage] {
        if (alive.expired() || originalImage.isNull())
            return;
        GuidingCropImgViewController* crop = makeCropScreen(originalImage);
        auto present = [this, alive, crop = QPointer<GuidingCropImgViewController>(crop)] {
            if (alive.expired() || !crop)
                return;
            if (m_parentVC)
                presentViewControllerEx(m_parentVC, crop, true);
            else
                crop->deleteLater();
        };
        if (camera)
            dismissViewControllerAnimatedEx(camera, false, present);
        else
            present();
    });
}

void GuidingSettingImgManager::cameraPickerControllerDidCancel(CameraPickerController* picker)
{
    if (!picker)
        return;
    picker->setDelegate(nullptr);
    dismissViewControllerAnimatedEx(picker, true);
}

void GuidingSettingImgManager::onSetAvatorByAlbum()
{
    if (!m_parentVC)
        return;
    auto* picker = new ZqImagePickerController();
    picker->setDelegate(this);
    picker->setMaximumNumberOfSelection(1);
    presentViewControllerEx(m_parentVC, picker, true);
}

void GuidingSettingImgManager::didSelectAssets(ZqImagePickerController* picker, const QList<ZqAsset>& assets)
{
    QList<UIImage> images;
    for (const ZqAsset& asset : assets) {
        const UIImage image = fullScreenImage(asset);
        if (image.isNull()) {
            NotifyHUD::presentHintNotify(text("YbQXVwCtrlPeopleAlbum_hub_Msg_AccessAlbumFailed"));
            return;
        }
        images.append(image);
    }
    if (images.isEmpty())
        return;
    const std::weak_ptr<bool> alive = m_alive;
    const QPointer<ZqImagePickerController> guardPicker(picker);
    dispatch_async_counted(platform::DispatchQueue::main(), [this, alive, guardPicker, first = images.first()] {
        if (alive.expired())
            return;
        GuidingCropImgViewController* crop = makeCropScreen(first);
        if (guardPicker) {
            guardPicker->setDelegate(nullptr);
            dismissViewControllerAnimatedEx(guardPicker, true);
        }
        if (m_parentVC)
            presentViewControllerEx(m_parentVC, crop, true);
        else
            crop->deleteLater();
    });
}

void GuidingSettingImgManager::failedSelectAssetWithError(ZqImagePickerController* picker, const platform::Error& error)
{
    LOG_ERROR("Fail. Error: %@", error.localizedDescription());
    if (!isError(error)) {
        if (picker)
            dismissViewControllerAnimatedEx(picker, true);
        return;
    }
    LOG_ERROR("相册访问失败 =%@", error.localizedDescription());
    const std::weak_ptr<bool> alive = m_alive;
    const QPointer<ZqImagePickerController> guardPicker(picker);
    const bool denied = error.code == kAlbumAccessDenied;
    dispatch_after_counted(platform::DispatchQueue::main(), kAlbumFailureDelay, [alive, guardPicker, denied] {
        if (alive.expired())
            return;
        NotifyHUD::presentHintNotify(denied ? text("YbQXVwCtrlPeopleAlbum_hub_Msg_CannotOpenAlbum")
                                            : text("YbQXVwCtrlPeopleAlbum_hub_Msg_AccessAlbumFailed"));
        if (guardPicker)
            dismissViewControllerAnimatedEx(guardPicker, true);
    });
}

void GuidingSettingImgManager::zqImagePickerControllerDidCancel(ZqImagePickerController* picker)
{
    if (!picker)
        return;
    picker->setDelegate(nullptr);
    dismissViewControllerAnimatedEx(picker, true);
}

GuidingCropImgViewController* GuidingSettingImgManager::makeCropScreen(const UIImage& photo)
{
    auto* crop = new GuidingCropImgViewController();
    crop->setSourceImage(cutImage(photo));
    crop->setCropSize(QSizeF(kCropSide, kCropSide));
    crop->setDelegate(this);
    return crop;
}

UIImage GuidingSettingImgManager::cutImage(const UIImage& image)
{
    const QSizeF size = image.size();
    if (std::max(size.width(), size.height()) <= kMaxPhotoSide)
        return image;
    return resizedImage(image, kMaxPhotoSide);
}

void GuidingSettingImgManager::imageCropController(GuidingCropImgViewController* controller, const QVariantMap& info)
{
    m_cropImg = info.value(kUIImagePickerControllerEditedImage).value<UIImage>();
    m_infoDic = info;
    if (m_delegate)
        m_delegate->guidingDidFinishCropImg(m_cropImg);
    if (controller) {
        controller->setDelegate(nullptr);
        dismissViewControllerAnimatedEx(controller, true);
    }
}

void GuidingSettingImgManager::upLoadImageHandle()
{
    upLoadImageData(m_infoDic, 0);
}

void GuidingSettingImgManager::upLoadImageData(const QVariantMap& info, qint64 /*sourceType*/)
{
    m_oImage = info.value(kUIImagePickerControllerOriginalImage).value<UIImage>();
    m_eImage = info.value(kUIImagePickerControllerEditedImage).value<UIImage>();
    // Without a cut there is nothing to make an avatar of.
    if (m_eImage.isNull())
        return;
    if (m_eImage.size() != QSizeF(kAvatarSide, kAvatarSide))
        m_eImage = redrawnSquare(m_eImage, kAvatarSide);
    const QByteArray cutData = imagedrawing::jpegData(m_eImage, kAvatarQuality);
    const QByteArray photoData = m_oImage.isNull() ? QByteArray() : imagedrawing::jpegData(m_oImage, kPhotoQuality);
    m_eImgDataLength = cutData.size();
    m_totalDataLength = cutData.size() + photoData.size();
    uploadCutImageData(cutData, photoData);
    // Without a network nothing started, and the overlay stays down.
    if (m_delegate && isUploading())
        m_delegate->showMaskViewForLoad();
}

void GuidingSettingImgManager::uploadCutImageData(const QByteArray& cutImageData, const QByteArray& oImageData)
{
    if (!CommonMethods::isNetworkAvaible(true)) {
        // The avatar step has shown the overlay for an upload that is not going to run.
        if (m_delegate)
            m_delegate->hideMaskViewForLoad();
        return;
    }
    stopAllRefreshWork();
    const std::weak_ptr<bool> alive = m_alive;
    m_hoUploadAvatar = YbNetReqKiv_avatar::netReqUploadWholeAvatar(
        cutImageData,
        [this, alive, oImageData](const auto&, const QString& errorText, bool success, const QVariant& reply) {
            if (!alive.expired())
                cutImageAnswered(errorText, success, reply.toMap(), oImageData);
        },
        [this, alive](qint64, qint64 written, qint64) {
            if (!alive.expired())
                reportProgress(written);
        });
}

void GuidingSettingImgManager::cutImageAnswered(const QString& errorText, bool success, const QVariantMap& reply,
                                                const QByteArray& oImageData)
{
    m_hoUploadAvatar.reset();
    // An answer that does not store the square is a failure with the service's message.
    if (const auto failure = YbNetReqKiv_avatar::wholeUploadFailure(errorText, success, reply)) {
        if (m_delegate)
            m_delegate->hideMaskViewForLoad();
        NotifyHUD::presentErrorNotify(failure->isEmpty() ? text("YbQXWeiboEditorViewController_hub_Msg_NetError") : *failure);
        return;
    }
    if (!oImageData.isEmpty())
        m_uploadAvatar.uploadOrgImageData(oImageData);
    else
        uploadImageFinishUISet();
}

void GuidingSettingImgManager::reportProgress(qint64 bytesSent)
{
    // The request's bytes include its form around the picture, so a report may pass the total.
    if (m_delegate && m_totalDataLength > 0)
        m_delegate->showMaskViewProgress(std::clamp(float(bytesSent) / float(m_totalDataLength), 0.0f, 1.0f));
}

void GuidingSettingImgManager::uploadProgressNotify(qint64 bytesWritten, qint64 /*totalBytes*/)
{
    reportProgress(std::min(bytesWritten + m_eImgDataLength, m_totalDataLength));
}

void GuidingSettingImgManager::uploadOrgImageNotify(const QString& message, bool isSuccess, const QVariantMap&)
{
    if (isSuccess || message == kPhotoAlreadyStored)
        uploadImageFinishUISet();
    else
        upLoadImageFialed();
}

void GuidingSettingImgManager::uploadImageFinishUISet()
{
    if (!m_delegate)
        return;
    if (!m_eImage.isNull())
        m_delegate->avatarRefreshAfterUpload(m_eImage, true);
    m_delegate->showMaskViewProgress(1.0f);
    m_delegate->hideMaskViewForLoad();
}

void GuidingSettingImgManager::upLoadImageFialed()
{
    LOG_WARN("上传头像失败");
    if (!m_delegate)
        return;
    m_delegate->avatarRefreshAfterUpload(m_eImage, false);
    m_delegate->hideMaskViewForLoad();
}

void GuidingSettingImgManager::stopAllRefreshWork()
{
    // A cancelled request calls none of its blocks.
    if (const auto running = std::exchange(m_hoUploadAvatar, {}))
        running->cancel();
    m_uploadAvatar.stopAllRefreshWork();
}
