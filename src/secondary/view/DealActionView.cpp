#include "secondary/view/DealActionView.h"

#include "secondary/detail/SecondaryTexts.h"
#include "secondary/model/DealItem.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

using namespace Qt::StringLiterals;
using secondary_detail::secondaryText;

namespace {

UIImageView* pictureAt(const QString& name, const QRectF& frame)
{
    auto* picture = new UIImageView(UIImage::imageNamed(name));
    picture->setFrame(frame);
    return picture;
}

} // namespace

DealActionView::DealActionView(const QRectF& frame, UIView* superView) : UIView(frame), m_superView(superView) {}

DealActionView::~DealActionView()
{
    if (m_viewMask)
        m_viewMask->deleteLater();
}

void DealActionView::viewInitialize()
{
    if (m_superView) {
        auto* mask = new UIView(UIScreen::mainScreen()->bounds());
        mask->setBackgroundColor(QColor(0x61, 0x61, 0x61, 128));
        mask->setAlpha(0.5);
        auto* closer = new UIControl();
        closer->setFrame(m_superView->frame());
        closer->setBackgroundColor(Qt::transparent);
        closer->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onClose(); });
        mask->addSubview(closer);
        m_superView->addSubview(mask);
        m_viewMask = mask;
    }
    const qreal width = bounds().width();
    addSubview(pictureAt(u"secondary_model_frame.png"_s, QRectF(0, 0, 280, 250)));
    addSubview(pictureAt(u"secondary_model_bg.png"_s, QRectF(10, 10, 258, 45)));
    addSubview(pictureAt(u"secondary_model_icon.png"_s, QRectF(20, 15, 35, 35)));
    auto* title = new UILabel(QRectF(55, 15, 150, 40));
    title->setBackgroundColor(Qt::transparent);
    title->setTextColor(Qt::white);
    title->setFont(UIFont::systemFontOfSize(18));
    title->setTextAlignment(NSTextAlignment::Left);
    title->setText(secondaryText(u"Secondary_action_alert_select"_s));
    addSubview(title);
    AddButtonWithTitle(secondaryText(u"Secondary_action_alert_modify"_s), QRectF(10, 55, width - 22, 60),
                       [this] { updateDeal(); });
    addSubview(pictureAt(u"secondary_model_split.png"_s, QRectF(10, 115, 258, 1)));
    AddButtonWithTitle(secondaryText(u"Secondary_action_alert_done"_s), QRectF(10, 116, width - 22, 60),
                       [this] { doneWithDeal(); });
    addSubview(pictureAt(u"secondary_model_split.png"_s, QRectF(10, 176, 258, 1)));
    AddButtonWithTitle(secondaryText(u"Secondary_action_alert_cancel"_s), QRectF(10, 177, width - 22, 60),
                       [this] { cancelDeal(); });
}

UIButton* DealActionView::AddButtonWithTitle(const QString& title, const QRectF& frame, std::function<void()> action)
{
    auto* button = new UIButton(UIButtonType::Custom, frame);
    button->setBackgroundColor(Qt::transparent);
    button->setBackgroundImage(UIImage::imageNamed(u"secondary_model_select.png"_s), UIControlStateFlag::Highlighted);
    button->setTitle(title, UIControlStateFlag::Normal);
    button->setTitleColor(Qt::black, UIControlStateFlag::Normal);
    button->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Left);
    button->setContentEdgeInsets(UIEdgeInsets{0, 10, 0, 0});
    button->addTarget(this, UIControlEvent::TouchUpInside, [action = std::move(action)](UIControl*, UIEvent*) { action(); });
    addSubview(button);
    return button;
}

void DealActionView::onClose()
{
    if (m_viewMask) {
        m_viewMask->removeFromSuperview();
        m_viewMask->deleteLater();
    }
    removeFromSuperview();
    deleteLater();
}

void DealActionView::updateDeal()
{
    if (m_updateDealBlock)
        m_updateDealBlock();
}

void DealActionView::doneWithDeal()
{
    if (m_doneDealBlock)
        m_doneDealBlock(DealItem::kStatusDone);
}

void DealActionView::cancelDeal()
{
    if (m_doneDealBlock)
        m_doneDealBlock(DealItem::kStatusCancel);
}
