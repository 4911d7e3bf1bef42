#pragma once

#include "uikit/UIBarButtonItem.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class UIView;

// What a navigation bar shows while a view controller is on top: a title (or a title view),
// buttons on the left and right, and the back button that the next controller pushed shows.
// Each view controller has one (UIViewController::navigationItem()).
class UINavigationItem {
public:
    explicit UINavigationItem(const QString& title = {});
    ~UINavigationItem();

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    // Shown in place of the title. The item owns it; a bar showing the item borrows it.
    UIView* titleView() const { return m_titleView; }
    void setTitleView(UIView* view);

    // The button a controller pushed above this one shows to go back; null: a button titled
    // with this item's title.
    const UIBarButtonItemPtr& backBarButtonItem() const { return m_backItem; }
    void setBackBarButtonItem(const UIBarButtonItemPtr& item);
    bool hidesBackButton() const { return m_hidesBackButton; }
    void setHidesBackButton(bool hides);

    // The first of the left (right) items, or null.
    UIBarButtonItemPtr leftBarButtonItem() const { return m_leftItems.value(0); }
    void setLeftBarButtonItem(const UIBarButtonItemPtr& item);
    const QList<UIBarButtonItemPtr>& leftBarButtonItems() const { return m_leftItems; }
    void setLeftBarButtonItems(const QList<UIBarButtonItemPtr>& items);
    UIBarButtonItemPtr rightBarButtonItem() const { return m_rightItems.value(0); }
    void setRightBarButtonItem(const UIBarButtonItemPtr& item);
    const QList<UIBarButtonItemPtr>& rightBarButtonItems() const { return m_rightItems; }
    void setRightBarButtonItems(const QList<UIBarButtonItemPtr>& items);

    // The bar showing the item rebuilds itself when it changes.
    void setChangeHandler(std::function<void()> handler) { m_changed = std::move(handler); }

private:
    void changed();

    QString m_title;
    QPointer<UIView> m_titleView; // owned
    UIBarButtonItemPtr m_backItem;
    QList<UIBarButtonItemPtr> m_leftItems;
    QList<UIBarButtonItemPtr> m_rightItems;
    bool m_hidesBackButton = false;
    std::function<void()> m_changed;
};

using UINavigationItemPtr = std::shared_ptr<UINavigationItem>;
