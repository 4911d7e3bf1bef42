#include "square/controller/detail/SquareCameraPhotos.h"

#include "square/controller/detail/SquarePictures.h"

#include "ui_framework/assets/CameraService.h"
#include "ui_framework/category/UIViewController_Navigation.h"

#include "foundation/category/DeviceExt.h"

#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/Services.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIViewController.h"

namespace square_detail {

namespace {

// The album assets the editors list: photos only.
constexpr ZqAssetsFilterType kCameraAlbumPhotosOnly = 1;

} // namespace

SquareCameraPhotos::SquareCameraPhotos(CameraPickerControllerDelegate* delegate, PhotoSavedBlock onSaved)
    : m_delegate(delegate), m_onSaved(std::move(onSaved))
{
}

SquareCameraPhotos::~SquareCameraPhotos()
{
    *m_alive = false;
    if (m_picker)
        m_picker->setDelegate(nullptr);
}

void SquareCameraPhotos::takePicture(UIViewController* host)
{
    if (!canAccessCamera() || !CameraService::current()->hasCamera()) {
        auto* alert = new UIAlertView(platform::localizedString(QStringLiteral("TakePic_cameraCannotUse_alert_title")),
                                      platform::localizedString(QStringLiteral("TakePic_cameraCannotUse_alert_msg")),
                                      nullptr, platform::localizedString(QStringLiteral("Common_msg_Confirm")));
        alert->show();
        return;
    }
    if (const std::shared_ptr<platform::Analytics> analytics = platform::Services::analytics())
        analytics->event(QStringLiteral("聊天窗口-拍照"));
    if (!host)
        return;
    if (!m_picker)
        m_picker = new CameraPickerController();
    m_picker->setDelegate(m_delegate);
    presentViewControllerEx(host, m_picker, true);
}

void SquareCameraPhotos::pickerFinished(CameraPickerController* picker, const UIImage& photo)
{
    if (picker)
        picker->dismissViewControllerAnimated(false);
    if (!photo.isNull())
        savePhoto(photo);
}

void SquareCameraPhotos::pickerCancelled(CameraPickerController* picker)
{
    if (picker)
        picker->dismissViewControllerAnimated(false);
}

void SquareCameraPhotos::savePhoto(const UIImage& photo)
{
    if (photo.isNull())
        return;
    if (!m_assetsLibrary)
        m_assetsLibrary = std::make_unique<ZqAssetsLibrary>(kCameraAlbumPhotosOnly);
    const std::weak_ptr<bool> alive = m_alive;
    const UIImage picture = sceneSizedPicture(photo);
    m_assetsLibrary->writeImageToSavedPhotosAlbum(
        photo, [this, alive, picture](const std::optional<ZqAsset>& asset, const platform::Error& error) {
            if (alive.expired())
                return;
            if (!asset) {
                LOG_WARN("拍摄的照片未能存入相册, 已丢弃: %@", error.localizedDescription());
                return;
            }
            if (m_onSaved)
                m_onSaved(*asset, picture);
        });
}

} // namespace square_detail
