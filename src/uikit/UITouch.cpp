#include "uikit/UITouch.h"

#include "uikit/UIWindow.h"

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
