// The editor panel's pictures: the picture limit, the camera, the album picker, the
// camera-or-album sheet and the list the screen's grid draws.
#include "weibo/controller/editor/WeiboEditorComponent.h"

#include "weibo/controller/editor/detail/WeiboAlbumSaver.h"
#include "weibo/controller/editor/detail/WeiboEditorPictures.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/image/UIImage_Compress.h"

#include "foundation/category/DeviceExt.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIScreen.h"

#include <QImageReader>

#include <chrono>

namespace {

constexpr auto kKeyboardBackDelay = std::chrono::milliseconds(1000);
// ZqAssetsCamera's answers.
constexpr int kNoCamera = 0;
constexpr int kCameraRefused = 1;

QString waitingText()
{
    return platform::localizedString(QStringLiteral("YbQXWeiboEditorViewController_hub_Msg_waitting"));
}

// The size a picked picture is shown at full screen: the screen's pixels.
QSize fullScreenPixels()
{
    return UIScreen::mainScreen()->currentModeSize().toSize();
}

} // namespace

bool WeiboEditorComponent::refusedByPictureLimit() const
{
    if (m_selectedPhotos.size() < kMaxPictures)
        return false;
    NotifyHUD::presentErrorNotify(
        platform::localizedString(QStringLiteral("YbQXWeiboEditorViewController_hub_Msg_maxweibopic")));
    return true;
}

void WeiboEditorComponent::drawSelectedPictures(bool hasAddButton)
{
    if (m_delegate)
        m_delegate->drawPickSelectedPictures(hasAddButton);
}

void WeiboEditorComponent::removeSelectPicAtIndex(qsizetype index)
{
    if (index < 0 || index >= m_selectedPhotos.size())
        return;
    m_selectedPhotos.removeAt(index);
    drawSelectedPictures(true);
}

UIImage WeiboEditorComponent::fullResolutionImageFromAsset(const ZqAsset& asset)
{
    // The folder library keeps no photo editor's adjustments, so the file is the picture.
    QImageReader reader(asset.url.toLocalFile());
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    return scaleImageForScenes(UIImage(image), ImageCompressSceneBlogAndIMOrigin);
}

// --- The camera ---

void WeiboEditorComponent::onCamera()
{
    if (refusedByPictureLimit())
        return;
    const int cameraStatus = ZqAssetsCamera::cameraAccessStatus();
    if (cameraStatus == kNoCamera) {
        (new UIAlertView(QStringLiteral("提示:"), QStringLiteral("此设备没有摄像头!"), nullptr, QStringLiteral("确定")))->show();
        return;
    }
    if (!canAccessCamera() || cameraStatus == kCameraRefused) {
        (new UIAlertView(platform::localizedString(QStringLiteral("TakePic_cameraCannotUse_alert_title")),
                         platform::localizedString(QStringLiteral("TakePic_cameraCannotUse_alert_msg")), nullptr,
                         platform::localizedString(QStringLiteral("Common_msg_Confirm"))))
            ->show();
        return;
    }
    makeInputFirstResponder();
    if (!m_controller)
        return;
    if (!m_camera)
        m_camera = new CameraPickerController();
    m_camera->setDelegate(this);
    // A camera screen is presented, whichever way it is opened.
    presentViewControllerEx(m_controller, m_camera, true);
}

void WeiboEditorComponent::didFinishPickingImage(CameraPickerController* picker, const UIImage& originalImage)
{
    if (picker)
        picker->dismissViewControllerAnimated(false);
    if (!originalImage.isNull())
        processTakenPhoto(originalImage);
}

void WeiboEditorComponent::cameraPickerControllerDidCancel(CameraPickerController* picker)
{
    if (picker)
        picker->dismissViewControllerAnimated(false);
}

void WeiboEditorComponent::didFinishTakingPhoto(ImagePickerController*, const UIImage& image)
{
    // The album picker closes itself after a shot.
    if (!image.isNull())
        processTakenPhoto(image);
}

void WeiboEditorComponent::processTakenPhoto(const UIImage& photo)
{
    const std::weak_ptr<bool> alive = m_alive;
    dispatch_async_counted(platform::DispatchQueue::main(), [this, alive, photo] {
        if (alive.expired())
            return;
        if (m_delegate)
            m_delegate->hideInputView();
        showMaskView(waitingText());
        // The camera service hands its photos over upright already.
        m_library->saveImage(
            photo, kPhotoAlbumName,
            [this, alive](const ZqAsset& asset) {
                if (!alive.expired())
                    photoStored(asset);
            },
            [this, alive](const std::optional<platform::Error>& error) {
                if (!alive.expired())
                    photoSaveFinished(error);
            });
    });
}

