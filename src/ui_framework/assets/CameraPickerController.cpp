#include "ui_framework/assets/CameraPickerController.h"

#include "ui_framework/assets/CameraService.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"

#include "platform/Log.h"

#include <QPointer>

namespace {

constexpr double kShutterSide = 66;
constexpr double kBottomBarHeight = 96;

} // namespace

CameraPickerController::~CameraPickerController()
{
    if (m_previewing)
        CameraService::current()->stopPreview();
}

void CameraPickerController::viewDidLoad()
{
    UIView* root = view();
    root->setBackgroundColor(Qt::black);
    const QRectF bounds = root->bounds();
    m_viewfinder = new UIImageView(QRectF(0, 0, bounds.width(), bounds.height() - kBottomBarHeight));
    m_viewfinder->setContentMode(UIViewContentMode::ScaleAspectFill);
    m_viewfinder->setClipsToBounds(true);
    m_viewfinder->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    root->addSubview(m_viewfinder);

    m_shutterButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_shutterButton->setFrame(QRectF((bounds.width() - kShutterSide) / 2,
                                     bounds.height() - (kBottomBarHeight + kShutterSide) / 2, kShutterSide, kShutterSide));
    m_shutterButton->setBackgroundColor(Qt::white);
    m_shutterButton->layer()->setCornerRadius(kShutterSide / 2);
    m_shutterButton->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleLeftMargin | UIViewAutoresizingFlag::FlexibleRightMargin |
                                         UIViewAutoresizingFlag::FlexibleTopMargin);
    m_shutterButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { takePicture(); });
    root->addSubview(m_shutterButton);

    m_cancelButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_cancelButton->setFrame(QRectF(12, bounds.height() - (kBottomBarHeight + 44) / 2, 60, 44));
    m_cancelButton->setTitle(QStringLiteral("取消"), UIControlStateFlag::Normal);
    m_cancelButton->setTitleColor(Qt::white, UIControlStateFlag::Normal);
    m_cancelButton->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleTopMargin);
    m_cancelButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) {
        if (m_delegate)
            m_delegate->cameraPickerControllerDidCancel(this);
    });
    root->addSubview(m_cancelButton);
}

void CameraPickerController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    m_previewing = true;
    CameraService::current()->startPreview([finder = QPointer<UIImageView>(m_viewfinder)](const QImage& frame) {
        if (finder)
            finder->setImage(UIImage(frame));
    });
}

void CameraPickerController::viewWillDisappear(bool animated)
{
    UIViewController::viewWillDisappear(animated);
    m_previewing = false;
    CameraService::current()->stopPreview();
}

void CameraPickerController::takePicture()
{
    CameraService::current()->capturePhoto([self = QPointer<CameraPickerController>(this)](const UIImage& photo,
                                                                                          const platform::Error& error) {
        if (!self)
            return;
        if (photo.isNull()) {
            LOG_WARN("no photo taken: %@", error.localizedDescription());
            return;
        }
        if (self->m_delegate)
            self->m_delegate->didFinishPickingImage(self, photo);
    });
}
