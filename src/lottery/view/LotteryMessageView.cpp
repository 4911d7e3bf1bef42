#include "lottery/view/LotteryMessageView.h"

#include "lottery/LotteryViewController.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

using namespace Qt::StringLiterals;

namespace {

constexpr qreal kButtonWidth = 120;
constexpr qreal kButtonHeight = 40;

QString lotteryText(const QString& key)
{
    return platform::localizedString(key, u"Lottery"_s);
}

UIButton* boxButton(const QString& title, const QColor& titleColor, const QString& skin, const QRectF& frame)
{
    auto* button = new UIButton(UIButtonType::Custom, frame);
    button->setTitle(title, UIControlStateFlag::Normal);
    button->setTitleColor(titleColor, UIControlStateFlag::Normal);
    button->setBackgroundImage(UIImage::imageNamed(skin + u"_normal.png"_s), UIControlStateFlag::Normal);
    button->setBackgroundImage(UIImage::imageNamed(skin + u"_down.png"_s), UIControlStateFlag::Highlighted);
    return button;
}

UILabel* clearLabel(const QRectF& frame, const QColor& color, qreal fontSize)
{
    auto* label = new UILabel(frame);
    label->setTextColor(color);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setBackgroundColor(Qt::transparent);
    return label;
}

} // namespace

LotteryMessageView::LotteryMessageView() : UIView(UIScreen::mainScreen()->bounds())
{
    const qreal width = bounds().width();
    auto* backing = new UIView(bounds());
    backing->setBackgroundColor(Qt::black);
    backing->setAlpha(0.7);
    addSubview(backing);

    m_viewShow = new UIImageView(QRectF(20, 120, 280, 160));
    m_viewShow->setImage(UIImage::imageNamed(u"box_background.png"_s));
    m_viewShow->setUserInteractionEnabled(true);
    addSubview(m_viewShow);

    const QString drawNow = lotteryText(u"LotteryViewController_alert_Msg_LotteryNow"_s);
    m_lblTitle = clearLabel(QRectF(10, 12, width - 60, 20), Qt::white, 15);
    m_lblTitle->setText(drawNow);
    m_viewShow->addSubview(m_lblTitle);

    m_lblMeg = clearLabel(QRectF(20, 70, width - 80, 40), Qt::black, 16);
    m_lblMeg->setNumberOfLines(0);
    m_lblMeg->setTextAlignment(NSTextAlignment::Center);
    m_viewShow->addSubview(m_lblMeg);

    m_btnRight = boxButton(lotteryText(u"LotteryViewController_alert_Msg_LotteryLater"_s), Qt::black, u"boxWhiteBtn"_s,
                           QRectF(10, 100, kButtonWidth, kButtonHeight));
    m_btnRight->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { doBack(); });
    m_viewShow->addSubview(m_btnRight);

    const qreal drawNowX = m_viewShow->frame().width() * 0.5 + 10;
    m_btnLeft = boxButton(drawNow, Qt::white, u"boxRedBtn"_s, QRectF(drawNowX, 100, kButtonWidth, kButtonHeight));
    m_btnLeft->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { doLottery(); });
    m_viewShow->addSubview(m_btnLeft);
}

LotteryMessageView* LotteryMessageView::initWithLotteryCount(std::int64_t count)
{
    auto* overlay = new LotteryMessageView();
    QRectF box = overlay->m_viewShow->frame();
    box.setHeight(190);
    overlay->m_viewShow->setFrame(box);
    overlay->m_lblMeg->setText(
        platform::format(lotteryText(u"LotteryViewController_alert_Msg_LotteryGetCount"_s), count));
    const auto lower = [](UIButton* button, qreal x) {
        button->setFrame(QRectF(x, 140, kButtonWidth, kButtonHeight));
    };
    lower(overlay->m_btnRight, 10);
    lower(overlay->m_btnLeft, box.width() * 0.5 + 10);
    return overlay;
}

void LotteryMessageView::doLottery()
{
    if (m_farhterDelegate)
        zq_pushViewController(m_farhterDelegate, ZqBaseViewController::create<LotteryViewController>(), true);
    close();
}

void LotteryMessageView::doBack()
{
    close();
}

void LotteryMessageView::close()
{
    removeFromSuperview();
    deleteLater();
}
