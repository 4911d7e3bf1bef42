#include "square/view/PostTopicFromCell.h"

#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

void PostTopicFromCell::initSubViews()
{
    ZqBaseTableViewCell::initSubViews();
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(QColor(QStringLiteral("#F0F0F0")));
    const qreal width = frame().width();

    m_lineView = new UIView(QRectF(0, 0, width, 1));
    m_lineView->setBackgroundColor(QColor(QStringLiteral("#D6D6D6")));
    m_lineView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    contentView()->addSubview(m_lineView);

    m_label = new UILabel(QRectF(20, 0, width - 35, kHeight));
    m_label->setFont(UIFont::systemFontOfSize(15));
    m_label->setTextColor(QColor(QStringLiteral("#A4A4A4")));
    m_label->setTextAlignment(NSTextAlignment::Left);
    m_label->setBackgroundColor(Qt::transparent);
    contentView()->addSubview(m_label);
}

void PostTopicFromCell::drawCellWithData(const QString& text)
{
    m_label->setText(text);
}
