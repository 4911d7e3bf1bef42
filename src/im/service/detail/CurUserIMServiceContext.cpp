#include "im/service/detail/CurUserIMServiceContext.h"

#include "user/core/CurUserInfo.h"

namespace im {

bool CurUserIMServiceContext::isLoggedIn() const
{
    return CurUserInfo::instance().qwUid() != 0;
}

} // namespace im
