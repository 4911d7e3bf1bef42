#include "news/view/NewsDetailSectionCell.h"

#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void NewsDetailSectionCell::initSubViews()
{
    setBackgroundColor(QColor(QStringLiteral("#E5E5E5")));
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    const double width = contentView()->frame().width();

    m_tipLabel = new UILabel(QRectF(15, 5, 40, 15));
    m_tipLabel->setBackgroundColor(Qt::transparent);
    m_tipLabel->setTextColor(QColor(QStringLiteral("#131313")));
    m_tipLabel->setFont(UIFont::systemFontOfSize(13)); // fits the 15-point label
    contentView()->addSubview(m_tipLabel);

    m_lineImageView = new UIImageView(QRectF(60, 12.5, width - 75, 0.5));
    m_lineImageView->setBackgroundColor(QColor(QStringLiteral("#D2D1D1")));
    m_lineImageView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    contentView()->addSubview(m_lineImageView);
}
