#include "uikit/detail/CellBackgrounds.h"

#include "uikit/UIView.h"

namespace detail {

bool CellBackgrounds::setBackground(UIView* view)
{
    if (view == m_background)
        return false;
    delete m_background;
    m_background = view;
    if (view)
        m_cell->insertSubview(view, 0);
    return true;
}

bool CellBackgrounds::setSelectedBackground(UIView* view)
{
    if (view == m_selectedBackground)
        return false;
    delete m_selectedBackground;
    m_selectedBackground = view;
    if (view)
        m_cell->insertSubview(view, m_background ? 1 : 0);
    return true;
}

void CellBackgrounds::layout(const QRectF& bounds) const
{
    for (UIView* view : {m_background, m_selectedBackground}) {
        if (view)
            view->setFrame(bounds);
    }
}

} // namespace detail
