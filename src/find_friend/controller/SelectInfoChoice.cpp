#include "find_friend/controller/SelectInfoChoice.h"

void SelectInfoChoice::tapRow(qint64 row)
{
    if (row == m_currentSelectedRow) {
        m_isGouShow = !m_isGouShow;
        return;
    }
    m_currentSelectedRow = row;
    m_isGouShow = true;
}

qint64 SelectInfoChoice::confirm()
{
    m_selectedRow = m_currentSelectedRow;
    m_confirmedGouShow = m_isGouShow;
    return m_isGouShow ? m_currentSelectedRow : -1;
}

bool SelectInfoChoice::cancel()
{
    if (m_currentSelectedRow == m_selectedRow && m_isGouShow == m_confirmedGouShow)
        return false;
    m_currentSelectedRow = m_selectedRow;
    m_isGouShow = m_confirmedGouShow;
    return true;
}
