#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"

#include "uikit/UIImage.h"

#include <memory>

class CropViewController;
class ImageCropperView;
class UIButton;

class CropViewControllerDelegate {
public:
    virtual ~CropViewControllerDelegate() = default;
    virtual void cropViewController(CropViewController* /*controller*/, const UIImage& /*croppedImage*/) {}
};

// The square crop screen "修改头像": the photo with its crop frame, and a submit button in a foot
// bar that hands the cut-out to the delegate. The screen does not close itself. Set the photo
// before the view loads. Main thread.
class CropViewController : public ZqBaseViewController {
public:
    const UIImage& sourceImage() const { return m_sourceImage; }
    void setSourceImage(const UIImage& image) { m_sourceImage = image; }
    void setDelegate(std::weak_ptr<CropViewControllerDelegate> delegate) { m_delegate = std::move(delegate); }
    ImageCropperView* imageCropper() const { return m_imageCropper; }
    UIButton* commitButton() const { return m_commitButton; }

    void viewDidLoad() override;
    void initContentView() override;
    void initNavigationHeader() override;
    void onclickcommitButton(UIButton* button);
    bool shouldAutorotateToInterfaceOrientation(int) const { return true; }

private:
    void initFootBar();

    UIImage m_sourceImage;
    std::weak_ptr<CropViewControllerDelegate> m_delegate;
    ImageCropperView* m_imageCropper = nullptr; // owned by the view
    UIButton* m_commitButton = nullptr;         // owned by the view
};
