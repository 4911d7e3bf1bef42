#pragma once

#include "ui_framework/category/LightStatusBarWhileShown.h"
#include "ui_framework/controller/YbQXVwCtrlBase.h"

#include "uikit/UIImage.h"

#include <QSizeF>
#include <QVariantMap>

class GuidingCropImgViewController;
class UIButton;
class UILabel;
class YbQXVwImageCropView;

// Told the crop result; the delegate closes the crop screen itself.
class GuidingCropImgDelegate {
public:
    virtual ~GuidingCropImgDelegate() = default;
    // `info` holds the source under "UIImagePickerControllerOriginalImage" and the cut under
    // "UIImagePickerControllerEditedImage" (both UIImage values).
    virtual void imageCropController(GuidingCropImgViewController* controller, const QVariantMap& info) = 0;
};

// The guide's move-and-zoom screen for a new avatar: the picture under the crop view's mask,
// a top bar with the return button and the title, and a bottom bar with the "完成" button.
// Return goes back and reports nothing; "完成" hands the cut and the source to the delegate.
// While it shows, the status bar is drawn light over its black, and as before once it goes.
// Set the image, the crop size and the delegate before the view loads. Portrait only (the
// base); main thread only.
class GuidingCropImgViewController : public YbQXVwCtrlBase {
public:
    GuidingCropImgViewController();
    ~GuidingCropImgViewController() override;

    UIImage sourceImage() const { return m_sourceImage; }
    void setSourceImage(const UIImage& image) { m_sourceImage = image; }
    QSizeF cropSize() const { return m_cropSize; }
    void setCropSize(const QSizeF& size) { m_cropSize = size; }
    GuidingCropImgDelegate* delegate() const { return m_delegate; }
    void setDelegate(GuidingCropImgDelegate* delegate) { m_delegate = delegate; } // not owned

    YbQXVwImageCropView* imageCropView() const { return m_imageCropView; }
    UIButton* backButton() const { return m_backButton; }
    UIButton* doneButton() const { return m_doneButton; }
    UILabel* titleLabel() const { return m_titleLabel; }
    UIImage croppedImage() const { return m_croppedImage; }

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void _actionCancel();
    void _actionUse();

private:
    void _setupCropView();
    void _setupToolbar();

    UIImage m_sourceImage;
    QSizeF m_cropSize;
    GuidingCropImgDelegate* m_delegate = nullptr;
    YbQXVwImageCropView* m_imageCropView = nullptr; // owned by the view
    UIButton* m_backButton = nullptr;               // owned by the view
    UIButton* m_doneButton = nullptr;               // owned by the view
    UILabel* m_titleLabel = nullptr;                // owned by the view
    UIImage m_croppedImage;
    LightStatusBarWhileShown m_statusBar; // light over the black screen
};
