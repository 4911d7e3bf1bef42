#include "ui_framework/picker/AvatarPickHelper.h"

#include "ui_framework/assets/CameraService.h"
#include "ui_framework/assets/ZqAssetsLibrary.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/image/UIImage_Compress.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/category/DeviceExt.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"

#include "uikit/UIAlertView.h"

#include <QImageReader>

namespace {

QString pickText(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

// The chat input's own title for taking a photo, from the table where the chat input keeps it.
QString takePhotoText()
{
    return platform::localizedString(QStringLiteral("ChatViewController_toolBarView_TakePhoto"), QStringLiteral("RichTextInput"));
}

void pickAlert(const QString& title, const QString& message, const QString& button)
{
    auto* alert = new UIAlertView(title, message, nullptr, button);
    alert->show();
}

// An album photo as the picker hands it over: decoded upright (its EXIF orientation applied).
UIImage pickAlbumPhoto(const ZqAsset& asset)
{
    QImageReader reader(asset.url.toLocalFile());
    reader.setAutoTransform(true);
    const QImage photo = reader.read();
    return photo.isNull() ? UIImage() : UIImage(photo);
}

bool pickCameraDenied()
{
    const CameraService::Authorization status = CameraService::current()->authorizationStatus();
    return !canAccessCamera() || status == CameraService::Authorization::Restricted
           || status == CameraService::Authorization::Denied;
}

} // namespace

AvatarPickHelper::AvatarPickHelper(UIViewController* controller, CroppedBlock onCropped)
    : AvatarPickHelper(controller, [onCropped = std::move(onCropped)](const UIImage& cropped, const UIImage&) {
        if (onCropped)
            onCropped(cropped);
    })
{
}

AvatarPickHelper::AvatarPickHelper(UIViewController* controller, PickedBlock onPicked)
    : m_controller(controller), m_onPicked(std::move(onPicked))
{
}

AvatarPickHelper::~AvatarPickHelper()
{
    if (m_cameraPicker)
        m_cameraPicker->setDelegate(nullptr);
    // A sheet still open must not answer to a helper that is gone.
    if (m_sheet)
        m_sheet->setDelegate(nullptr);
}

void AvatarPickHelper::showActionSheet()
{
    if (!m_controller)
        return;
    auto* sheet = new UIActionSheet(QString(), this, pickText("Common_msg_Cancel"), QString(),
                                    {takePhotoText(),
                                     pickText("CreateCommunityAndTeamAvatar_Change_By_Album")});
    m_sheet = sheet;
    sheet->showInView(m_controller->view());
}

void AvatarPickHelper::clickedButtonAtIndex(UIActionSheet* sheet, int buttonIndex)
{
    // The sheet outlives neither the helper nor its tap: it is deleted after dismissing.
    sheet->setDelegate(nullptr);
    if (buttonIndex == 0)
        changeAvatarByCamere();
    else if (buttonIndex == 1)
        changeAvatarByAlbum();
}

void AvatarPickHelper::changeAvatarByCamere()
{
    if (pickCameraDenied()) {
        pickAlert(pickText("TakePic_cameraCannotUse_alert_title"), pickText("TakePic_cameraCannotUse_alert_msg"),
                  pickText("Common_msg_Confirm"));
        return;
    }
    if (!CameraService::current()->hasCamera()) {
        pickAlert(pickText("Common_msg_Title"), kNoCameraText, pickText("Common_msg_Confirm"));
        return;
    }
    if (!m_controller)
        return;
    auto* picker = new CameraPickerController();
    picker->setDelegate(this);
    m_cameraPicker = picker;
    presentViewControllerEx(m_controller, picker, true);
}

void AvatarPickHelper::didFinishPickingImage(CameraPickerController* picker, const UIImage& originalImage)
{
    if (picker) {
        picker->setDelegate(nullptr);
        dismissViewControllerAnimatedEx(picker, false);
    }
    const UIImage photo = originalImage.isNull() ? UIImage() : scaleImageForScenes(originalImage, ImageCompressSceneBlogAndIMOrigin);
    if (photo.isNull())
        return;
    const std::weak_ptr<bool> alive = m_alive;
    dispatch_async_counted(platform::DispatchQueue::main(), [this, alive, photo] {
        if (alive.expired() || !m_controller)
            return;
        zq_pushViewController(m_controller, makeCropScreen(photo), true);
    });
}

void AvatarPickHelper::cameraPickerControllerDidCancel(CameraPickerController* picker)
{
    if (!picker)
        return;
    picker->setDelegate(nullptr);
    dismissViewControllerAnimatedEx(picker, true);
}

void AvatarPickHelper::changeAvatarByAlbum()
{
    if (ZqAssetsLibrary::accessDenied()) {
        pickAlert(pickText("CommunityAndTeam_Album_Unaccessable"), pickText("CommunityAndTeam_Album_Message"),
                  pickText("CommunityAndTeam_Album_YES"));
        return;
    }
    if (!m_controller)
        return;
    auto* picker = new ImagePickerController(this);
    picker->setMaximumSelection(1);
    zq_pushViewController(m_controller, picker, true);
}

UIImage AvatarPickHelper::avatarPictureForCrop(const UIImage& picture)
{
    if (picture.isNull()) {
        ProgressHUDExt::instance().show(true, pickText("YbQXVwCtrlPeopleAlbum_hub_Msg_AccessAlbumFailed"));
        return UIImage();
    }
    const QSizeF size = picture.size();
    if (size.width() < kMinimumSide || size.height() < kMinimumSide) {
        ProgressHUDEx::instance().showMsg(kTooSmallText, false, 1.0);
        return UIImage();
    }
    if (size.width() < kRecompressBelow && size.height() < kRecompressBelow)
        return scaleImageForScenes(picture, ImageCompressSceneAvatarOrignin);
    return picture;
}

void AvatarPickHelper::didSelectAssets(ImagePickerController* picker, const QList<ZqAsset>& assets)
{
    QList<UIImage> chosen;
    for (const ZqAsset& asset : assets) {
        const UIImage picture = avatarPictureForCrop(pickAlbumPhoto(asset));
        // A picture refused ends the pick; the picker stays open for another choice.
        if (picture.isNull())
            return;
        chosen << picture;
    }
    if (chosen.isEmpty())
        return;
    const std::weak_ptr<bool> alive = m_alive;
    const QPointer<ImagePickerController> guardPicker(picker);
    dispatch_async_counted(platform::DispatchQueue::main(), [this, alive, guardPicker, first = chosen.first()] {
        if (alive.expired() || !m_controller)
            return;
        auto openCrop = [this, alive, first] {
            if (!alive.expired() && m_controller)
                zq_pushViewController(m_controller, makeCropScreen(first), true);
        };
        if (guardPicker)
            zq_popViewControllerAnimated(guardPicker, false, openCrop);
        else
            openCrop();
    });
}

void AvatarPickHelper::failedSelectAssetWithError(ImagePickerController*, const platform::Error&)
{
}

void AvatarPickHelper::imagePickerControllerDidCancelPick(ImagePickerController* picker)
{
    zq_popViewControllerAnimated(picker, true);
}

void AvatarPickHelper::didFinishTakingPhoto(ImagePickerController*, const UIImage& image)
{
    const std::weak_ptr<bool> alive = m_alive;
    dispatch_async_counted(platform::DispatchQueue::main(), [this, alive, image] {
        if (alive.expired() || !m_controller)
            return;
        const UIImage photo = image.isNull() ? UIImage() : scaleImageForScenes(image, ImageCompressSceneBlogAndIMOrigin);
        if (!photo.isNull())
            zq_pushViewController(m_controller, makeCropScreen(photo), true);
    });
}

YbQXVwImageCropViewController* AvatarPickHelper::makeCropScreen(const UIImage& image)
{
    auto* crop = new YbQXVwImageCropViewController();
    crop->setSourceImage(image);
    crop->setCropSize(QSizeF(kCropSide, kCropSide));
    crop->setDelegate(this);
    return crop;
}

void AvatarPickHelper::imageCropController(YbQXVwImageCropViewController* crop, const QVariantMap& info)
{
    const UIImage cropped = info.value(kUIImagePickerControllerEditedImage).value<UIImage>();
    const UIImage source = info.value(kUIImagePickerControllerOriginalImage).value<UIImage>();
    crop->setDelegate(nullptr);
    // The block may end the owner (and this helper with it); the crop screen closes first.
    zq_popViewControllerAnimated(crop, true);
    if (!cropped.isNull() && m_onPicked)
        m_onPicked(cropped, source);
}
