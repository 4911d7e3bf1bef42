#include "message/content/MessageContent.h"

double MessageContent::heightForCell(const std::function<double()>& measure)
{
    if (m_cellHeight > 0 && !m_needRecalculateHeight)
        return m_cellHeight;
    m_cellHeight = measure();
    m_needRecalculateHeight = false;
    return m_cellHeight;
}
