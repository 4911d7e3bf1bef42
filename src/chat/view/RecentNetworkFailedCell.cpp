#include "chat/view/RecentNetworkFailedCell.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

RecentNetworkFailedCell::RecentNetworkFailedCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setFrame(QRectF(0, 0, 320, kRowHeight));
    contentView()->setFrame(bounds());
    initSubViews();
}

void RecentNetworkFailedCell::initSubViews()
{
    UIView* content = contentView();
    m_background = new UIImageView(QRectF(0, 0, 320, 44));
    // One flat colour: at the display's density it shows the same at any size.
    m_background->setImage(UIImage::imageNamedAtDisplayDensity(QStringLiteral("chat_net_fail_bg@2x.png")));
    content->addSubview(m_background);

    m_icon = new UIImageView(QRectF(13, (content->frame().height() - 20) / 2, 20, 20));
    m_icon->setImage(UIImage::imageNamed(QStringLiteral("recent_view_network_failed_image@2x.png")));
    content->addSubview(m_icon);

    m_label = new UILabel(QRectF(m_icon->frame().right() + 10, 0, 240, content->frame().height()));
    m_label->setBackgroundColor(Qt::transparent);
    m_label->setFont(UIFont::systemFontOfSize(15));
    m_label->setTextColor(QColor(114, 75, 1));
    m_label->setTextAlignment(NSTextAlignment::Left);
    m_label->setText(kText);
    content->addSubview(m_label);

    m_button = new UIButton(UIButtonType::Custom);
    m_button->setFrame(QRectF(0, 0, 320, 44));
    m_button->setBackgroundColor(Qt::transparent);
    m_button->setImage(UIImage::imageNamed(QStringLiteral("chat_net_fail_arrow@2x.png")), UIControlStateFlag::Normal);
    m_button->setImage(UIImage::imageNamed(QStringLiteral("chat_net_fail_arrow_selected@2x.png")), UIControlStateFlag::Highlighted);
    // The arrow at the right end of the row.
    m_button->setImageEdgeInsets(UIEdgeInsets{11, m_button->frame().width() - 41, 11, 20});
    m_button->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { backgroundButtonClick(); });
    content->addSubview(m_button);
}

void RecentNetworkFailedCell::backgroundButtonClick()
{
    if (m_delegate)
        m_delegate->networkFailedCellClick();
}
