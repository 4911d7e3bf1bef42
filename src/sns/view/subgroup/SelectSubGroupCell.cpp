#include "sns/view/subgroup/SelectSubGroupCell.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

SelectSubGroupCell::SelectSubGroupCell()
    : ZqBaseTableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
{
}

void SelectSubGroupCell::initSubViews()
{
    m_name = new UILabel();
    m_name->setFont(UIFont::systemFontOfSize(15));
    m_name->setBackgroundColor(Qt::transparent);
    contentView()->addSubview(m_name);
    m_tick = new UIImageView(UIImage::imageNamed(QStringLiteral("weibosend_click.png")));
    m_tick->setHidden(true);
    contentView()->addSubview(m_tick);
    m_line = new UIView();
    m_line->setBackgroundColor(QColor::fromString(QStringLiteral("#d3d3d3")));
    contentView()->addSubview(m_line);
}

void SelectSubGroupCell::layoutSubviews()
{
    ZqBaseTableViewCell::layoutSubviews();
    const QRectF bounds = contentView()->bounds();
    m_name->setFrame(QRectF(16, (bounds.height() - 30) / 2, 270, 30));
    m_tick->setFrame(QRectF(bounds.width() - 47, (bounds.height() - 23) / 2, 23, 23));
    m_line->setFrame(QRectF(0, bounds.height() - 1, bounds.width(), 1));
}
