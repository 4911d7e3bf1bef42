// The picker's camera: opening it, saving a shot to the camera roll and choosing it.
#include "ui_framework/photo_picker/ZqImagePickerController.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/photo_picker/ZqSelectedAssetsManager.h"

#include "uikit/UINavigationController.h"

#include "platform/Bundle.h"

void ZqImagePickerController::openCamera()
{
    const int status = ZqAssetsCamera::cameraAccessStatus();
    if (status != 2) {
        const QString description = platform::localizedString(status == 0 ? QStringLiteral("ZqImagePickerController.CameraUnavailableErrorDescription")
                                                                           : QStringLiteral("ZqImagePickerController.CameraAccessDeniedErrorDescription"));
        if (m_delegate)
            m_delegate->failedSelectAssetWithError(this, platform::Error::make(kErrorDomain, 0, description));
        return;
    }
    if (!m_imagePicker)
        m_imagePicker = new CameraPickerController;
    m_imagePicker->setDelegate(this);
    UIViewController* presenter = navigationController() ? static_cast<UIViewController*>(navigationController()) : this;
    presenter->presentViewController(m_imagePicker, true);
}

void ZqImagePickerController::didFinishPickingImage(CameraPickerController* camera, const UIImage& originalImage)
{
    if (camera != m_imagePicker || originalImage.isNull())
        return; // the camera stays
    dismissViewControllerAnimatedEx(camera, false);
    if (UIView* cover = navigationController() ? navigationController()->view() : view()) {
        auto* hud = new HUDPanelView(cover);
        hud->setLabelText(platform::localizedString(QStringLiteral("ZqImagePickerController.TakPictureProgress")));
        hud->setRemoveFromSuperViewOnHide(true);
        cover->addSubview(hud);
        hud->show(true);
        m_hud = hud;
    }
    QPointer<ZqImagePickerController> self(this);
    assetsLibrary()->writeImageToSavedPhotosAlbum(originalImage, [self](const std::optional<ZqAsset>& asset, const platform::Error& error) {
        if (self)
            self->shotSaved(asset, error);
    });
}

void ZqImagePickerController::shotSaved(const std::optional<ZqAsset>& asset, const platform::Error& error)
{
    if (error.code != 0) {
        if (m_delegate)
            m_delegate->failedSelectAssetWithError(this, error);
        if (m_hud)
            m_hud->hide(true);
        return;
    }
    if (m_hud)
        m_hud->hide(true);
    if (!asset)
        return;
    collectionViewDidSelectWithAsset(*asset);
    if (m_allowsMultipleSelection)
        passSelectedAssetsToDelegate();
}

void ZqImagePickerController::cameraPickerControllerDidCancel(CameraPickerController* camera)
{
    if (m_imagePickerType == 1) {
        dismissViewControllerAnimatedEx(camera, false);
        cancel();
        return;
    }
    dismissViewControllerAnimatedEx(camera, true);
}
