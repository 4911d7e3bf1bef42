#include "uikit/UICollectionViewCell.h"

UICollectionViewCell::UICollectionViewCell(const QRectF& frame) : UICollectionReusableView(frame), m_backgrounds(this)
{
    setBackgroundColor(Qt::transparent);
    setOpaque(false);
    m_contentView = new UIView(bounds());
    m_contentView->setBackgroundColor(Qt::transparent);
    m_contentView->setOpaque(false);
    addSubview(m_contentView);
}

void UICollectionViewCell::setBackgroundView(UIView* view)
{
    if (m_backgrounds.setBackground(view))
        setNeedsLayout();
}

void UICollectionViewCell::setSelectedBackgroundView(UIView* view)
{
    if (!m_backgrounds.setSelectedBackground(view))
        return;
    updateSelectedBackground();
    setNeedsLayout();
}

void UICollectionViewCell::setSelected(bool selected)
{
    m_selected = selected;
    updateSelectedBackground();
}

void UICollectionViewCell::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    updateSelectedBackground();
}

void UICollectionViewCell::updateSelectedBackground()
{
    if (UIView* selectedBackground = m_backgrounds.selectedBackground())
        selectedBackground->setHidden(!(m_selected || m_highlighted));
}

void UICollectionViewCell::prepareForReuse()
{
    m_selected = false;
    m_highlighted = false;
    updateSelectedBackground();
}

void UICollectionViewCell::layoutSubviews()
{
    m_contentView->setFrame(bounds());
    m_backgrounds.layout(bounds());
}