void WeiboEditorComponent::photoSaveFinished(const std::optional<platform::Error>& error)
{
    if (error) {
        NotifyHUD::presentErrorNotify(
            platform::localizedString(QStringLiteral("YbQXVwCtrlPeopleAlbum_hub_Msg_CannotOpenCamera")));
        LOG_ERROR("Big error: %@", error->localizedDescription());
        if (m_inputAreaView && m_inputAreaView->isFirstResponder()) {
            const QPointer<UITextView> input = m_inputAreaView;
            platform::DispatchQueue::main()->after(kKeyboardBackDelay, [input] {
                if (input)
                    input->becomeFirstResponder();
            });
        }
    }
    hideMaskView();
    if (m_inputAreaView)
        m_inputAreaView->becomeFirstResponder();
}

void WeiboEditorComponent::photoStored(const ZqAsset& asset)
{
    const PickAssetPtr photo = weibo_editor_detail::pickAssetOfLibraryAsset(asset, fullScreenPixels());
    if (!photo)
        return;
    m_selectedPhotos = weibo_editor_detail::keptForCameraPhoto(m_selectedPhotos);
    m_selectedPhotos.append(photo);
    const std::weak_ptr<bool> alive = m_alive;
    dispatch_async_counted(platform::DispatchQueue::main(), [this, alive] {
        if (!alive.expired())
            drawSelectedPictures(true);
    });
}

// --- The album ---

void WeiboEditorComponent::onPicture()
{
    if (refusedByPictureLimit())
        return;
    makeInputFirstResponder();
    if (!m_controller)
        return;
    auto* picker = new ImagePickerController(this);
    picker->setSelectedAssets(weibo_editor_detail::preselectedAssets(m_selectedPhotos));
    picker->setMaximumSelection(weibo_editor_detail::albumPickMaximum(m_selectedPhotos, kMaxPictures));
    m_albumPicker = picker;
    zq_pushViewController(m_controller, picker, true);
}

void WeiboEditorComponent::didSelectAssets(ImagePickerController* picker, const QList<ZqAsset>& assets)
{
    const std::weak_ptr<bool> alive = m_alive;
    zq_popViewControllerAnimated(picker, true, [this, alive, assets] {
        if (alive.expired())
            return;
        m_selectedPhotos = weibo_editor_detail::keptForAlbumPick(m_selectedPhotos);
        showMaskView(waitingText());
        const QSize screenPixels = fullScreenPixels();
        // Thumbnails and full-screen pictures are decoded off the main thread, behind the overlay.
        dispatch_async_counted(platform::DispatchQueue::global(), [this, alive, assets, screenPixels] {
            QList<PickAssetPtr> picked;
            picked.reserve(assets.size());
            for (const ZqAsset& asset : assets) {
                if (PickAssetPtr picture = weibo_editor_detail::pickAssetOfLibraryAsset(asset, screenPixels))
                    picked.append(std::move(picture));
            }
            platform::DispatchQueue::main()->async([this, alive, picked] {
                if (alive.expired())
                    return;
                m_selectedPhotos.append(picked);
                drawSelectedPictures(true);
                hideMaskView();
            });
        });
    });
}

void WeiboEditorComponent::imagePickerControllerDidCancelPick(ImagePickerController* picker)
{
    zq_popViewControllerAnimated(picker, true);
}

// --- The camera-or-album sheet ---

void WeiboEditorComponent::onTakePhotoOrOpenAlbum()
{
    if (!m_controller)
        return;
    auto* sheet = new UIActionSheet(
        platform::localizedString(QStringLiteral("YbQXWeiboEditViewController_alert_Title_SelectOperation")), this,
        platform::localizedString(QStringLiteral("YbQXWeiboEditViewController_alert_Btn_Cancel")), QString(),
        {QStringLiteral("拍照"), QStringLiteral("相册")});
    sheet->setDestructiveButtonIndex(1);
    sheet->setTag(kPhotoSourceSheetTag);
    sheet->showInView(m_controller->view());
}

void WeiboEditorComponent::clickedButtonAtIndex(UIActionSheet* actionSheet, int buttonIndex)
{
    if (m_inputAreaView)
        m_inputAreaView->resignFirstResponder();
    if (!actionSheet || actionSheet->tag() != kPhotoSourceSheetTag)
        return;
    if (buttonIndex == 0)
        onCamera();
    else if (buttonIndex == 1)
        onPicture();
}
