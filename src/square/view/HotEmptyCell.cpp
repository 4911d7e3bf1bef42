#include "square/view/HotEmptyCell.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

constexpr qreal kLabelHeight = 20;
constexpr qreal kBottomLabelHeight = 40;
constexpr qreal kButtonWidth = 120;
constexpr qreal kButtonHeight = 37;
constexpr qreal kFontSize = 15;
const QColor kTextColor(0xaa, 0xaa, 0xaa);

UILabel* makeLabel()
{
    auto* label = new UILabel(QRectF());
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(kFontSize));
    label->setTextColor(kTextColor);
    label->setTextAlignment(NSTextAlignment::Center);
    return label;
}

} // namespace

HotEmptyCell::HotEmptyCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : ZqBaseTableViewCell(style, reuseIdentifier)
{
}

bool HotEmptyCell::isFourInchScreen()
{
    // The screen's display mode is its size at two pixels per point.
    return qRound(gScreenWidth * 2) == 640 && qRound(gScreenHeight * 2) == 1136;
}

void HotEmptyCell::initSubViews()
{
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    m_topLabel = makeLabel();
    contentView()->addSubview(m_topLabel);
    m_iconImageView = new UIImageView(QRectF());
    m_iconImageView->setImage(UIImage::imageNamedAtDisplayDensity(kImageName));
    contentView()->addSubview(m_iconImageView);
    m_bottomLabel = makeLabel();
    m_bottomLabel->setNumberOfLines(0);
    contentView()->addSubview(m_bottomLabel);
    m_createButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_createButton->setBackgroundColor(Qt::transparent);
    m_createButton->setTitleColor(Qt::white, UIControlStateFlag::Normal);
    m_createButton->titleLabel()->setFont(UIFont::systemFontOfSize(kFontSize));
    contentView()->addSubview(m_createButton);
    applyLayout({isFourInchScreen() ? 70.0 : 30.0, 20, 171, 20});
    attachButtonAction();
}

void HotEmptyCell::resetSubviewFrame()
{
    applyLayout({isFourInchScreen() ? 20.0 : 10.0, 10, 150, 5});
    attachButtonAction();
}

void HotEmptyCell::applyLayout(const Layout& layout)
{
    const qreal width = contentView()->frame().width();
    m_topLabel->setFrame(QRectF(0, layout.top, width, kLabelHeight));
    m_iconImageView->setFrame(QRectF(0, m_topLabel->frame().bottom() + layout.pictureGap, width, layout.pictureHeight));
    m_bottomLabel->setFrame(QRectF(0, m_iconImageView->frame().bottom() + layout.bottomGap, width, kBottomLabelHeight));
    m_createButton->setFrame(QRectF((width - kButtonWidth) / 2, m_bottomLabel->frame().bottom(), kButtonWidth, kButtonHeight));
}

void HotEmptyCell::attachButtonAction()
{
    // Attached again at every layout: the one action replaces the last.
    m_createButton->removeTarget(this, UIControlEvent::TouchUpInside);
    m_createButton->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onClickCreateButton(); });
}

void HotEmptyCell::onClickCreateButton()
{
    if (m_delegate)
        m_delegate->createButtonClick();
}
