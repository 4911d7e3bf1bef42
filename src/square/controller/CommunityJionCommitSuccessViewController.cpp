#include "square/controller/CommunityJionCommitSuccessViewController.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QColor>

void CommunityJionCommitSuccessViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    const QRectF bounds = view()->bounds();
    auto* page = new UIView(QRectF(0, gNavigationHeaderHeight, bounds.width(), bounds.height() - gNavigationHeaderHeight));
    page->setBackgroundColor(QColor(QStringLiteral("#f9f9f9")));
    page->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    view()->addSubview(page);
    const qreal width = page->frame().width();
    m_imageView = new UIImageView(QRectF((width - 133) / 2, 73, 133, 133));
    m_imageView->setImage(UIImage::imageNamed(QStringLiteral("create_community_success.png")));
    page->addSubview(m_imageView);
    m_lineImageView = new UIView(QRectF(40, 221, width - 80, 1));
    m_lineImageView->setBackgroundColor(QColor(QStringLiteral("#b1b1b1")));
    page->addSubview(m_lineImageView);
    m_messageLabel = new UILabel(QRectF(55, 234, 220, 50));
    m_messageLabel->setNumberOfLines(3);
    m_messageLabel->setFont(UIFont::systemFontOfSize(12));
    m_messageLabel->setTextColor(QColor(QStringLiteral("#5c5757")));
    m_messageLabel->setBackgroundColor(Qt::transparent);
    page->addSubview(m_messageLabel);
}

void CommunityJionCommitSuccessViewController::setIsCommunity(bool isCommunity)
{
    m_isCommunity = isCommunity;
    if (!m_messageLabel)
        return;
    m_messageLabel->setText(platform::format(
        platform::localizedString(QStringLiteral("CommunityJionCommitSuccessViewController_communityOrTeam_success_message")),
        isCommunity ? QStringLiteral("团体") : QStringLiteral("小组")));
}
