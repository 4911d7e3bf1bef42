#pragma once

#include "ui_framework/category/LightStatusBarWhileShown.h"
#include "ui_framework/controller/YbQXVwCtrlBase.h"

#include "uikit/UIImage.h"

#include <QPointer>
#include <QVariantMap>

class UIButton;
class UILabel;
class YbQXVwImageCropView;
class YbQXVwImageCropViewController;

// The keys of the crop result, as the platform's image picker names them.
inline const QString kUIImagePickerControllerOriginalImage = QStringLiteral("UIImagePickerControllerOriginalImage");
inline const QString kUIImagePickerControllerEditedImage = QStringLiteral("UIImagePickerControllerEditedImage");
// Whether the caller should also keep the uncropped picture (a Boolean).
inline const QString kSaveOrgImgToAlbum = QStringLiteral("saveOrgImgToAlbum");

// Told the crop result; the delegate closes the crop screen itself.
class YbQXVwImageCropControllerDelegate {
public:
    virtual ~YbQXVwImageCropControllerDelegate() = default;
    // `info` holds the source under kUIImagePickerControllerOriginalImage, the cut under
    // kUIImagePickerControllerEditedImage (both UIImage values) and kSaveOrgImgToAlbum.
    virtual void imageCropController(YbQXVwImageCropViewController* controller, const QVariantMap& info) = 0;
};

// The move-and-scale screen: the picture under a dimmed mask with a clear window of
// `cropSize`, a top bar with the return button and the title, and a bottom bar with the
// confirm button. Return pops the screen and reports nothing; confirm hands the cut and the
// source to the delegate. Set the image, the crop size and the delegate before the view
// loads. Portrait only (the base); main thread only.
class YbQXVwImageCropViewController : public YbQXVwCtrlBase {
public:
    YbQXVwImageCropViewController();
    ~YbQXVwImageCropViewController() override;

    UIImage sourceImage() const { return m_sourceImage; }
    void setSourceImage(const UIImage& image) { m_sourceImage = image; }
    QSizeF cropSize() const { return m_cropSize; }
    void setCropSize(const QSizeF& size) { m_cropSize = size; }
    YbQXVwImageCropControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(YbQXVwImageCropControllerDelegate* delegate) { m_delegate = delegate; } // not owned

    YbQXVwImageCropView* imageCropView() const { return m_imageCropView; }
    UIButton* returnButton() const { return m_returnButton; }
    UIButton* confirmButton() const { return m_confirmButton; }
    UIButton* saveImgButton() const { return m_saveImgButton; }
    UILabel* titleLabel() const { return m_titleLabel; }
    bool btnState() const { return m_btnState; }
    UIImage croppedImage() const { return m_croppedImage; }

    void _actionCancel();
    void _actionUse();
    void saveImgBtnClick();
    void setButtonState(bool state);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;

private:
    void _setupCropView();
    void _setupToolbar();

    UIImage m_sourceImage;
    QSizeF m_cropSize;
    YbQXVwImageCropControllerDelegate* m_delegate = nullptr;
    YbQXVwImageCropView* m_imageCropView = nullptr; // owned by the view
    UIButton* m_returnButton = nullptr;             // owned by the view
    UIButton* m_confirmButton = nullptr;            // owned by the view
    UIButton* m_saveImgButton = nullptr;            // owned by the view
    UILabel* m_titleLabel = nullptr;                // owned by the view
    bool m_btnState = true;
    LightStatusBarWhileShown m_statusBar; // light over the black screen
    UIImage m_croppedImage;
};
