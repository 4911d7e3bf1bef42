#include "square/view/form/CreateCommunityAndTeamSeperatorLineView.h"

#include "uikit/UIImage.h"

#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

CreateCommunityAndTeamSeperatorLineView::CreateCommunityAndTeamSeperatorLineView(const QRectF& frame, const QString& title)
    : UIView(frame)
{
    setBackgroundColor(QColor(QStringLiteral("#efefef")));
    const QRectF area = bounds();
    m_lineView = new UIImageView(QRectF(0, area.height() / 2, area.width(), 1));
    m_lineView->setImage(UIImage::imageNamed(QStringLiteral("createCommunity_break_line.png")));
    addSubview(m_lineView);

    m_titleLabel = new UILabel(QRectF(0, 10, area.width(), 11));
    m_titleLabel->setFont(UIFont::systemFontOfSize(12));
    m_titleLabel->setTextColor(QColor(QStringLiteral("#362e2b")));
    m_titleLabel->setTextAlignment(NSTextAlignment::Center);
    m_titleLabel->setText(title);
    addSubview(m_titleLabel);
}
