#include "uikit/UINavigationItem.h"

#include "uikit/UIView.h"

#include <utility>

UINavigationItem::UINavigationItem(const QString& title) : m_title(title)
{
}

UINavigationItem::~UINavigationItem()
{
    delete m_titleView.data();
}

void UINavigationItem::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    changed();
}

void UINavigationItem::setTitleView(UIView* view)
{
    if (view == m_titleView)
        return;
    UIView* old = m_titleView;
    m_titleView = view;
    changed(); // the bar lets go of the old view first
    delete old;
}

void UINavigationItem::setBackBarButtonItem(const UIBarButtonItemPtr& item)
{
    m_backItem = item;
    changed();
}

void UINavigationItem::setHidesBackButton(bool hides)
{
    if (hides == m_hidesBackButton)
        return;
    m_hidesBackButton = hides;
    changed();
}

void UINavigationItem::setLeftBarButtonItem(const UIBarButtonItemPtr& item)
{
    setLeftBarButtonItems(item ? QList<UIBarButtonItemPtr>{item} : QList<UIBarButtonItemPtr>{});
}

void UINavigationItem::setLeftBarButtonItems(const QList<UIBarButtonItemPtr>& items)
{
    // The bar showing the old items lets go of their views when it rebuilds, so they live until then.
    const QList<UIBarButtonItemPtr> replaced = std::exchange(m_leftItems, items);
    changed();
}

void UINavigationItem::setRightBarButtonItem(const UIBarButtonItemPtr& item)
{
    setRightBarButtonItems(item ? QList<UIBarButtonItemPtr>{item} : QList<UIBarButtonItemPtr>{});
}

void UINavigationItem::setRightBarButtonItems(const QList<UIBarButtonItemPtr>& items)
{
    const QList<UIBarButtonItemPtr> replaced = std::exchange(m_rightItems, items);
    changed();
}

void UINavigationItem::changed()
{
    if (m_changed)
        m_changed();
}
