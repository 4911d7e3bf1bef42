#pragma once

#include "uikit/UIImage.h"
#include "uikit/UIViewController.h"

class CameraPickerController;
class UIButton;
class UIImageView;

// Told what the user did with the camera screen; the presenter dismisses it.
class CameraPickerControllerDelegate {
public:
    virtual ~CameraPickerControllerDelegate() = default;
    // The unedited photo as the camera took it.
    virtual void didFinishPickingImage(CameraPickerController* picker, const UIImage& originalImage) = 0;
    virtual void cameraPickerControllerDidCancel(CameraPickerController* picker) = 0;
};

// The camera screen a picker presents: the viewfinder of the installed CameraService filling
// the screen, a shutter and a cancel button. A shot that fails is logged and the screen stays,
// so the user may try again or cancel. Main thread only.
class CameraPickerController : public UIViewController {
public:
    CameraPickerController() = default;
    ~CameraPickerController() override;

    CameraPickerControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(CameraPickerControllerDelegate* delegate) { m_delegate = delegate; } // not owned

    UIImageView* viewfinder() const { return m_viewfinder; }
    UIButton* shutterButton() const { return m_shutterButton; }
    UIButton* cancelButton() const { return m_cancelButton; }

    void takePicture();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    CameraPickerControllerDelegate* m_delegate = nullptr;
    UIImageView* m_viewfinder = nullptr; // owned by the view
    UIButton* m_shutterButton = nullptr; // owned by the view
    UIButton* m_cancelButton = nullptr;  // owned by the view
    bool m_previewing = false;
};
