#include "ui_framework/view/ZqPopOverNavigationHeader.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

#include <cmath>

ZqPopOverNavigationHeader::ZqPopOverNavigationHeader(const QRectF& frame, ZqCommonNavigationHeaderDelegate* delegate)
    : TovaneNavigationHeader(frame, delegate)
{
}

void ZqPopOverNavigationHeader::setupTitle(const QString& title)
{
    TovaneNavigationHeader::setupTitle(title + QStringLiteral("  "));
    if (!m_labelTap) {
        m_labelTap = new UITapGestureRecognizer();
        m_labelTap->addTarget(this, [this](UIGestureRecognizer* recognizer) {
            if (recognizer->state() == UIGestureRecognizerState::Recognized)
                popOverButtonFired();
        });
        titleLabel()->addGestureRecognizer(m_labelTap);
        titleLabel()->setUserInteractionEnabled(true);
    }
    setNeedsLayout();
}

UIButton* ZqPopOverNavigationHeader::popOverButton()
{
    if (!m_popOverButton) {
        m_popOverButton = new UIButton(UIButtonType::Custom);
        m_popOverButton->setImage(UIImage::imageNamed(QStringLiteral("topnav_popover")), UIControlStateFlag::Normal);
        m_popOverButton->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { popOverButtonFired(); });
        titleLabel()->addSubview(m_popOverButton);
    }
    return m_popOverButton;
}

void ZqPopOverNavigationHeader::popOverButtonFired()
{
    if (!m_popOverAction)
        return;
    popOverButton()->setImage(UIImage::imageNamed(QStringLiteral("topnav_popdown")), UIControlStateFlag::Normal);
    m_popOverAction(titleLabel());
}

void ZqPopOverNavigationHeader::popOverFinished()
{
    popOverButton()->setImage(UIImage::imageNamed(QStringLiteral("topnav_popover")), UIControlStateFlag::Normal);
}

void ZqPopOverNavigationHeader::layoutSubviews()
{
    TovaneNavigationHeader::layoutSubviews();
    UILabel* label = titleLabel();
    UIButton* arrow = popOverButton();
    arrow->setFrame(QRectF(label->frame().width() - 20, std::ceil((label->frame().height() - 14) / 2), 0, 0));
    arrow->sizeToFit();
}
