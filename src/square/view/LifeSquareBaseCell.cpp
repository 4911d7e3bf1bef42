#include "square/view/LifeSquareBaseCell.h"

#include "ui_framework/view/TableCellSelectColor.h"

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QImage>

namespace {
const QRectF kSeparatorFrame(22, 79, 266, 1);
const QColor kSeparatorColor(241, 241, 241);
} // namespace

LifeSquareBaseCell::LifeSquareBaseCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : ZqBaseTableViewCell(style, reuseIdentifier)
{
    setBackgroundColor(Qt::transparent);
}

void LifeSquareBaseCell::setHighlighted(bool highlighted, bool animated)
{
    ZqBaseTableViewCell::setHighlighted(highlighted, animated);
    if (m_bgView)
        m_bgView->setHighlighted(highlighted);
    for (UILabel* label : std::as_const(m_highlightedLabels))
        label->setHighlighted(highlighted);
}

void LifeSquareBaseCell::addHighlightedLabel(UILabel* label)
{
    label->setHighlightedTextColor(Qt::white);
    m_highlightedLabels << label;
}

UIImageView* makeLifeSquareItemCard(const QRectF& frame)
{
    auto* card = new UIImageView(frame);
    card->setBackgroundColor(Qt::white);
    QImage selected(frame.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    selected.fill(tableCellSelectColor());
    card->setHighlightedImage(UIImage(selected, 1));
    return card;
}

UIView* makeLifeSquareItemSeparator()
{
    auto* line = new UIView(kSeparatorFrame);
    line->setBackgroundColor(kSeparatorColor);
    return line;
}
