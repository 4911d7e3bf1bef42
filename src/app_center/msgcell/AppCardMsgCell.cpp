#include "app_center/msgcell/AppCardMsgCell.h"

#include "app_center/msgcell/AppIcons.h"

#include "uikit/CALayer.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

AppCardMsgCell::AppCardMsgCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setClipsToBounds(true);

    m_appContentView = new UIView(QRectF(10, 5, 300, 110));
    m_appContentView->setBackgroundColor(Qt::transparent);
    addSubview(m_appContentView);

    m_backgroundImageView = new UIImageView(m_appContentView->bounds());
    m_backgroundImageView->setImage(
        UIImage::imageNamed(QStringLiteral("chat_erp_card_bkg.png")).stretchableImageWithLeftCapWidth(34, 34));
    m_backgroundImageView->setContentMode(UIViewContentMode::ScaleToFill);
    m_backgroundImageView->setUserInteractionEnabled(true);
    m_appContentView->addSubview(m_backgroundImageView);

    m_titleLabel = new UILabel(QRectF(12, 10, 206, 30));
    m_titleLabel->setFont(UIFont::boldSystemFontOfSize(15));
    m_titleLabel->setTextColor(Qt::black);
    m_titleLabel->setBackgroundColor(Qt::transparent);

    m_contentLabel = new UILabel(QRectF(82, 40, 206, 55));
    m_contentLabel->setFont(UIFont::systemFontOfSize(14));
    m_contentLabel->setTextColor(QColor(126, 110, 96));
    m_contentLabel->setNumberOfLines(3);
    m_contentLabel->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);

    m_iconImageView = new UIImageView(QRectF(12, 40, 55, 55));
    m_iconImageView->setImage(AppIcons::placeholder());
    m_iconImageView->layer()->setCornerRadius(6);
    m_iconImageView->setClipsToBounds(true);

    for (UIView* view : std::initializer_list<UIView*>{m_titleLabel, m_contentLabel, m_iconImageView})
        m_backgroundImageView->addSubview(view);
}

AppCardMsgCell::~AppCardMsgCell()
{
    if (m_iconLoad)
        m_iconLoad->cancel();
}

void AppCardMsgCell::showMessageWithTitle(const QString& title, const QString& summary)
{
    m_titleLabel->setText(title);
    m_contentLabel->setText(summary);
}

void AppCardMsgCell::showIconOfApp(std::uint32_t appId, const QString& code)
{
    if (m_iconLoad)
        m_iconLoad->cancel();
    m_iconLoad = AppIcons::loadIcon(m_iconImageView, appId, code);
}
