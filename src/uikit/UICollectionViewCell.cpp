#include "uikit/UICollectionViewCell.h"

UICollectionViewCell::UICollectionViewCell(const QRectF& frame) : UIView(frame)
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
    if (view == m_backgroundView)
        return;
    delete m_backgroundView;
    m_backgroundView = view;
    if (view)
        insertSubview(view, 0);
    setNeedsLayout();
}

void UICollectionViewCell::setSelectedBackgroundView(UIView* view)
{
    if (view == m_selectedBackgroundView)
        return;
    delete m_selectedBackgroundView;
    m_selectedBackgroundView = view;
    if (view)
        insertSubviewBelow(view, m_contentView);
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
    if (m_selectedBackgroundView)
        m_selectedBackgroundView->setHidden(!(m_selected || m_highlighted));
}

void UICollectionViewCell::prepareForReuse()
{
    m_selected = false;
    m_highlighted = false;
    updateSelectedBackground();
}

void UICollectionViewCell::layoutSubviews()
{
    const QRectF b = bounds();
    m_contentView->setFrame(b);
    if (m_backgroundView)
        m_backgroundView->setFrame(b);
    if (m_selectedBackgroundView)
        m_selectedBackgroundView->setFrame(b);
}
