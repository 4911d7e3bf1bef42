#pragma once

#include "uikit/UIControl.h"
#include "uikit/UITabBarItem.h"

namespace detail {

// One item of a tab bar: its image (the selected image while selected) above its title, and
// its badge at the image's top right. Drawn from the item, in the bar's colours.
class TabBarButton : public UIControl {
public:
    TabBarButton(UITabBarItemPtr item, QColor selectedColor);

    const UITabBarItemPtr& item() const { return m_item; }
    void setSelectedColor(const QColor& color);
    // Where the badge is drawn, in the button's bounds (empty without a badge).
    QRectF badgeRect() const;

    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    QRectF imageRect(const UIImage& image) const;

    UITabBarItemPtr m_item;
    QColor m_selectedColor;
};

} // namespace detail
