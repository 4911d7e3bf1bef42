#include "ui_framework/picker/CircleButton.h"

#include "ui_framework/detail/SkinImage.h"
#include "ui_framework/picker/ImagePickerCameraCell.h"

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Format.h"

CircleButton::CircleButton(const QRectF& frame) : UIView(frame)
{
    setOpaque(true);
    setUserInteractionEnabled(false);
    m_choiceMask = new UIImageView(QRectF(frame.width() - 32, 0, kSide, kSide));
    addSubview(m_choiceMask);
    setChoosed(false);
}

void CircleButton::setChoosed(bool choosed)
{
    m_choosed = choosed;
    m_choiceMask->setImage(ui_framework::detail::skinImageNamed(choosed ? QStringLiteral("selected_selected")
                                                                        : QStringLiteral("selection_normal")));
    indexLabel()->setHidden(!choosed);
}

void CircleButton::setIndex(quint64 index)
{
    m_index = index;
    indexLabel()->setText(platform::format("%@", index));
    setNeedsLayout();
}

UILabel* CircleButton::indexLabel()
{
    if (!m_indexLabel) {
        m_indexLabel = new UILabel(QRectF());
        m_indexLabel->setTextColor(ImagePickerCameraCell::cameraOrange());
        m_indexLabel->setText(platform::format("%@", m_index));
        m_indexLabel->setHidden(!m_choosed);
        m_choiceMask->addSubview(m_indexLabel);
        layoutSubviews();
    }
    return m_indexLabel;
}

void CircleButton::layoutSubviews()
{
    UIView::layoutSubviews();
    if (!m_indexLabel)
        return;
    m_indexLabel->sizeToFit();
    m_indexLabel->setCenter(m_choiceMask->bounds().center());
}
