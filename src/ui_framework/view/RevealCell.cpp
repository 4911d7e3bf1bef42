#include "ui_framework/view/RevealCell.h"

RevealCell::RevealCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
}

UIView* RevealCell::customContentView()
{
    if (!m_customContentView) {
        m_customContentView = new UIView(contentView()->frame());
        m_customContentView->setClipsToBounds(true);
        m_customContentView->setBackgroundColor(contentView()->backgroundColor());
        contentView()->addSubview(m_customContentView);
    }
    return m_customContentView;
}

void RevealCell::setCustomContentViewInsets(const UIEdgeInsets& insets)
{
    if (insets == m_customContentViewInsets)
        return;
    m_customContentViewInsets = insets;
    UIView* custom = customContentView();
    custom->setBounds(contentView()->bounds());
    custom->setFrame(insets.isZero() ? contentView()->frame() : insets.inset(contentView()->frame()));
    setNeedsLayout();
}
