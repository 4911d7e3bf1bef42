#pragma once

#include "uikit/UINavigationItem.h"
#include "uikit/UIToolbar.h"
#include "uikit/UIView.h"

#include <QList>
#include <QPointer>

#include <functional>

class UIButton;
class UILabel;

// The 44-point bar at the top of a navigation controller: the top item's title (or title
// view) in the middle, its left and right buttons, and a back button titled after the item
// below it (its back item's title, else its title, else "返回") unless the top item has left
// buttons or hides the back button. A navigation controller keeps the items in step with its
// stack and pops on the back button.
class UINavigationBar : public UIView {
public:
    explicit UINavigationBar(const QRectF& frame = QRectF(0, 0, 320, 44));
    ~UINavigationBar() override;

    // Bottom to top.
    const QList<UINavigationItemPtr>& items() const { return m_items; }
    void setItems(const QList<UINavigationItemPtr>& items);
    UINavigationItem* topItem() const { return m_items.isEmpty() ? nullptr : m_items.last().get(); }
    UINavigationItem* backItem() const { return m_items.size() < 2 ? nullptr : m_items[m_items.size() - 2].get(); }

    UIBarStyle barStyle() const { return m_barStyle; }
    void setBarStyle(UIBarStyle style);
    QColor barTintColor() const { return m_barTintColor; }
    void setBarTintColor(const QColor& color);
    const UIImage& backgroundImage() const { return m_backgroundImage; }
    void setBackgroundImage(const UIImage& image);

    // What the back button does (the navigation controller pops).
    void setBackAction(std::function<void()> action) { m_backAction = std::move(action); }
    // The back button while it shows, for tests and for screens that restyle it.
    UIButton* backButton() const { return m_backButton; }
    // The view showing one of the top item's buttons (a button or the item's custom view).
    UIView* viewForItem(const UIBarButtonItem* item) const;
    QString titleText() const;

    QSizeF sizeThatFits(const QSizeF& size) const override;
    void layoutSubviews() override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    friend class UINavigationController;

    struct ItemView {
        UIBarButtonItem* item; // not owned: the top item holds it
        UIView* view;          // a button this bar owns, or the item's custom view
    };

    void rebuild();
    void clearItemViews();
    QString backTitle() const;
    QColor fillColor() const;
    // A bar at the top of the screen paints its background up under the status bar.
    void setStatusBarUnderlap(qreal height);

    QList<UINavigationItemPtr> m_items;
    QList<ItemView> m_leftViews;
    QList<ItemView> m_rightViews;
    UIButton* m_backButton = nullptr; // owned as a subview while shown
    UILabel* m_titleLabel;            // owned as a subview
    QPointer<UIView> m_titleView;     // the top item's, shown here while it is on top
    UIView* m_underlap = nullptr;     // owned as a subview while the bar is under the status bar
    UIBarStyle m_barStyle = UIBarStyle::Default;
    QColor m_barTintColor;
    UIImage m_backgroundImage;
    std::function<void()> m_backAction;
};
