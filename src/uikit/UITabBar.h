#pragma once

#include "uikit/UITabBarItem.h"
#include "uikit/UIView.h"

#include <QList>

#include <functional>

namespace detail {
class TabBarButton;
}

// The 49-point bar of a tab bar controller: one button per item, sharing the width, the
// selected one drawn in the tint colour (or its own title colours) with its selected image.
// Views the application adds (badges of its own) stay above the item buttons.
class UITabBar : public UIView {
public:
    explicit UITabBar(const QRectF& frame = QRectF(0, 0, 320, 49));
    ~UITabBar() override;

    const QList<UITabBarItemPtr>& items() const { return m_items; }
    void setItems(const QList<UITabBarItemPtr>& items);
    UITabBarItem* selectedItem() const { return m_selected; }
    void setSelectedItem(UITabBarItem* item);

    const UIImage& backgroundImage() const { return m_backgroundImage; }
    void setBackgroundImage(const UIImage& image);
    // Drawn behind the selected item.
    const UIImage& selectionIndicatorImage() const { return m_selectionIndicatorImage; }
    void setSelectionIndicatorImage(const UIImage& image);
    // The line along the top edge: a hairline until one is set; an empty image draws none.
    void setShadowImage(const UIImage& image);
    void setBarTintColor(const QColor& color);

    // The button showing an item, for tests and for placing views over it.
    UIView* viewForItem(const UITabBarItem* item) const;

    QSizeF sizeThatFits(const QSizeF& size) const override;
    void layoutSubviews() override;
    void drawRect(QPainter& painter, const QRectF& rect) override;
    void tintColorDidChange() override;

private:
    friend class UITabBarController;

    // A tap on an item's button (the tab bar controller decides what it selects).
    void setTapHandler(std::function<void(UITabBarItem*)> handler) { m_tapHandler = std::move(handler); }
    void rebuild();

    QList<UITabBarItemPtr> m_items;
    QList<detail::TabBarButton*> m_buttons; // owned as subviews
    UITabBarItem* m_selected = nullptr;     // one of m_items
    UIImage m_backgroundImage;
    UIImage m_selectionIndicatorImage;
    UIImage m_shadowImage;
    bool m_hasShadowImage = false;
    QColor m_barTintColor;
    std::function<void(UITabBarItem*)> m_tapHandler;
};
