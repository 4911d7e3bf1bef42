#include "foundation/audio/AudioSession.h"

bool AudioSession::setActive(bool /*active*/)
{
    return true;
}

bool AudioSession::setCategory(Category category)
{
    m_category = category;
    return true;
}
