#include "square/view/form/CreateCommunityAndTeamTipView.h"

#include "uikit/UIImage.h"

#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

CreateCommunityAndTeamTipView::CreateCommunityAndTeamTipView(const QRectF& frame)
    : UIView(frame)
{
    setHidden(true);
    const UIViewAutoresizing fill = UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight;
    m_backgroundImageView = new UIImageView(bounds());
    m_backgroundImageView->setImage(UIImage::imageNamed(QStringLiteral("apply_faile_messagebox.png")));
    m_backgroundImageView->setAutoresizingMask(fill);
    addSubview(m_backgroundImageView);

    m_tipMessageLabel = new UILabel(bounds());
    m_tipMessageLabel->setTextColor(Qt::white);
    m_tipMessageLabel->setFont(UIFont::systemFontOfSize(12));
    m_tipMessageLabel->setTextAlignment(NSTextAlignment::Center);
    m_tipMessageLabel->setBackgroundColor(Qt::transparent);
    m_tipMessageLabel->setAutoresizingMask(fill);
    addSubview(m_tipMessageLabel);
}

void CreateCommunityAndTeamTipView::drawTipViewWithMessage(const QString& message)
{
    m_tipMessageLabel->setText(message);
}
