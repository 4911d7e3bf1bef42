#include "secondary/controller/SecondaryBaseViewController.h"

#include "secondary/view/SecondaryHeaderView.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

using namespace Qt::StringLiterals;

namespace {

UIButton* headerButton(const QString& image, const QString& pressed)
{
    auto* button = new UIButton(UIButtonType::Custom,
                                QRectF(0, 0, SecondaryBaseViewController::kHeaderButtonSide,
                                       SecondaryBaseViewController::kHeaderButtonSide));
    button->setImage(UIImage::imageNamed(image), UIControlStateFlag::Normal);
    button->setImage(UIImage::imageNamed(pressed), UIControlStateFlag::Highlighted);
    return button;
}

} // namespace

SecondaryBaseViewController::SecondaryBaseViewController()
{
    setCommonHeaderView(nullptr);
}

SecondaryHeaderView* SecondaryBaseViewController::header() const
{
    return dynamic_cast<SecondaryHeaderView*>(commonHeaderView());
}

UIControl* SecondaryBaseViewController::backControl() const
{
    SecondaryHeaderView* bar = header();
    return bar ? bar->btnLeft() : nullptr;
}

void SecondaryBaseViewController::viewInitialize()
{
    if (CommonHeaderView* old = commonHeaderView(); old && old->superview()) {
        old->removeFromSuperview();
        old->deleteLater();
    }
    auto* header = new SecondaryHeaderView(QRectF(0, 0, view()->bounds().width(), gNavigationHeaderHeight));
    header->setBackgroundColor(Qt::blue);
    setCommonHeaderView(header);
    UIButton* back = headerButton(u"market_ic_back.png"_s, u"market_ic_back_press.png"_s);
    back->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onClose(); });
    header->setBtnLeft(back);
    refreshNavigationArea();
    // The market's header takes the place of the base's, which would only lie hidden under it.
    if (auto* base = dynamic_cast<UIView*>(navigationHeader()))
        base->setHidden(true);
    view()->addSubview(header);
    // A screen built before it is shown gets no layout pass from its window's resizing.
    header->layoutIfNeeded();

    if (m_bgImage)
        m_bgImage->removeFromSuperview();
    const QRectF bounds = view()->bounds();
    m_bgImage = new UIImageView(QRectF(0, gNavigationHeaderHeight, bounds.width(), bounds.height() - gNavigationHeaderHeight));
    m_bgImage->setImage(UIImage::imageNamed(u"market_bg.jpg"_s).resizableImageWithCapInsets(UIEdgeInsets{20, 20, 20, 20}));
    view()->addSubview(m_bgImage);
}

void SecondaryBaseViewController::refreshNavigationArea()
{
    SecondaryHeaderView* bar = header();
    if (!bar)
        return;
    bar->lbTitle()->setText(QString());
    if (m_bShowRightBtn) {
        UIButton* publish = headerButton(u"market_ic_publish.png"_s, u"market_ic_publish_press.png"_s);
        publish->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { OnBtnRight(); });
        bar->setBtnRight(publish);
    }
}

void SecondaryBaseViewController::showRefreshView(bool show, const QString& message)
{
    if (!show) {
        if (m_maskViewLoad)
            m_maskViewLoad->hide(false);
        m_maskViewLoad = nullptr;
        return;
    }
    if (m_maskViewLoad)
        return;
    auto* hud = new HUDPanelView(view());
    hud->setRemoveFromSuperViewOnHide(true);
    hud->setLabelText(message);
    view()->addSubview(hud);
    hud->show(true);
    m_maskViewLoad = hud;
}
