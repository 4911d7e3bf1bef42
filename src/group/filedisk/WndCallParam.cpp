#include "group/filedisk/WndCallParam.h"

void WndCallParam::succCall(const QVariant& result)
{
    if (!m_delegate || !m_succfunc)
        return;
    m_data = result;
    m_succfunc(m_delegate, shared_from_this());
}

void WndCallParam::failCall(const QVariant& /*object*/)
{
    if (!m_delegate || !m_failfunc)
        return;
    m_failfunc(m_delegate, shared_from_this());
}

WndCallParam::Ptr WndCallParam::copy() const
{
    return std::make_shared<WndCallParam>(*this);
}
