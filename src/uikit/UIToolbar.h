#pragma once

#include "uikit/UIBarButtonItem.h"
#include "uikit/UIView.h"

#include <QList>

enum class UIBarStyle { Default, Black };

// A 44-point bar of items laid out left to right: flexible spaces share what is left, fixed
// spaces keep their width, buttons take their own size.
class UIToolbar : public UIView {
public:
    explicit UIToolbar(const QRectF& frame = QRectF(0, 0, 320, 44));
    ~UIToolbar() override;

    const QList<UIBarButtonItemPtr>& items() const { return m_items; }
    void setItems(const QList<UIBarButtonItemPtr>& items);
    UIBarStyle barStyle() const { return m_barStyle; }
    void setBarStyle(UIBarStyle style);
    QColor barTintColor() const { return m_barTintColor; }
    void setBarTintColor(const QColor& color);
    const UIImage& backgroundImage() const { return m_backgroundImage; }
    void setBackgroundImage(const UIImage& image);
    // The view showing an item (a button or the item's custom view); nullptr for spaces.
    UIView* viewForItem(const UIBarButtonItem* item) const;

    QSizeF sizeThatFits(const QSizeF& size) const override;
    void layoutSubviews() override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    void rebuild();

    QList<UIBarButtonItemPtr> m_items;
    QList<UIView*> m_itemViews; // owned as subviews; nullptr for spaces
    UIBarStyle m_barStyle = UIBarStyle::Default;
    QColor m_barTintColor;
    UIImage m_backgroundImage;
};
