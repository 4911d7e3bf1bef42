#include "ui_framework/view/UICustomActionButton.h"

#include "uikit/UILabel.h"

UIImageView* UICustomActionButton::titleImageView()
{
    if (!m_titleImageView) {
        m_titleImageView = new UIImageView(QRectF());
        UIView* holder = titleLabel()->superview() ? titleLabel()->superview() : this;
        holder->addSubview(m_titleImageView);
    }
    return m_titleImageView;
}

void UICustomActionButton::setTitleImageView(UIImageView* view)
{
    m_titleImageView = view;
}

void UICustomActionButton::layoutSubviews()
{
    UIButton::layoutSubviews();
    if (!m_titleImageView)
        return;
    const QRectF title = titleLabel()->frame();
    m_titleImageView->setFrame(QRectF(title.x() - 30 - 10, title.y(), 30, 30));
}
