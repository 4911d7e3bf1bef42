#include "square/view/LifeSqureNavgationbarView.h"

#include "ui_framework/view/CustomSegmentControl.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

#include "platform/Bundle.h"

namespace {

UIButton* makeButton(const QRectF& frame, const QString& image, const UIEdgeInsets& insets)
{
    auto* button = new UIButton(UIButtonType::Custom, frame);
    button->setImage(UIImage::imageNamed(image), UIControlStateFlag::Normal);
    button->setImageEdgeInsets(insets);
    return button;
}

QList<UIImage> images(const QString& first, const QString& second)
{
    return {UIImage::imageNamed(first), UIImage::imageNamed(second)};
}

} // namespace

void LifeSqureNavgationbarView::initSubViews()
{
    const double width = bounds().width();
    m_titleBarBgView = new UIImageView(QRectF(0, 0, width, bounds().height()));
    m_titleBarBgView->setImage(UIImage::imageNamed(QStringLiteral("top_bar_bg.png")));
    m_titleBarBgView->setBackgroundColor(Qt::transparent);
    m_titleBarBgView->setUserInteractionEnabled(true);
    addSubview(m_titleBarBgView);

    auto* divider = new UIView(QRectF(kSegmentWidth, 0, 1, kBarHeight));
    divider->setBackgroundColor(QColor(241, 241, 241));
    addSubview(divider);

    m_segmentControl = new CustomSegmentControl(QRectF(0, 0, kSegmentWidth, kBarHeight), 2);
    m_segmentControl->setTitleArray(
        {platform::localizedString(QStringLiteral("LifeSquareContainerViewController_TitleBar_Name_One")),
         platform::localizedString(QStringLiteral("LifeSquareContainerViewController_TitleBar_Name_Two"))});
    m_segmentControl->setNormalImageArray(
        images(QStringLiteral("square_tag@2x.png"), QStringLiteral("subcription_tag@2x.png")));
    m_segmentControl->setSelectImageArray(
        images(QStringLiteral("square_tag_select@2x.png"), QStringLiteral("subcription_tag_select@2x.png")));
    m_segmentControl->setNormalTitleColor(QColor(196, 195, 199));
    m_segmentControl->setSelectTitleColor(QColor(255, 160, 31));
    m_segmentControl->setClipsToBounds(true);
    addSubview(m_segmentControl);
    m_thumbImageView = new UIImageView(QRectF(0, 39, kSegmentWidth / 2, 5));
    m_thumbImageView->setImage(UIImage::imageNamed(QStringLiteral("square_section_thumb.png")));
    m_thumbImageView->setUserInteractionEnabled(true);
    m_segmentControl->addSubview(m_thumbImageView);

    m_myTeamButton = makeButton(QRectF(229, 0, 42, kBarHeight), QStringLiteral("myteam_tag.png"), UIEdgeInsets{14, 10, 13, 10});
    m_myTeamButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { myTeamBtnClick(); });
    addSubview(m_myTeamButton);
    m_messageBoxButton =
        makeButton(QRectF(272, 0, 48, kBarHeight), QStringLiteral("messagebox_tag.png"), UIEdgeInsets{14, 10, 13, 16});
    m_messageBoxButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { messageBoxBtnClick(); });
    addSubview(m_messageBoxButton);
}

void LifeSqureNavgationbarView::myTeamBtnClick()
{
    if (m_delegate)
        m_delegate->onMyTeamBtnClick();
}

void LifeSqureNavgationbarView::messageBoxBtnClick()
{
    if (m_delegate)
        m_delegate->onMessageBoxBtnClick();
}
