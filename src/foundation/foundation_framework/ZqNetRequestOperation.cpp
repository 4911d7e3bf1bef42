#include "foundation/foundation_framework/ZqNetRequestOperation.h"

void ZqNetRequestOperation::cancel()
{
    if (m_operation)
        m_operation->cancel();
}

void ZqNetRequestOperation::pause()
{
    if (m_operation)
        m_operation->pause();
}

void ZqNetRequestOperation::resume()
{
    if (m_operation)
        m_operation->resume();
}
