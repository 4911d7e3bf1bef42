#include "ui_framework/picker/ImagePickerCameraCell.h"

#include "ui_framework/detail/SkinImage.h"

#include "uikit/UIButton.h"

ImagePickerCameraCell::ImagePickerCameraCell(const QRectF& frame) : UICollectionViewCell(frame)
{
    m_button = UIButton::buttonWithType(UIButtonType::Custom);
    m_button->setFrame(contentView()->bounds());
    m_button->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_button->setImage(ui_framework::detail::skinImageNamed(QStringLiteral("camera_normal")), UIControlStateFlag::Normal);
    m_button->setBackgroundColor(cameraOrange());
    m_button->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) {
        if (m_openCameraAction)
            m_openCameraAction();
    });
    contentView()->addSubview(m_button);
}
