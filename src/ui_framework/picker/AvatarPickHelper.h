#pragma once

#include "ui_framework/assets/CameraPickerController.h"
#include "ui_framework/photo/YbQXVwImageCropViewController.h"
#include "ui_framework/picker/ImagePickerController.h"

#include "uikit/UIActionSheet.h"
#include "uikit/UIImage.h"

#include <QPointer>

#include <functional>
#include <memory>

// The avatar pick that the community and team pages, the create forms and the people's avatar
// screens share: an action sheet (take a photo, or choose from the album), the camera screen or
// the album picker, the size checks and the compression by scene, then the 320 x 320 crop
// screen. The cut (and the picture it was cut from) goes to the owner's block; the owner
// uploads it or keeps it. The helper closes the screens it opened.
//
// A camera photo is compressed for scene 2. An album picture must be at least 110 points on
// both sides; one smaller than 640 on both sides is recompressed for scene 0, a larger one is
// cropped as it is. Main thread only.
class AvatarPickHelper : private UIActionSheetDelegate,
                         private CameraPickerControllerDelegate,
                         private ImagePickerControllerDelegate,
                         private YbQXVwImageCropControllerDelegate {
public:
    using CroppedBlock = std::function<void(const UIImage& cropped)>;
    // The cut and the whole picture it was cut from.
    using PickedBlock = std::function<void(const UIImage& cropped, const UIImage& source)>;

    static constexpr double kMinimumSide = 110;
    static constexpr double kRecompressBelow = 640;
    static constexpr double kCropSide = 320;
    static inline const QString kTooSmallText = QStringLiteral("图片尺寸小于110*110！");
    static inline const QString kNoCameraText = QStringLiteral("此设备没有摄像头!");

    // `controller` shows the screens; not owned, and the helper does nothing once it is gone.
    AvatarPickHelper(UIViewController* controller, CroppedBlock onCropped);
    AvatarPickHelper(UIViewController* controller, PickedBlock onPicked);
    ~AvatarPickHelper() override;
    AvatarPickHelper(const AvatarPickHelper&) = delete;
    AvatarPickHelper& operator=(const AvatarPickHelper&) = delete;

    // The sheet without title: take a photo (index 0), the album (index 1), cancel.
    void showActionSheet();
    void changeAvatarByCamere();
    void changeAvatarByAlbum();

    // The album's rule for one picture: the picture to crop, or an empty image after telling
    // the user why not (a picture that could not be read, or one below 110 on a side).
    static UIImage avatarPictureForCrop(const UIImage& picture);

    // The camera screen while it is open.
    CameraPickerController* cameraPicker() const { return m_cameraPicker; }

private:
    void clickedButtonAtIndex(UIActionSheet* sheet, int buttonIndex) override;
    void didFinishPickingImage(CameraPickerController* picker, const UIImage& originalImage) override;
    void cameraPickerControllerDidCancel(CameraPickerController* picker) override;
    void didSelectAssets(ImagePickerController* picker, const QList<ZqAsset>& assets) override;
    void failedSelectAssetWithError(ImagePickerController* picker, const platform::Error& error) override;
    void imagePickerControllerDidCancelPick(ImagePickerController* picker) override;
    void didFinishTakingPhoto(ImagePickerController* picker, const UIImage& image) override;
    void imageCropController(YbQXVwImageCropViewController* crop, const QVariantMap& info) override;

    YbQXVwImageCropViewController* makeCropScreen(const UIImage& image);

    QPointer<UIViewController> m_controller;
    PickedBlock m_onPicked;
    QPointer<CameraPickerController> m_cameraPicker;
    QPointer<UIActionSheet> m_sheet; // owned by the alert window while shown
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
