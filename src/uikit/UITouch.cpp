#include "uikit/UITouch.h"

#include "uikit/UIWindow.h"

UIView* UITouch::view() const
{
    return m_view;
}

UIWindow* UITouch::window() const
{
    return m_window;
}

QPointF UITouch::locationInView(const UIView* view) const
{
    if (!view || !m_window)
        return m_location;
    return view->convertPointFromView(m_location, m_window);
}

QPointF UITouch::previousLocationInView(const UIView* view) const
{
    if (!view || !m_window)
        return m_previousLocation;
    return view->convertPointFromView(m_previousLocation, m_window);
}
