#pragma once

#include "register/guide/userImgManager/GuidingCropImgViewController.h"

#include "personal_home/avatar/YbQXVwUploadAvatar.h"
#include "personal_home/net/YbNetReqKiv_avatar.h"

#include "ui_framework/assets/CameraPickerController.h"
#include "ui_framework/photo_picker/ZqImagePickerController.h"

#include "uikit/UIImage.h"

#include <QByteArray>
#include <QPointer>
#include <QVariantMap>

#include <chrono>
#include <memory>

class UIViewController;

// What the guide's avatar step hears of a new avatar, on the main thread. Every call but the
// crop result may be left unanswered.
class GuidingSetAvatarDelegate {
public:
    virtual ~GuidingSetAvatarDelegate() = default;
    // The upload has started.
    virtual void showMaskViewForLoad() {}
    // The share of both uploads' bytes sent, from 0 to 1.
    virtual void showMaskViewProgress(float /*progress*/) {}
    virtual void hideMaskViewForLoad() {}
    // The upload ended: the square as uploaded, and whether it succeeded.
    virtual void avatarRefreshAfterUpload(const UIImage& /*image*/, bool /*status*/) {}
    // The user accepted a crop.
    virtual void guidingDidFinishCropImg(const UIImage& image) = 0;
};

// The guide's avatar: a photo from the camera or the library, scaled down to at most 1920 on
// its longer side, cut on the 320 x 320 crop screen, and, when the avatar step asks, uploaded
// in two parts: the cut redrawn at 640 x 640 (JPEG quality 1.0) as the user's avatar, then the
// whole photo (0.75) to the photo wall. Progress runs over both uploads' bytes together. A
// refused avatar hides the overlay and shows its toast without an outcome; the photo's end
// decides the outcome. Releasing the manager stops both uploads. Main thread only.
class GuidingSettingImgManager : public CameraPickerControllerDelegate,
                                 public ZqImagePickerControllerDelegate,
                                 public GuidingCropImgDelegate,
                                 public YbQXVwUploadAvatarDelegate {
public:
    static constexpr float kMaxPhotoSide = 1920;
    static constexpr qreal kCropSide = 320;
    static constexpr int kAvatarSide = 640;
    static constexpr double kAvatarQuality = 1.0;
    static constexpr double kPhotoQuality = 0.75;
    static constexpr std::chrono::milliseconds kAlbumFailureDelay{500};
    static constexpr qint64 kAlbumAccessDenied = -3311;
    static inline const QString kPhotoAlreadyStored = QStringLiteral("201图片已经在");

    GuidingSettingImgManager();
    ~GuidingSettingImgManager() override;
    GuidingSettingImgManager(const GuidingSettingImgManager&) = delete;
    GuidingSettingImgManager& operator=(const GuidingSettingImgManager&) = delete;

    GuidingSetAvatarDelegate* delegate() const { return m_delegate; }
    // Not owned; must outlive the manager or be reset before it goes.
    void setDelegate(GuidingSetAvatarDelegate* delegate) { m_delegate = delegate; }
    UIViewController* parentVC() const { return m_parentVC; }
    // The screen that presents the pickers and the crop screen; the manager does nothing
    // once it is gone.
    void setParentVC(UIViewController* parent) { m_parentVC = parent; }

    const UIImage& cropImg() const { return m_cropImg; }
    const QVariantMap& infoDic() const { return m_infoDic; }
    const UIImage& oImage() const { return m_oImage; }
    const UIImage& eImage() const { return m_eImage; }
    qint64 eImgDataLength() const { return m_eImgDataLength; }
    qint64 totalDataLength() const { return m_totalDataLength; }
    bool isUploading() const { return m_hoUploadAvatar != nullptr; }

    void onSetAvatorByCamera();
    void onSetAvatorByAlbum();
    // Uploads the last crop result.
    void upLoadImageHandle();
    // Prepares both uploads from a crop result and starts them; the source type is not used.
    void upLoadImageData(const QVariantMap& info, qint64 sourceType);
    void uploadCutImageData(const QByteArray& cutImageData, const QByteArray& oImageData);
    // The photo scaled down so that its longer side is at most 1920.
    static UIImage cutImage(const UIImage& image);
    // Cancels the running avatar upload and the photo's; neither reports again.
    void stopAllRefreshWork();

    // The camera.
    void didFinishPickingImage(CameraPickerController* picker, const UIImage& originalImage) override;
    void cameraPickerControllerDidCancel(CameraPickerController* picker) override;
    // The library.
    void didSelectAssets(ZqImagePickerController* picker, const QList<ZqAsset>& assets) override;
    void failedSelectAssetWithError(ZqImagePickerController* picker, const platform::Error& error) override;
    void zqImagePickerControllerDidCancel(ZqImagePickerController* picker) override;
    // The crop screen and the photo's upload.
    void imageCropController(GuidingCropImgViewController* controller, const QVariantMap& info) override;
    void uploadProgressNotify(qint64 bytesWritten, qint64 totalBytes) override;
    void uploadOrgImageNotify(const QString& message, bool isSuccess, const QVariantMap& info) override;

private:
    GuidingCropImgViewController* makeCropScreen(const UIImage& photo);
    void cutImageAnswered(const QString& errorText, bool success, const QVariantMap& reply, const QByteArray& oImageData);
    void reportProgress(qint64 bytesSent);
    void uploadImageFinishUISet();
    void upLoadImageFialed();

    GuidingSetAvatarDelegate* m_delegate = nullptr; // not owned
    QPointer<UIViewController> m_parentVC;
    UIImage m_cropImg;
    QVariantMap m_infoDic;
    UIImage m_oImage;
    UIImage m_eImage;
    qint64 m_eImgDataLength = 0;
    qint64 m_totalDataLength = 0;
    YbNetReqKiv_avatar::Operation m_hoUploadAvatar;
    YbQXVwUploadAvatar m_uploadAvatar;
    // Expires with this manager: the blocks it queued then do nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
